/*
 * Links the two clock windows into the running program and starts either clock. WireClocks creates
 * the shared windows once and gives both clocks the same blind and player editor hooks, with
 * prizes only for the main clock. It connects the clocks' status, maximise and close signals in
 * both directions and to the main window. StartMainClock and StartSingleClock read their set's
 * game id from the main window and refuse a game the other clock shows. Otherwise they set the id,
 * tell the remote wiring and bring the clock to the front.
 */
#include "clockwiring.h"

#include "app/frmmain.h"
#include "app/remotewiring.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/rssingletimer.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rsmain.h"
#include "scoring/frmpriceedit.h"
#include "setup/blinds/frmblindeditor.h"
#include "setup/entrants/frmplayersgame.h"

#include <QAction>

namespace ClockWiring {

namespace {
// The game of the other clock is refused: both would write one Games row.
bool otherClockRuns(TfrmClockBase* other, int gameId, const QString& otherName)
{
    // A missing or hidden other clock never blocks a start; only a visible one on the same game id
    // does. For example, the main clock showing game 7 stops a single-table start on game 7 and
    // shows a warning naming the other clock.
    if (!other || !other->isVisible() || other->ID() != gameId)
        return false;
    MsgDialog(QString(), pasFormat(rsErrorGameRunning, {otherName}), mtWarning, {mbOK});
    return true;
}

void showClock(TfrmClockBase* clock)
{
    clock->show();
    clock->raise();
    clock->activateWindow();
}
}

void WireClocks(TfrmMain* mainWindow)
{
    // Each window is created only while its global is still null, so a second call reuses the
    // existing windows.
    if (!frmSingleTimerSmall)
        frmSingleTimerSmall = new TfrmSingleTimerSmall(nullptr);
    if (!frmBlindEditor)
        frmBlindEditor = new TfrmBlindEditor(mainWindow);
    if (!frmPlayersGame)
        frmPlayersGame = new TfrmPlayersGame(mainWindow);
    if (!frmPriceEdit)
        frmPriceEdit = new TfrmPriceEdit(mainWindow);
    // Relies on the caller having created frmTimerSmall already.
    TfrmTimerSmall* main = frmTimerSmall;
    TfrmSingleTimerSmall* single = frmSingleTimerSmall;

    // The dialogs both clocks open (player out is wired with the seating).
    const auto blindEditor = [](int gameId) { return frmBlindEditor && frmBlindEditor->Edit(gameId); };
    // The hooks test the global when they are called, so a missing editor window gives false
    // instead of opening anything.
    main->BlindEditorDialog = blindEditor;
    single->BlindEditorDialog = blindEditor;
    const auto playersEditor = [](int gameId) { return frmPlayersGame && frmPlayersGame->Edit(gameId); };
    main->PlayersDialog = playersEditor;
    single->PlayersDialog = playersEditor;
    single->FillResStrings();
    // Only the main event has prizes to edit.
    main->PriceEditDialog = [](int gameId) { return frmPriceEdit && frmPriceEdit->Edit(gameId); };
    main->FillResStrings();

    // The clocks tell each other whether they are shown, run and are arranged.
    QObject::connect(main, &TfrmTimerSmall::OnStatus, single, &TfrmSingleTimerSmall::OnChangeStatusMain,
                     Qt::UniqueConnection);
    // UniqueConnection keeps a repeated WireClocks from connecting any of these signal and slot
    // pairs twice.
    QObject::connect(main, &TfrmTimerSmall::OnMaximize, single, &TfrmSingleTimerSmall::OnMaximizeForm,
                     Qt::UniqueConnection);
    QObject::connect(single, &TfrmSingleTimerSmall::OnStatus, main, &TfrmTimerSmall::OnChangeStatusSingle,
                     Qt::UniqueConnection);
    QObject::connect(single, &TfrmSingleTimerSmall::OnChangeSinglePlay, main, &TfrmTimerSmall::OnChangePlaySingle,
                     Qt::UniqueConnection);
    QObject::connect(single, &TfrmSingleTimerSmall::OnMaximize, main, &TfrmTimerSmall::OnMaximizeForm,
                     Qt::UniqueConnection);
    QObject::connect(single, &TfrmSingleTimerSmall::OnCloseWindow, mainWindow, &TfrmMain::OnCloseSingleWindow,
                     Qt::UniqueConnection);

    QObject::connect(mainWindow->actSingleStart, &QAction::triggered, mainWindow,
                     [mainWindow] { StartSingleClock(mainWindow); });
    // The single start action becomes available only after its slot is connected.
    mainWindow->SetActionAvailable(MainAction::SingleStart);
}

bool StartMainClock(TfrmMain* mainWindow)
{
    const int id = mainWindow->ID_Main;
    if (otherClockRuns(frmSingleTimerSmall, id, rsMnuSingle))
        return false;
    // The id is set before the remote wiring hears of the start and before the window is shown, so
    // both work with the new game.
    frmTimerSmall->SetID(id);
    RemoteWiring::MainClockStarted(id);
    showClock(frmTimerSmall);
    return true;
}

bool StartSingleClock(TfrmMain* mainWindow)
{
    const int id = mainWindow->ID_Single;
    if (otherClockRuns(frmTimerSmall, id, rsMnuTurnier))
        return false;
    frmSingleTimerSmall->SetID(id);
    RemoteWiring::SingleClockStarted(id);
    showClock(frmSingleTimerSmall);
    return true;
}

}
