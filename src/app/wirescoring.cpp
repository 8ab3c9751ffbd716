/*
 * Adds the points page to the game settings window and creates the report dialog and series
 * windows once. It then connects them to the options window's signals, to the reports and series
 * actions, and to the players-list hooks of the settings page and players window.
 */
#include "wirescoring.h"

#include "app/frmmain.h"
#include "scoring/frepoints.h"
#include "scoring/frmreportdialog.h"
#include "scoring/frmseries.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/entrants/frmplayersgame.h"
#include "setup/options/frmsetup.h"

#include <QAction>

void WireScoring(TfrmMain* mainWindow)
{
    if (frmGameSettings)
        frmGameSettings->AddPage(new TfrePoints(frmGameSettings), SettingsPage::Points);

    if (!frmReportDialog)
        frmReportDialog = new TfrmReportDialog(mainWindow);
    if (!frmSeries)
        frmSeries = new TfrmSeries(mainWindow);
    // The reports follow the options window's token captions and short-name length.
    if (frmSetup) {
        // Qt::UniqueConnection keeps a repeated call from delivering each change twice.
        QObject::connect(frmSetup, &TfrmSetup::OnChangeCoin, frmReportDialog, &TfrmReportDialog::OnChangeCoin,
                         Qt::UniqueConnection);
        QObject::connect(frmSetup, &TfrmSetup::OnChangeNameLength, frmReportDialog,
                         &TfrmReportDialog::OnChangeNameLength, Qt::UniqueConnection);
    }

    // The report dialog opens non-modally on the main event's game; show, raise and activate bring
    // an already open one to the front.
    QObject::connect(mainWindow->actGeneralReports, &QAction::triggered, mainWindow, [mainWindow] {
        frmReportDialog->SetID(mainWindow->ID_Main);
        frmReportDialog->show();
        frmReportDialog->raise();
        frmReportDialog->activateWindow();
    });
    QObject::connect(mainWindow->actGeneralSeries, &QAction::triggered, mainWindow, [] { frmSeries->exec(); });
    mainWindow->SetActionAvailable(MainAction::GeneralReports);
    mainWindow->SetActionAvailable(MainAction::GeneralSeries);
    mainWindow->SetReportWindow(frmReportDialog);

    // The entered-players page prints and previews its list through the report
    // window, in the settings and in the players window the clocks open.
    const auto playersList = [](int gameId, bool preview) {
        frmReportDialog->SetID(gameId);
        // The id is checked after SetID: when the dialog did not take the game, nothing is printed
        // or previewed rather than another game's list.
        if (frmReportDialog->Id() == gameId)
            frmReportDialog->ShowSinglePlayerslist(preview ? roPreview : roPrint);
    };
    if (frmGameSettings && frmGameSettings->PlayersSheet)
        frmGameSettings->PlayersSheet->ShowPlayersList = playersList;
    if (frmPlayersGame && frmPlayersGame->PlayersFrame)
        frmPlayersGame->PlayersFrame->ShowPlayersList = playersList;
}
