/*
 * Checks how the main window wires up the scoring windows. It covers the points page in the game
 * settings, the report and series windows offered once a main game is set, option changes
 * forwarded to the report dialog, and player lists previewed through the report dialog. Each test
 * gets a fresh MainWindowFixture in init and then builds a new TfrmMain, and the global window
 * pointers it checks are expected to be set by that construction. ReportOutput::previewHook hands
 * a test the layout and data a preview receives.
 */
#include "app/frmmain.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "scoring/frepoints.h"
#include "scoring/frmreportdialog.h"
#include "scoring/frmseries.h"
#include "scoring/reportdata.h"
#include "scoring/reportoutput.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/entrants/frmplayersgame.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/options/frmsetup.h"
#include "support/gamefixture.h"
#include "support/mainwindowfixture.h"
#include "support/msgdialogscript.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

class TestWireScoring : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> fixture;

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(fixture->isValid());
    }
    void cleanup()
    {
        // previewHook is static, so it is cleared before the next test; otherwise it would keep a
        // lambda that captured a list local to the finished test.
        ReportOutput::previewHook = nullptr;
        fixture.reset();
    }

    void pointsPageJoinsTheSettingsOfBothSets()
    {
        frmMain = new TfrmMain;
        QVERIFY(frmGameSettings);
        const int index = frmGameSettings->PageIndex(SettingsPage::Points);
        QVERIFY(index > 0);
        QCOMPARE(frmGameSettings->pclSettings->tabText(index), QStringLiteral("Punkte/Gewinne"));
        QVERIFY(frmGameSettings->pclSettings->widget(index)->findChild<TfrePoints*>());
        // The points tab must stay visible in single-table mode as well; the mode is set back to
        // false before the test ends.
        frmGameSettings->SetSingleTable(true);
        QVERIFY(frmGameSettings->pclSettings->isTabVisible(index));
        frmGameSettings->SetSingleTable(false);
    }

    void reportsAndSeriesAreOfferedAndTheReportWindowIsWatched()
    {
        Db& db = dmBrelvantix->db();
        const int id = TestGame("A").date("2025-01-02").add(db);
        frmMain = new TfrmMain;
        QVERIFY(frmReportDialog);
        QVERIFY(frmSeries);
        // Setting a main game is what the report and series actions are checked against below.
        frmMain->SetMainSet(id);
        QVERIFY(frmMain->actGeneralReports->isEnabled());
        QVERIFY(frmMain->actGeneralSeries->isEnabled());
        frmMain->actGeneralReports->trigger();
        QVERIFY(frmReportDialog->isVisible());
        QCOMPARE(frmReportDialog->Id(), id);
        QCOMPARE(frmReportDialog->edtSelectedTournament->text(), QStringLiteral("A"));
        // While the report window is shown, the main window disables its reports and start
        // actions. QTRY waits because the change may only arrive once events are processed; hiding
        // the window enables reports again.
        QTRY_VERIFY(!frmMain->actGeneralReports->isEnabled());
        QVERIFY(!frmMain->actMainStart->isEnabled());
        frmReportDialog->hide();
        QTRY_VERIFY(frmMain->actGeneralReports->isEnabled());
    }

    void reportsFollowTheProgramOptions()
    {
        frmMain = new TfrmMain;
        QVERIFY(frmSetup);
        // The signals are emitted directly instead of through the options window's controls, so
        // only the main window's connections to the report dialog's fields are tested.
        Q_EMIT frmSetup->OnChangeNameLength(frmSetup, 7);
        QCOMPARE(frmReportDialog->iNameLength, 7);
        Q_EMIT frmSetup->OnChangeCoin(frmSetup, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
        QCOMPARE(frmReportDialog->sCoin3, QStringLiteral("C"));
    }

    // The players page previews its list through the report window, in the
    // settings and in the players window the clocks open.
    void playersPagesPreviewTheirList_data()
    {
        QTest::addColumn<bool>("inSettings");
        QTest::newRow("settings") << true;
        QTest::newRow("clock's players window") << false;
    }
    void playersPagesPreviewTheirList()
    {
        QFETCH(bool, inSettings);
        Db& db = dmBrelvantix->db();
        const int other = TestGame("A").date("2025-01-02").add(db);
        const int player = int(db.insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name) VALUES ('Anna', 'Berg')")));
        const int game = TestGame("B").date("2025-01-03").entrant(player).add(db);
        frmMain = new TfrmMain;
        // The main set is a different game from the one the page shows. The Id() compared below
        // therefore shows that the report follows the page's game, not the main set.
        frmMain->SetMainSet(other);
        // Both rows use a TfrePlayersGame: one is the players sheet of the game settings, the
        // other the frame of the players window.
        TfrePlayersGame* page = inSettings ? frmGameSettings->PlayersSheet : frmPlayersGame->PlayersFrame;
        QVERIFY(page);
        page->SetID(game);
        QStringList names;
        // Builds "PreName Name" for each row whose Name is not empty; with the single entrant Anna
        // Berg, names becomes ["Anna Berg"].
        ReportOutput::previewHook = [&names](const ReportLayout&, const ReportData& data) {
            for (int r = 0; r < data.rows.size(); ++r)
                if (!data.value(r, QStringLiteral("Name")).isEmpty())
                    names << data.value(r, QStringLiteral("PreName")) + QLatin1Char(' ') + data.value(r, QStringLiteral("Name"));
        };
        // Emitting aboutToShow runs the menu's update handler without opening the popup; that
        // handler is what enables the preview and print items.
        Q_EMIT page->popPlayers->aboutToShow();
        QVERIFY(page->popMiPreviewPlayers->isEnabled());
        QVERIFY(page->popMiPrintPlayers->isEnabled());
        page->popMiPreviewPlayers->trigger();
        QCOMPARE(frmReportDialog->Id(), game);
        QCOMPARE(names, QStringList{QStringLiteral("Anna Berg")});
    }
};

QTEST_MAIN(TestWireScoring)
#include "tst_wirescoring.moc"
