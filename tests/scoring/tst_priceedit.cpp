// The points and prize-share window the main clock opens: OK saves the page,
// Cancel and Escape discard it, and a save that fails keeps it open.
#include "core/db.h"
#include "core/players.h"
#include "scoring/frepoints.h"
#include "scoring/frmpriceedit.h"
#include "scoring/pointsgrid.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "rankingrows.h"

#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

namespace {
// Runs `action` once the modal window is shown.
void whenShown(QWidget* w, std::function<void()> action)
{
    // The zero-delay timer fires only once an event loop runs, which here is the window's own loop
    // inside Edit(). QTRY_VERIFY then waits until the window is actually visible before acting on
    // it.
    QTimer::singleShot(0, w, [w, action] {
        QTRY_VERIFY(w->isVisible());
        action();
    });
}

// Each row holds place, points and share text. There are two rows, one for each entrant enterTwo
// adds, so setRows replaces the grid with the same row count.
const QList<PointsRow> kEdited = {{QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("70,00")},
                                  {QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("30,00")}};
}

class TestPriceEdit : public QObject {
    Q_OBJECT
private:
    // A game with two entrants: two empty Ranking rows once saved.
    void enterTwo(GameFixture& f)
    {
        TPlayers players(f.db());
        players.SetID(f.game());
        for (int i = 1; i <= 2; ++i)
            QVERIFY(players.PlayerInsert(f.player(i), -1, -1).ok());
    }

private Q_SLOTS:
    void window()
    {
        TfrmPriceEdit editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("Bearbeitung der Punkte- und Gewinn-Struktur"));
        QCOMPARE(editor.bbnOK->text(), QStringLiteral("OK"));
        QVERIFY(editor.bbnCancel);
        QCOMPARE(editor.bbnCancel->text(), QStringLiteral("Abbruch"));
        QVERIFY(editor.bbnOK->isDefault());
        QCOMPARE(editor.HelpKeyword, QStringLiteral("HTML/priceedit.html"));
        QVERIFY(editor.minimumSize() == QSize(1065, 710));
        QCOMPARE(editor.Id(), -1);
    }

    void okSavesCancelAndEscapeDiscard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saved");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
    }
    void okSavesCancelAndEscapeDiscard()
    {
        QFETCH(QString, how);
        QFETCH(bool, saved);
        MsgDialogScript answers;
        GameFixture f;
        enterTwo(f);
        TfrmPriceEdit editor;
        // The ranking is taken before the window opens, so Cancel and Escape can be shown to leave
        // it as it was.
        const QString before = ranking(f.db(), f.game());
        whenShown(&editor, [&] {
            QCOMPARE(editor.PricesFrame->Model()->count(), 2);
            editor.PricesFrame->Model()->setRows(kEdited);
            if (how == QLatin1String("ok"))
                editor.bbnOK->click();
            else if (how == QLatin1String("cancel"))
                editor.bbnCancel->click();
            else
                QTest::keyClick(&editor, Qt::Key_Escape);
        });
        // Edit() blocks until the window closes, returns whether it saved, and sets Id() to the
        // game either way.
        QCOMPARE(editor.Edit(f.game()), saved);
        QCOMPARE(editor.Id(), f.game());
        QCOMPARE(ranking(f.db(), f.game()), saved ? QStringLiteral("1:100:70,00 2:50:30,00") : before);
        // No message box may be asked for on any of the three ways out.
        QVERIFY(answers.requests().isEmpty());
    }

    void failedSaveKeepsTheWindowOpen()
    {
        MsgDialogScript answers;
        GameFixture f;
        enterTwo(f);
        TfrmPriceEdit editor;
        bool stayed = false;
        // The checks run inside the window's loop. After the failing click the window must still
        // be open with both edited rows intact, and only then is the failure removed and OK
        // clicked again.
        whenShown(&editor, [&] {
            editor.PricesFrame->Model()->setRows(kEdited);
            // The first row written, whether it is updated or inserted.
            f.failOn(QStringLiteral("WinPercent"));
            editor.bbnOK->click();
            stayed = f.failed() && editor.isVisible() && editor.PricesFrame->Model()->rows().size() == 2
                && editor.PricesFrame->Model()->rows().at(0).points == QLatin1String("100");
            f.noFailure();
            editor.bbnOK->click();
        });
        QVERIFY(editor.Edit(f.game()));
        QVERIFY(stayed);
        // The failed save has to have produced at least one message text.
        QVERIFY(!answers.texts().isEmpty());
        QCOMPARE(ranking(f.db(), f.game()), QStringLiteral("1:100:70,00 2:50:30,00"));
    }
};

QTEST_MAIN(TestPriceEdit)
#include "tst_priceedit.moc"
