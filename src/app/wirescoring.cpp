#include "wirescoring.h"

#include "app/frmmain.h"
#include "scoring/frepoints.h"
#include "scoring/frmreportdialog.h"
#include "scoring/frmseries.h"
#include "scoring/rsscoring.h"
#include "setup/frmgamesettings.h"
#include "setup/frmsetup.h"

#include <QAction>

void WireScoring(TfrmMain* mainWindow)
{
    if (frmGameSettings) {
        auto* points = new TfrePoints(frmGameSettings);
        TfrmGameSettings::Page page;
        page.caption = [] { return rsTbsPoints.text(); };
        page.frame = points;
        page.setId = [points](int id) { points->SetID(id); };
        page.exitSheet = [points] { return points->ExitSheet(); };
        page.position = 6;
        frmGameSettings->AddPage(page);
    }

    if (!frmReportDialog)
        frmReportDialog = new TfrmReportDialog(mainWindow);
    if (!frmSeries)
        frmSeries = new TfrmSeries(mainWindow);
    // The reports follow the options window's token captions and short-name length.
    if (frmSetup) {
        QObject::connect(frmSetup, &TfrmSetup::OnChangeCoin, frmReportDialog, &TfrmReportDialog::OnChangeCoin,
                         Qt::UniqueConnection);
        QObject::connect(frmSetup, &TfrmSetup::OnChangeNameLength, frmReportDialog,
                         &TfrmReportDialog::OnChangeNameLength, Qt::UniqueConnection);
    }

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
}
