// The entered-players window the clocks open: it shows the token captions of
// the options, and OK and Escape both save the payments typed.
#include "core/constants.h"
#include "core/db.h"
#include "core/players.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/entrants/frmplayersgame.h"
#include "setup/entrants/playersgamemodel.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Runs `action` once the modal window is shown.
void whenShown(QWidget* w, std::function<void()> action)
{
    // A zero-delay timer fires only once an event loop runs, here the modal loop inside Edit, so
    // the action can be queued before the window opens; QTRY_VERIFY keeps polling until the window
    // is visible, and because w is the context object the timer is dropped if w is destroyed
    // first.
    QTimer::singleShot(0, w, [w, action] {
        QTRY_VERIFY(w->isVisible());
        action();
    });
}
}

class TestPlayersGameForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window()
    {
        TfrmPlayersGame editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("Liste der Turnier-Spieler"));
        QCOMPARE(editor.bbnOK->text(), QStringLiteral("OK"));
        QVERIFY(editor.bbnOK->isDefault());
        // There is no cancel button, so Escape is the only way to leave the window besides OK.
        QVERIFY(!editor.bbnCancel);
        QCOMPARE(editor.HelpKeyword, QStringLiteral("HTML/playersgameform.html"));
        // Before any Edit call the window carries no game id and reports -1.
        QCOMPARE(editor.Id(), -1);
    }

    void savesOnOkAndOnEscape_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("OK") << false;
        QTest::newRow("Escape") << true;
    }
    void savesOnOkAndOnEscape()
    {
        QFETCH(bool, escape);
        MsgDialogScript answers(mrOK);
        GameFixture f(10, 3, 0);
        {
            // The ini is written before the editor is built so that the coin column headers take
            // their captions from it; Coin2=50 is the value checked at the end.
            QFile ini(pnApp + fnIniFile);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Coins]\nCoin1=10\nCoin2=50\nCoin3=250\n");
        }
        TPlayers players(f.db());
        players.SetID(f.game());
        // One entered player gives the model exactly one row.
        QVERIFY(players.PlayerInsert(f.player(1), -1, -1).ok());
        TfrmPlayersGame editor;
        QString coin2;
        whenShown(&editor, [&] {
            PlayersGameModel* model = editor.PlayersFrame->Model();
            // cCoin1 + 1 is the second coin column, whose header should read the Coin2 value, 50.
            coin2 = model->headerData(PlayersGameModel::cCoin1 + 1, Qt::Horizontal, Qt::DisplayRole).toString();
            QCOMPARE(model->rowCount(), 1);
            // The cash text uses a comma as decimal separator; the saved BuyIn must come out as
            // 20.5.
            model->setData(model->index(0, PlayersGameModel::cCash), QStringLiteral("20,5"), Qt::EditRole);
            if (escape)
                QTest::keyClick(&editor, Qt::Key_Escape);
            else
                editor.bbnOK->click();
        });
        // Edit blocks until the window closes, so the queued lambda has already run and filled
        // coin2 when the checks below execute.
        QVERIFY(editor.Edit(f.game()));
        QCOMPARE(editor.Id(), f.game());
        QCOMPARE(coin2, QStringLiteral("50"));
        // The payment is read back from the database after the window closes, proving both closing
        // paths stored it.
        QCOMPARE(f.db().value(QStringLiteral("SELECT BuyIn FROM Payment WHERE ID_Game = ? AND ID_Player = ?"),
                              {f.game(), f.player(1)})
                     .toDouble(),
                 20.5);
    }
};

QTEST_MAIN(TestPlayersGameForm)
#include "tst_playersgameform.moc"
