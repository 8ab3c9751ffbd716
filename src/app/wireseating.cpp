#include "wireseating.h"

#include "app/frmmain.h"
#include "clock/frmseatopen.h"
#include "clock/frmseatsdistrib.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "core/dmbrelvantix.h"
#include "core/seats.h"
#include "setup/entrants/fretablelayoutgame.h"
#include "setup/gamesettings/frmgamesettings.h"

#include <QAction>
#include <memory>

namespace SeatingWiring {

namespace {
void showModal(TfrmMain* mainWindow, int gameId)
{
    frmSeatsDistrib->SetID(gameId);
    if (frmSeatsDistrib->Filled())
        frmSeatsDistrib->exec();
    mainWindow->UpdateActions();
}

// Player out from a clock: the one dialog works on the game of the clock that asks.
bool seatOpen(int gameId)
{
    if (!frmSeatOpen)
        return false;
    frmSeatOpen->SetID(gameId);
    if (frmSeatOpen->ID() != gameId)
        return false;
    return frmSeatOpen->exec() == QDialog::Accepted;
}
}

void WireSeating(TfrmMain* mainWindow)
{
    // Both live as long as the main window (and the data module they read).
    if (!frmSeatsDistrib)
        frmSeatsDistrib = new TfrmSeatsDistrib(mainWindow);
    if (!frmSeatOpen)
        frmSeatOpen = new TfrmSeatOpen(mainWindow);

    // The main window's own view of the seating: reading it never touches the
    // window shown on the players' monitor.
    auto seats = std::make_shared<TSeats>(dmBrelvantix->db());
    mainWindow->SeatingFilled = [seats](int gameId) {
        if (gameId <= 0)
            return false;
        try {
            seats->SetID(gameId);
        } catch (const DbError&) {
            return false;
        }
        return seats->FilledGrid();
    };
    QObject::connect(mainWindow->actMainSeats, &QAction::triggered, mainWindow,
                     [mainWindow] { showModal(mainWindow, mainWindow->ID_Main); });
    QObject::connect(mainWindow->actSingleSeats, &QAction::triggered, mainWindow,
                     [mainWindow] { showModal(mainWindow, mainWindow->ID_Single); });
    mainWindow->SetActionAvailable(MainAction::MainSeats);
    mainWindow->SetActionAvailable(MainAction::SingleSeats);
    // "Anzeige" on the table layout page shows the game's seating modally.
    if (frmGameSettings && frmGameSettings->TableLayoutSheet)
        frmGameSettings->TableLayoutSheet->ShowSeats = [mainWindow](int gameId) { showModal(mainWindow, gameId); };

    // Their "Seat Open" controls become available.
    if (frmTimerSmall) {
        frmTimerSmall->SeatOpenDialog = seatOpen;
        frmTimerSmall->FillResStrings();
    }
    if (frmSingleTimerSmall) {
        frmSingleTimerSmall->SeatOpenDialog = seatOpen;
        frmSingleTimerSmall->FillResStrings();
    }
}

void ShowDistribution(TfrmMain* mainWindow, bool visible)
{
    if (!frmSeatsDistrib)
        return;
    if (visible) {
        // Never modal: the web server's thread waits for this hand-over to return.
        if (frmSeatsDistrib->isVisible())
            return;
        frmSeatsDistrib->SetID(mainWindow->ID_Main);
        if (frmSeatsDistrib->Filled())
            frmSeatsDistrib->show();
    } else if (frmSeatsDistrib->isVisible()) {
        frmSeatsDistrib->close();
    }
}

}
