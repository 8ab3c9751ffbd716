/*
 * Opens the program's windows one after another against a seeded database and hands each one to a
 * visitor callback with a readable name. Run seeds games, players, a dealer and chips, shows the
 * splash and the main window, then triggers actions and buttons that open dialogs. whenModal waits
 * for each modal dialog, runs the visit and rejects the dialog, so the opening call returns.
 * visitTabs enters tabs depth-first so every page is visited as the current one. ExpectNone runs a
 * tour with a problem finder and fails when any window reports a problem or too few windows were
 * seen.
 */
#include "windowtour.h"

#include "app/frmabout.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "clock/frmbonusedit.h"
#include "clock/frmseatopen.h"
#include "clock/frmseatsdistrib.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtablebalance.h"
#include "clock/frmtimersmall.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "mail/freeditedmails.h"
#include "mail/frekeditor.h"
#include "mail/fremailsgame.h"
#include "mail/frmeditmail.h"
#include "mail/textstyledialog.h"
#include "scoring/frepoints.h"
#include "scoring/frmpointsmgmt.h"
#include "scoring/frmpriceedit.h"
#include "scoring/frmreportdialog.h"
#include "scoring/frmseries.h"
#include "setup/blinds/freblinds.h"
#include "setup/blinds/frmblindeditor.h"
#include "setup/blinds/frmblindsmgmt.h"
#include "setup/catalogues/frmchips.h"
#include "setup/catalogues/frmchipselect.h"
#include "setup/participants/frmdealersall.h"
#include "setup/games/frmgames.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/games/frmgamesmgmt.h"
#include "setup/catalogues/frmlogos.h"
#include "setup/participants/frmplayersall.h"
#include "setup/entrants/frmplayersgame.h"
#include "setup/options/frmsetup.h"
#include "support/accessibletree.h"
#include "support/gamefixture.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// A main event with blinds, prizes and ten players at two tables, a single
// table with two players; the master lists hold a few more.
struct Games {
    // Both stay -1 until addGames stores the ids of the added games.
    int main = -1;
    int single = -1;
};

Games addGames(Db& db)
{
    const QStringList names = {"Anna Meier", "Bert Carl", "Clara Dorn", "David Ernst", "Eva Fink", "Frank Gross",
                               "Gina Hahn", "Hans Igel", "Ida Jung", "Jan Kern", "Karl Lang", "Lena Moos"};
    QList<int> ids;
    // Each name is split at the space into first and last name, and the mail address is the
    // lowercased first name at example.org.
    for (const QString& n : names)
        ids << int(db.insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name, Email) VALUES (?, ?, ?)"),
                             {n.section(' ', 0, 0), n.section(' ', 1, 1),
                              n.section(' ', 0, 0).toLower() + QStringLiteral("@example.org")}));
    TestGame main(QStringLiteral("Herbstturnier"));
    TestGame single(QStringLiteral("Freitag"));
    main.date("2024-10-12").set("BuyIn", 5000).maxSeats(6);
    single.date("2024-10-11").set("BuyIn", 2000).maxSeats(10);
    // Three levels for each game: 100/200, 200/400 and 300/600.
    for (int nr = 1; nr <= 3; ++nr) {
        main.level({.small = nr * 100, .big = nr * 200});
        single.level({.small = nr * 100, .big = nr * 200});
    }
    // i / 5 picks the table and i % 5 the seat, e.g. the player at index 7 sits at table 2, seat
    // 3.
    for (int i = 0; i < 10; ++i)
        main.seated(ids[i], 1 + i / 5, 1 + i % 5);
    // The last two players take seats 1 and 2 at table 1 of the single table.
    for (int i = 10; i < 12; ++i)
        single.seated(ids[i], 1, i - 9);
    Games g;
    g.main = main.add(db);
    g.single = single.add(db);
    db.exec(QStringLiteral("INSERT INTO DealersAll (PreName, Name) VALUES ('Dora', 'Deal')"));
    // Two chips of the catalogue, shown on the main clock.
    db.exec(QStringLiteral("INSERT INTO Chips (ChipValue) VALUES (25), (100)"));
    // Every row of Chips is linked to the main game with ShowChip set to 1.
    db.exec(QStringLiteral("INSERT INTO ChipsGame (ID_Chip, ID_Game, ShowChip) SELECT ID_Chip, ?, 1 FROM Chips"),
            {g.main});
    return g;
}

}

void WindowTour::visit(QWidget* window, const QString& name)
{
    // The name is recorded before the visitor runs, so Seen counts the window even when its visit
    // fails.
    m_seen << name;
    m_visit(window, name);
}

// The outermost tab widget of `within` (the window when null) has each of its
// tabs entered in turn; a leaf is visited as it stands.
void WindowTour::visitTabs(QWidget* window, const QString& name, QWidget* within)
{
    QWidget* scope = within ? within : window;
    // findChildren also returns tab widgets nested in pages, hence the nesting test below.
    const auto tabs = scope->findChildren<QTabWidget*>();
    QTabWidget* top = nullptr;
    for (QTabWidget* t : tabs) {
        // The outermost tab widget of the scope: no other one of the scope holds it.
        bool nested = false;
        // The walk stops at the scope, so the tab widget whose page is the scope does not count as
        // nesting.
        for (QWidget* p = t->parentWidget(); p && p != scope; p = p->parentWidget())
            if (qobject_cast<QTabWidget*>(p))
                nested = true;
        // The first visible outermost tab widget in findChildren order is the one walked.
        if (!nested && t->isVisible()) {
            top = t;
            break;
        }
    }
    // With no tab widget in scope, the page is a leaf and is visited once as it stands.
    if (!top) {
        visit(window, name);
        return;
    }
    for (int i = 0; i < top->count(); ++i) {
        // Hidden and disabled tabs cannot be entered by a user, so they are skipped.
        if (!top->isTabVisible(i) || !top->isTabEnabled(i))
            continue;
        top->setCurrentIndex(i);
        // Pending events are handled so the new page is shown and laid out before anything looks
        // at it.
        QCoreApplication::processEvents();
        // Names build up a path, e.g. tabs A and then B under "settings" give "settings > A > B".
        visitTabs(window, name + QStringLiteral(" > ") + top->tabText(i), top->widget(i));
    }
    // Other tab widgets beside the first one (none so far) are visited as they stand.
}

// Runs `open`, which shows a modal window of type T; once it is in front,
// `inside` runs with it, then the window is closed.
template <class T>
bool WindowTour::whenModal(const std::function<void()>& open, const std::function<void(T*)>& inside)
{
    bool reached = false;
    // The dialog already in front is remembered, so a modal parent, as in the nested calls of Run,
    // is not taken for the new dialog.
    QWidget* before = QApplication::activeModalWidget();
    // The timer fires inside the modal loop that open() enters, checking every 10 ms for the
    // expected dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Capturing by reference holds because the lambda runs only while open() is still running, and
    // the timer is deleted right after it.
    QObject::connect(timer, &QTimer::timeout, [&, timer, before] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || w == before || !w->isVisible())
            return;
        timer->stop();
        reached = true;
        inside(w);
        // Rejecting ends the dialog's exec, so open() returns. When no dialog of type T appears
        // and open() returns anyway, reached stays false.
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    timer->start();
    open();
    // The timer is deleted once open() has returned, so it never fires after this call.
    delete timer;
    return reached;
}

void WindowTour::ExpectNone(const Problems& problemsOf, const QString& what)
{
    QStringList problems;
    WindowTour tour([&](QWidget* window, const QString& name) {
        for (const QString& p : problemsOf(window, name))
            problems << name + QStringLiteral(": ") + p;
    });
    tour.Run();
    // A failed QVERIFY inside Run returns only from Run, so a failure there ends this check before
    // the counts below.
    if (QTest::currentTestFailed())
        return;

    // Requires more than 30 visits and prints the seen names when there are fewer.
    QVERIFY2(tour.Seen().size() > 30, qPrintable(tour.Seen().join(QLatin1Char('\n'))));
    // Each problem is printed on its own line, because the message of the check below gives only
    // their number.
    for (const QString& p : std::as_const(problems))
        qInfo().noquote() << p;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 %2, listed above").arg(problems.size()).arg(what)));
}

void WindowTour::Run()
{
    // Reads the global dmBrelvantix, so a data module must already be open when Run starts.
    const Games g = addGames(dmBrelvantix->db());
    // The splash window as the program starts with it, before the main window
    // (which then sets the language of the options).
    {
        // The splash lives only in this block, so it is destroyed before the main window is built.
        TfrmSplash splash(nullptr, pnImages + fnSplashPicture);
        splash.show();
        visit(&splash, QStringLiteral("splash"));
    }
    // Later steps reach frmMain and other forms through globals, which are read only after this
    // point.
    frmMain = new TfrmMain;
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    // The main window is visited twice: once before a set is chosen and once after.
    visit(frmMain, QStringLiteral("main window (no set)"));
    frmMain->SetMainSet(g.main);
    frmMain->ID_Single = g.single;
    // Runs after both ids are set, so the actions reflect the two seeded games.
    frmMain->UpdateActions();
    visit(frmMain, QStringLiteral("main window"));

    QVERIFY(whenModal<TfrmAbout>([] { frmMain->actHelpAbout->trigger(); },
                                 [this](TfrmAbout* w) { visit(w, QStringLiteral("about")); }));

    // Tournament picker, settings window with all its pages and pickers.
    QVERIFY(whenModal<TfrmGames>([] { frmMain->actMainOpen->trigger(); },
                                 [this](TfrmGames* w) { visit(w, QStringLiteral("tournament picker")); }));
    // Dialogs opened from the settings window nest their whenModal calls; settings is then the
    // modal widget that comes before each of them.
    QVERIFY(whenModal<TfrmGameSettings>([] { frmMain->actMainSettings->trigger(); }, [this](TfrmGameSettings* w) {
        visitTabs(w, QStringLiteral("settings"));
        // Each page is selected before its button is clicked, so the button sits on the current
        // page.
        w->SelectPage(w->PageIndex(SettingsPage::Blinds));
        QVERIFY(whenModal<TfrmBlindsMgmt>([w] { w->BlindsSheet->bbnLoad->click(); }, [this](TfrmBlindsMgmt* p) {
            visit(p, QStringLiteral("blinds copy picker"));
        }));
        w->SelectPage(w->PageIndex(SettingsPage::Points));
        auto* points = w->findChild<TfrePoints*>();
        QVERIFY(points);
        QVERIFY(whenModal<TfrmPointsMgmt>([points] { points->bbnLoad->click(); }, [this](TfrmPointsMgmt* p) {
            visit(p, QStringLiteral("points presets picker"));
        }));
        w->SelectPage(w->PageIndex(SettingsPage::Registrations));
        auto* mails = w->findChild<TfreMailsGame*>();
        QVERIFY(mails);
        // frmEditMail is a global here; the test calls exec itself, so this dialog opens without a
        // click.
        QVERIFY(frmEditMail);
        QVERIFY(whenModal<TfrmEditMail>(
            [] {
                frmEditMail->SetNewPlayer(true);
                frmEditMail->exec();
            },
            [this](TfrmEditMail* p) { visit(p, QStringLiteral("mail player")); }));
        auto* edited = w->findChild<TfreEditedMails*>();
        QVERIFY(edited && edited->freEditor);
        QVERIFY(whenModal<TextStyleDialog>([edited] { edited->freEditor->ACFontStyle->trigger(); },
                                           [this](TextStyleDialog* p) { visit(p, QStringLiteral("text style")); }));
    }));
    QVERIFY(whenModal<TfrmGameSettings>([] { frmMain->actSingleSettings->trigger(); }, [this](TfrmGameSettings* w) {
        visitTabs(w, QStringLiteral("single-table settings"));
    }));

    // Program options with all tabs.
    QVERIFY(whenModal<TfrmSetup>([] { frmMain->actPreferences->trigger(); },
                                 [this](TfrmSetup* w) { visitTabs(w, QStringLiteral("options")); }));

    // Catalogues, master lists, games, series, seating.
    QVERIFY(whenModal<TfrmChips>([] { frmMain->actGeneralChips->trigger(); },
                                 [this](TfrmChips* w) { visit(w, QStringLiteral("chips")); }));
    QVERIFY(whenModal<TfrmLogos>([] { frmMain->actGeneralLogos->trigger(); },
                                 [this](TfrmLogos* w) { visit(w, QStringLiteral("logos")); }));
    QVERIFY(whenModal<TfrmPlayersAll>([] { frmMain->actGeneralPlayers->trigger(); },
                                      [this](TfrmPlayersAll* w) { visitTabs(w, QStringLiteral("players")); }));
    QVERIFY(whenModal<TfrmDealersAll>([] { frmMain->actGeneralDealers->trigger(); },
                                      [this](TfrmDealersAll* w) { visitTabs(w, QStringLiteral("dealers")); }));
    QVERIFY(whenModal<TfrmGamesMgmt>([] { frmMain->actGeneralGames->trigger(); },
                                     [this](TfrmGamesMgmt* w) { visitTabs(w, QStringLiteral("games")); }));
    QVERIFY(whenModal<TfrmSeries>([] { frmMain->actGeneralSeries->trigger(); },
                                  [this](TfrmSeries* w) { visit(w, QStringLiteral("series")); }));
    QVERIFY(whenModal<TfrmSeatsDistrib>([] { frmMain->actMainSeats->trigger(); },
                                        [this](TfrmSeatsDistrib* w) { visit(w, QStringLiteral("seating")); }));

    // The report window.
    frmMain->actGeneralReports->trigger();
    // The report window is not waited for by whenModal, so the test polls until it is visible and
    // closes it after the visit.
    QTRY_VERIFY(frmReportDialog->isVisible());
    visitTabs(frmReportDialog, QStringLiteral("reports"));
    frmReportDialog->close();

    // Both clocks and the dialogs they open.
    frmMain->actMainStart->trigger();
    // The clock is not modal, so the test polls until it shows, then opens its dialogs one by one.
    QTRY_VERIFY(frmTimerSmall->isVisible());
    // The prize table shown beside the clock.
    if (!frmTimerSmall->sgPricePlaces->isVisible())
        frmTimerSmall->actShowHidePrices->trigger();
    // Waits until AccessibleTree reports the prize table as shown before the clock is visited.
    QTRY_VERIFY(AccessibleTree::Shown(frmTimerSmall->sgPricePlaces));
    visit(frmTimerSmall, QStringLiteral("main clock"));
    QVERIFY(whenModal<TfrmBlindEditor>([] { frmTimerSmall->bbnLevelEdit->click(); },
                                       [this](TfrmBlindEditor* w) { visit(w, QStringLiteral("blind editor")); }));
    QVERIFY(whenModal<TfrmPlayersGame>([] { frmTimerSmall->bbnPlayersInc->click(); },
                                       [this](TfrmPlayersGame* w) { visit(w, QStringLiteral("players of the game")); }));
    QVERIFY(whenModal<TfrmPriceEdit>([] { frmTimerSmall->bbnPriceEdit->click(); },
                                     [this](TfrmPriceEdit* w) { visit(w, QStringLiteral("prizes")); }));
    QVERIFY(whenModal<TfrmChipSelect>([] { frmTimerSmall->actShowChips->trigger(); },
                                      [this](TfrmChipSelect* w) { visit(w, QStringLiteral("chip display")); }));
    QVERIFY(whenModal<TfrmSeatOpen>([] { frmTimerSmall->bbnPlayersDec->click(); }, [this](TfrmSeatOpen* w) {
        visit(w, QStringLiteral("player out"));
        // Balancing and bonus points are opened from the player-out dialog, which is their modal
        // parent.
        QVERIFY(whenModal<TfrmTableBalance>([w] { w->bbnTableBalance->click(); },
                                            [this](TfrmTableBalance* b) { visit(b, QStringLiteral("balancing")); }));
        QVERIFY(whenModal<TfrmBonusEdit>([w] { w->bbnBonusEdit->click(); },
                                         [this](TfrmBonusEdit* b) { visit(b, QStringLiteral("bonus points")); }));
    }));
    // The single-table clock follows the same pattern, with its own player-out dialog.
    frmMain->actSingleStart->trigger();
    QTRY_VERIFY(frmSingleTimerSmall->isVisible());
    visit(frmSingleTimerSmall, QStringLiteral("single-table clock"));
    QVERIFY(whenModal<TfrmSeatOpen>([] { frmSingleTimerSmall->bbnPlayersDec->click(); },
                                    [this](TfrmSeatOpen* w) { visit(w, QStringLiteral("single-table player out")); }));
}
