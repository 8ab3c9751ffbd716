/*
 * Creates the global updater once, parented to the application, and connects its progress, result
 * and close request to the main window.
 */
#include "wireupdater.h"

#include "app/frmmain.h"
#include "core/updatesource.h"
#include "remote/updater.h"

#include <QApplication>
#include <QLabel>

UpdateSource* CreateUpdater()
{
    if (!Updater)
        Updater = new TUpdater(qApp);
    return Updater;
}

void WireUpdater(TfrmMain* mainWindow)
{
    UpdateSource* source = CreateUpdater();
    QObject::connect(source, &UpdateSource::OnDownloadProgress, mainWindow, &TfrmMain::OnDownloadProgress,
                     Qt::UniqueConnection);
    QObject::connect(source, &UpdateSource::OnUpdatePossible, mainWindow, &TfrmMain::OnUpdatePossible,
                     Qt::UniqueConnection);
    // Only a TUpdater has LastError and CloseRequested; any other UpdateSource keeps just the two
    // connections above.
    auto* updater = qobject_cast<TUpdater*>(source);
    if (!updater)
        return;
    // After the handler above has set the panel's text: why it failed, on hover.
    QObject::connect(updater, &UpdateSource::OnUpdatePossible, mainWindow, [mainWindow, updater](QObject*, bool ok) {
        // A successful check clears the tooltip; a failed one shows LastError on status panel 3.
        mainWindow->stbPanels[3]->setToolTip(ok ? QString() : updater->LastError());
    });
    QObject::connect(updater, &TUpdater::CloseRequested, mainWindow, [mainWindow] { mainWindow->close(); });
}
