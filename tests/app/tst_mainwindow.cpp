/*
 * Checks the main window of the tournament program. Covered are its blank state after start,
 * opening a tournament set, closing one, and failing to open one. The enabling rules for its
 * actions are checked both as the pure function MainActionEnabled and as they follow the watched
 * clock and report windows. Also covered are the exit question and the status bar panels for
 * address, port and download progress. Each test gets a fresh MainWindowFixture, whose scripted
 * dialogs answer and record message boxes. Each test builds the global frmMain itself.
 */
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "app/frmmain.h"
#include "app/mainactions.h"
#include "core/polocalizer.h"
#include "support/gamefixture.h"
#include "support/mainwindowfixture.h"
#include "support/msgdialogscript.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {
// Returns the SHA-256 of the whole file, or an empty QByteArray if it cannot be opened. Two
// unreadable files therefore compare equal.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}
}

class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> fixture;

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        // A fixture that failed to build fails the test here, before any window is created.
        QVERIFY(fixture->isValid());
    }
    void cleanup()
    {
        fixture.reset();
    }

    // Checks the window with no set: -1 in both ids, status soGameBlank, the hint text in the
    // tournament field and the start hint, and an empty date. Only always-available actions such
    // as Exit and About are enabled, and the German captions and shortcuts are fixed.
    void blankStateAfterStart()
    {
        frmMain = new TfrmMain;
        QCOMPARE(frmMain->ID_Main, -1);
        QCOMPARE(frmMain->ID_Single, -1);
        QCOMPARE(frmMain->FStatus, soGameBlank);
        QCOMPARE(frmMain->edtSelectedTournament->text(), QStringLiteral("Sie müssen erst ein Turnier-Set öffnen oder erstellen."));
        QCOMPARE(frmMain->lblStartHint->text(), QStringLiteral("Sie müssen erst ein Turnier-Set öffnen oder erstellen."));
        QVERIFY(frmMain->edtDate->text().isEmpty());
        QVERIFY(!frmMain->actMainStart->isEnabled());
        QVERIFY(!frmMain->actMainModify->isEnabled());
        QVERIFY(!frmMain->actMainSeats->isEnabled());
        QVERIFY(!frmMain->actSingleSeats->isEnabled());
        QVERIFY(!frmMain->actMainClose->isEnabled());
        QVERIFY(frmMain->actExit->isEnabled());
        QVERIFY(frmMain->actHelpAbout->isEnabled());
        QCOMPARE(frmMain->actExit->text(), QStringLiteral("Beenden"));
        QCOMPARE(frmMain->grpSelectedSet->title(), QStringLiteral("Aktives Turnier-Set für das Main-Event"));
        QCOMPARE(frmMain->actExit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Q));
        QCOMPARE(frmMain->actPreferences->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Comma));
        QCOMPARE(frmMain->mnuHelp->title(), QStringLiteral("Hilfe "));
        // The fields are named by their labels.
        QCOMPARE(frmMain->lblSelectedTournament->buddy(), frmMain->edtSelectedTournament);
        QCOMPARE(frmMain->lblDate->buddy(), frmMain->edtDate);
        QCOMPARE(QAccessible::queryAccessibleInterface(frmMain->edtDate)->text(QAccessible::Name), QStringLiteral("Datum"));
    }

    // TestGame adds a game row and returns its id. The stored date 2025-03-01 is shown as
    // 01.03.2025, day first.
    void openingAGameShowsNameAndDate()
    {
        Db& db = dmBrelvantix->db();
        const int id = TestGame("Frühjahrs-Cup").date("2025-03-01").maxSeats(10).add(db);
        frmMain = new TfrmMain;
        frmMain->SetMainSet(id);
        QCOMPARE(frmMain->FStatus, soGameSelected);
        QCOMPARE(frmMain->edtSelectedTournament->text(), QStringLiteral("Frühjahrs-Cup"));
        QCOMPARE(frmMain->edtDate->text(), QStringLiteral("01.03.2025"));
        QCOMPARE(frmMain->lblStartHint->text(), QStringLiteral("Sie können mit dem aktiven Turnier-Set das Turnier starten."));
        QVERIFY(frmMain->actMainClose->isEnabled());

        // Closing the set empties the display and writes nothing.
        dmBrelvantix->DisconnectDatabase();
        const QByteArray before = fileHash(pnDatabase + fnDatabase);
        dmBrelvantix->ConnectDatabase();
        frmMain->actMainClose->trigger();
        QCOMPARE(frmMain->ID_Main, -1);
        QCOMPARE(frmMain->FStatus, soGameBlank);
        QCOMPARE(frmMain->edtSelectedTournament->text(), QStringLiteral("Sie müssen erst ein Turnier-Set öffnen oder erstellen."));
        QVERIFY(!frmMain->actMainClose->isEnabled());
        dmBrelvantix->DisconnectDatabase();
        QCOMPARE(fileHash(pnDatabase + fnDatabase), before);
        dmBrelvantix->ConnectDatabase();
    }

    // beforeExec throws a DbError only for the select from Games, as if the database were locked,
    // so SetMainSet fails while loading the chosen game.
    void loadErrorKeepsTheDisplayButTheActionsFollowTheSet()
    {
        Db& db = dmBrelvantix->db();
        const int id = TestGame("Cup").maxSeats(10).add(db);
        frmMain = new TfrmMain;
        QVERIFY(frmMain->windowTitle().isEmpty()); // the window has no caption of its own
        db.beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("select * from Games")))
                throw DbError(QStringLiteral("database is locked"));
        };
        frmMain->SetMainSet(id);
        // The hook is removed at once, so later queries from the window and the fixture run
        // normally.
        db.beforeExec = nullptr;
        QCOMPARE(fixture->dialogs().texts(), QStringList{"Beim Öffnen des Turnier-Sets ist ein Fehler aufgetreten!"});
        // Status and display as they were, the id as chosen; the actions follow the id.
        QCOMPARE(frmMain->ID_Main, id);
        // Status stays blank while the id is kept. Start and Close are enabled because the actions
        // go by ID_Main, not by the display.
        QCOMPARE(frmMain->FStatus, soGameBlank);
        QVERIFY(frmMain->actMainStart->isEnabled());
        QVERIFY(frmMain->actMainClose->isEnabled());
    }

    // No game has id 4711. Unlike the load error above, the id is reset to -1, so the actions that
    // need a set stay disabled.
    void openingAVanishedGameLeavesTheSetBlank()
    {
        frmMain = new TfrmMain;
        frmMain->SetMainSet(4711);
        QCOMPARE(frmMain->FStatus, soGameBlank);
        QCOMPARE(frmMain->ID_Main, -1);
        QCOMPARE(frmMain->edtSelectedTournament->text(), QStringLiteral("Sie müssen erst ein Turnier-Set öffnen oder erstellen."));
        QVERIFY(!frmMain->actMainStart->isEnabled());
    }

    // Each expected string has one character per action, in the listed order, with '1' for
    // enabled. For example, "main clock" gives 0100001100: only New, Single settings and Single
    // start are enabled.
    void enablingRules_data()
    {
        QTest::addColumn<bool>("mainClock");
        QTest::addColumn<bool>("singleClock");
        QTest::addColumn<bool>("report");
        // Expected: open, new, settings, modify, start, close, single settings, single start, general, about
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing visible") << false << false << false << "1111111111";
        QTest::newRow("main clock") << true << false << false << "0100001100";
        QTest::newRow("single clock") << false << true << false << "1111110000";
        QTest::newRow("report window") << false << false << true << "0000010000";
        QTest::newRow("both clocks") << true << true << false << "0100000000";
    }
    void enablingRules()
    {
        QFETCH(bool, mainClock);
        QFETCH(bool, singleClock);
        QFETCH(bool, report);
        QFETCH(QString, expected);
        // Both ids are valid and every action is marked available, so only the visible windows and
        // FilledMain change the results across rows.
        MainActionState s;
        s.available.set();
        s.ID_Main = 3;
        s.ID_Single = 4;
        s.mainClockVisible = mainClock;
        s.singleClockVisible = singleClock;
        s.reportVisible = report;
        const MainAction order[] = {MainAction::MainOpen, MainAction::MainNew, MainAction::MainSettings,
                                    MainAction::MainModify, MainAction::MainStart, MainAction::MainClose,
                                    MainAction::SingleSettings, MainAction::SingleStart,
                                    MainAction::GeneralPlayers, MainAction::HelpAbout};
        QString got;
        for (MainAction a : order)
            got += MainActionEnabled(a, s) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, expected);
        // Always-enabled actions stay enabled whatever is shown.
        QVERIFY(MainActionEnabled(MainAction::Exit, s));
        QVERIFY(MainActionEnabled(MainAction::Preferences, s));
        // Seating needs a seating plan.
        QVERIFY(!MainActionEnabled(MainAction::MainSeats, s));
        // With a seating plan, MainSeats follows the report window alone. It is enabled in the
        // clock rows and disabled only when the report is visible.
        s.FilledMain = true;
        QCOMPARE(MainActionEnabled(MainAction::MainSeats, s), !report);
    }

    // Plain QWidgets stand in for the clock and report windows. QTRY_VERIFY allows the actions to
    // be updated by a later event rather than inside show() or hide().
    void shownWindowsSwitchActions()
    {
        Db& db = dmBrelvantix->db();
        const int id = TestGame("A").date("2025-01-02").add(db);
        frmMain = new TfrmMain;
        QWidget mainClock, singleClock, report;
        frmMain->SetWatchedWindows(&mainClock, &singleClock, &report);
        frmMain->SetMainSet(id);
        QVERIFY(frmMain->actHelpAbout->isEnabled());
        QVERIFY(frmMain->actMainClose->isEnabled());
        mainClock.show();
        QTRY_VERIFY(!frmMain->actHelpAbout->isEnabled());
        // This matches the "main clock" row of enablingRules: Close is off while the main clock
        // shows.
        QVERIFY(!frmMain->actMainClose->isEnabled());
        mainClock.hide();
        QTRY_VERIFY(frmMain->actHelpAbout->isEnabled());
        report.show();
        QTRY_VERIFY(!frmMain->actHelpAbout->isEnabled());
        // This matches the "report window" row: Close stays enabled while About is disabled.
        QVERIFY(frmMain->actMainClose->isEnabled());
        report.hide();
        QTRY_VERIFY(frmMain->actHelpAbout->isEnabled());
    }

    // A No answer keeps the window visible and emits no finished signal. A Yes closes it and emits
    // finished once.
    void exitQuestion()
    {
        frmMain = new TfrmMain;
        frmMain->show();
        QSignalSpy finished(frmMain, &QDialog::finished);
        fixture->dialogs().queue(mrNo);
        QVERIFY(!frmMain->close());
        QVERIFY(frmMain->isVisible());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(fixture->dialogs().requests().last().caption, QStringLiteral("Programm beenden"));
        QCOMPARE(fixture->dialogs().requests().last().text, QStringLiteral("Soll das Programm Brelvantix wirklich beendet werden?"));
        fixture->dialogs().queue(mrYes);
        QVERIFY(frmMain->close());
        QCOMPARE(finished.count(), 1);
    }

    // While a watched clock refuses its own close, the main window's close fails without asking
    // the exit question. Once the clock is hidden, the usual question is asked and Yes closes the
    // window.
    void aClockThatStaysOpenKeepsTheProgramRunning()
    {
        // A stand-in clock that refuses to close, as a director keeping it would.
        class StubbornClock : public QWidget {
        protected:
            void closeEvent(QCloseEvent* e) override { e->ignore(); }
        };
        frmMain = new TfrmMain;
        frmMain->show();
        StubbornClock clock;
        // Only a main clock is watched; the single clock and the report are passed as nullptr.
        frmMain->SetWatchedWindows(&clock, nullptr, nullptr);
        clock.show();
        fixture->dialogs().clear();
        QVERIFY(!frmMain->close());
        QVERIFY(fixture->dialogs().requests().isEmpty());
        clock.hide();
        fixture->dialogs().queue(mrYes);
        QVERIFY(frmMain->close());
    }

    // Panel 1 shows the web server's address and panel 2 its port. A port failure is shown in the
    // tooltip of panel 2 and cleared by the next port change.
    void statusBarShowsAndCopiesAddress()
    {
        frmMain = new TfrmMain;
        frmMain->OnChangeIP(nullptr, QStringLiteral("192.0.2.7"));
        frmMain->ShowPortFailure(QStringLiteral("80"));
        QCOMPARE(frmMain->stbPanels[2]->toolTip(), QStringLiteral(" Port 80 nicht verfügbar"));
        frmMain->OnChangePort(nullptr, QStringLiteral("8123"));
        QCOMPARE(frmMain->statusText(1), QStringLiteral(" Adresse des Web-Servers: 192.0.2.7"));
        QCOMPARE(frmMain->statusText(2), QStringLiteral(" Port: 8123"));
        // A port that works again leaves no hint of the earlier failure.
        QVERIFY(frmMain->stbPanels[2]->toolTip().isEmpty());
        // A double-click copies the bare address to the clipboard and briefly shows "[Kopiert]".
        // QTRY_COMPARE's default timeout of 5 seconds bounds how long that text may stay.
        QTest::mouseDClick(frmMain->stbPanels[1], Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("192.0.2.7"));
        QCOMPARE(frmMain->statusText(1), QStringLiteral("   [Kopiert] 192.0.2.7"));
        QTRY_COMPARE(frmMain->statusText(1), QStringLiteral(" Adresse des Web-Servers: 192.0.2.7"));
    }

    // The handlers accept a nullptr sender. At 42 the percentage is shown, 100 switches to
    // "Kopiere Dateien...", and OnUpdatePossible with false shows the failure text.
    void downloadProgressPanel()
    {
        frmMain = new TfrmMain;
        frmMain->OnDownloadProgress(nullptr, 42);
        QCOMPARE(frmMain->statusText(3), QStringLiteral(" Download Fortschritt 42 %"));
        frmMain->OnDownloadProgress(nullptr, 100);
        QCOMPARE(frmMain->statusText(3), QStringLiteral("Kopiere Dateien..."));
        frmMain->OnUpdatePossible(nullptr, false);
        QCOMPARE(frmMain->statusText(3), QStringLiteral("Download gescheitert!"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
