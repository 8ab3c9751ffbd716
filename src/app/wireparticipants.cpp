/*
 * Creates the all-players and all-dealers windows once under the main window, opens each modally
 * from its general action, and marks both actions available.
 */
#include "wireparticipants.h"

#include "app/frmmain.h"
#include "setup/participants/frmdealersall.h"
#include "setup/participants/frmplayersall.h"

#include <QAction>

void WireParticipants(TfrmMain* mainWindow)
{
    if (!frmPlayersAll)
        frmPlayersAll = new TfrmPlayersAll(mainWindow);
    if (!frmDealersAll)
        frmDealersAll = new TfrmDealersAll(mainWindow);
    // The lambdas read the globals when triggered, not when connected.
    QObject::connect(mainWindow->actGeneralPlayers, &QAction::triggered, mainWindow, [] { frmPlayersAll->exec(); });
    QObject::connect(mainWindow->actGeneralDealers, &QAction::triggered, mainWindow, [] { frmDealersAll->exec(); });
    mainWindow->SetActionAvailable(MainAction::GeneralPlayers);
    mainWindow->SetActionAvailable(MainAction::GeneralDealers);
}
