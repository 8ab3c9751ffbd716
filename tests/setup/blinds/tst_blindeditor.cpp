// The windows that host a page frame for the running clock: the blind editor
// on a real database, and the host protocol (id check, OK, Escape, Cancel, a
// frame that cannot save) that every such window shares.
#include "core/dmbrelvantix.h"
#include "core/frmframehost.h"
#include "setup/blinds/blindstructure.h"
#include "setup/blinds/freblinds.h"
#include "setup/blinds/frmblindeditor.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/recordinggamepage.h"
#include "support/testprogramfolder.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// A host whose page only counts: the protocol without a real page behind it.
// The journal holds the host's reading of its options and the page's calls,
// in order.
class CountingHost : public TfrmFrameHost {
public:
    CountingHost(bool escapeSaves) : TfrmFrameHost(nullptr, escapeSaves, true)
    {
        page = new RecordingGamePage(QStringLiteral("page"), this);
        page->journal = &journal;
        setPage(page);
    }
    void LocalizeForm() override {}
    RecordingGamePage* page = nullptr;
    QStringList journal;

protected:
    void LoadPageOptions() override { journal << QStringLiteral("options"); }
};

// Runs `action` once the modal window is shown.
void whenShown(QWidget* w, std::function<void()> action)
{
    QTimer::singleShot(0, w, [w, action] {
        QTRY_VERIFY(w->isVisible());
        action();
    });
}
}

class TestBlindEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostProtocol_data()
    {
        QTest::addColumn<bool>("escapeSaves");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK saves") << false << "ok" << 1 << true;
        QTest::newRow("Cancel discards") << false << "cancel" << 0 << false;
        QTest::newRow("Escape discards where it cancels") << false << "escape" << 0 << false;
        QTest::newRow("Escape saves where it is OK") << true << "escape" << 1 << true;
    }
    void hostProtocol()
    {
        QFETCH(bool, escapeSaves);
        QFETCH(QString, how);
        QFETCH(int, saves);
        QFETCH(bool, accepted);
        MsgDialogScript answers;
        CountingHost host(escapeSaves);
        whenShown(&host, [&] {
            if (how == QLatin1String("ok"))
                host.bbnOK->click();
            else if (how == QLatin1String("cancel"))
                host.bbnCancel->click();
            else
                QTest::keyClick(&host, Qt::Key_Escape);
        });
        QCOMPARE(host.Edit(7), accepted);
        QCOMPARE(host.Id(), 7);
        QCOMPARE(int(host.page->loads.size()), 1);
        QCOMPARE(host.page->saves, saves);
        QVERIFY(answers.requests().isEmpty());
        // The options are read before the page is given its game.
        QStringList expected{QStringLiteral("options"), QStringLiteral("page SetID 7")};
        if (saves)
            expected << QStringLiteral("page ExitSheet");
        QCOMPARE(host.journal, expected);
    }

    void hostRefusesAMissingGame()
    {
        MsgDialogScript answers;
        CountingHost host(true);
        // Not shown for an id of 0 or less.
        QVERIFY(!host.Edit(0));
        QVERIFY(!host.Edit(-3));
        QCOMPARE(int(host.page->loads.size()), 0);
        QCOMPARE(answers.texts(), QStringList({"ID darf nicht Null sein!", "ID darf nicht Null sein!"}));
        // Shown without a game: the same message, and it closes at once.
        answers.clear();
        QCOMPARE(host.exec(), int(QDialog::Rejected));
        QCOMPARE(answers.texts(), QStringList({"ID darf nicht Null sein!"}));
        QCOMPARE(host.page->saves, 0);
        // Without a game the options are not read either.
        QVERIFY(host.journal.isEmpty());
    }

    void hostStaysOpenWhenTheFrameCannotSave()
    {
        MsgDialogScript answers;
        CountingHost host(true);
        host.page->saveWorks = false;
        bool stayed = false;
        whenShown(&host, [&] {
            host.bbnOK->click();
            QTest::keyClick(&host, Qt::Key_Escape);
            stayed = host.isVisible();
            host.page->saveWorks = true;
            host.bbnOK->click();
        });
        QVERIFY(host.Edit(4));
        QVERIFY(stayed);
        QCOMPARE(host.page->saves, 3);
    }

    void blindEditorSavesOnEscapeAndOnOk()
    {
        MsgDialogScript answers;
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        TestGame round(QStringLiteral("Runde"));
        for (int nr = 1; nr <= 3; ++nr)
            round.level({.small = nr * 100, .big = nr * 200, .ante = ""});
        const int game = round.add(db);
        TfrmBlindEditor editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("Blind-Struktur bearbeiten"));
        QCOMPARE(editor.bbnOK->text(), QStringLiteral("OK"));
        QCOMPARE(editor.HelpKeyword, QStringLiteral("HTML/blindsedit.html"));
        QVERIFY(editor.minimumSize() == QSize(820, 490));
        QVERIFY(!editor.bbnCancel);
        whenShown(&editor, [&] {
            BlindStructure* m = editor.frameBlinds->Model();
            QVERIFY(m->setData(m->index(1, BlindStructure::colTime), QStringLiteral("00:12:00"), Qt::EditRole));
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        QVERIFY(editor.Edit(game));
        QCOMPARE(db.value(QStringLiteral("SELECT Time FROM Blinds WHERE ID_Game = ? AND Nr = 2"), {game}).toString(),
                 QStringLiteral("00:12:00"));
        // A save that fails keeps the window open with what was typed.
        db.beforeExec = [](const QString& sql) {
            if (sql.contains(QLatin1String("Blinds")) && !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                throw DbError(QStringLiteral("disk full"));
        };
        bool stayed = false;
        whenShown(&editor, [&] {
            BlindStructure* m = editor.frameBlinds->Model();
            m->setData(m->index(2, BlindStructure::colTime), QStringLiteral("00:30:00"), Qt::EditRole);
            editor.bbnOK->click();
            stayed = editor.isVisible()
                && m->data(m->index(2, BlindStructure::colTime), Qt::DisplayRole).toString().startsWith(QLatin1String("00:30"));
            db.beforeExec = nullptr;
            editor.bbnOK->click();
        });
        QVERIFY(editor.Edit(game));
        QVERIFY(stayed);
        QVERIFY(!answers.texts().isEmpty());
        QCOMPARE(db.value(QStringLiteral("SELECT Time FROM Blinds WHERE ID_Game = ? AND Nr = 3"), {game}).toString(),
                 QStringLiteral("00:30:00"));
    }
};

QTEST_MAIN(TestBlindEditor)
#include "tst_blindeditor.moc"
