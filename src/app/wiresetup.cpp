/*
 * Creates the options window once and hands it the main window, both clocks, and callbacks that
 * read, restart and stop the global web server. It also connects the window's signals to the main
 * window, the clocks and the updater. In the clock connections, the handler receives the sending
 * box's objectName rather than the box itself.
 */
#include "wiresetup.h"

#include "app/frmmain.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "core/updatesource.h"
#include "remote/pokerserver.h"
#include "setup/options/frmsetup.h"

#include <QAction>

void ConnectSetupToMainClock(TfrmSetup& setup, TfrmTimerSmall& clock)
{
    // The clock serves as both captured pointer and context object, so Qt drops each connection
    // when the clock is destroyed.
    TfrmTimerSmall* c = &clock;
    QObject::connect(&setup, &TfrmSetup::OnChangeColor, c,
                     [c](QObject* box, TColor color) { c->OnChangeColor(box->objectName(), color); });
    QObject::connect(&setup, &TfrmSetup::OnChangeSound, c,
                     [c](QObject* box, const QString& file) { c->OnChangeSound(box->objectName(), file); });
    QObject::connect(&setup, &TfrmSetup::OnChangeMonitor, c, [c](QObject*, int monitor) { c->OnChangeMonitor(monitor); });
}

void ConnectSetupToSingleClock(TfrmSetup& setup, TfrmSingleTimerSmall& clock)
{
    TfrmSingleTimerSmall* c = &clock;
    QObject::connect(&setup, &TfrmSetup::OnChangeColorSingle, c,
                     [c](QObject* box, TColor color) { c->OnChangeColor(box->objectName(), color); });
    // The single clock listens to the same OnChangeSound signal as the main clock, while its
    // colour and monitor come from the Single signals.
    QObject::connect(&setup, &TfrmSetup::OnChangeSound, c,
                     [c](QObject* box, const QString& file) { c->OnChangeSound(box->objectName(), file); });
    QObject::connect(&setup, &TfrmSetup::OnChangeMonitorSingle, c,
                     [c](QObject*, int monitor) { c->OnChangeMonitor(monitor); });
}

void WireSetup(TfrmMain* mainWindow)
{
    if (!frmSetup)
        frmSetup = new TfrmSetup(mainWindow);
    TfrmSetup* setup = frmSetup;
    setup->MainWindow = mainWindow;
    setup->MainClock = frmTimerSmall;
    setup->SingleClock = frmSingleTimerSmall;

    // The web server keeps its games and clock state when it moves to a new port.
    setup->WebServerPort = [] { return WebServer && WebServer->ServerThread() ? WebServer->ServerPort() : quint16(0); };
    setup->RestartWebServer = [mainWindow](quint16 port) {
        const QString text = QString::number(port);
        // On success, the main window is told the new port as text, as if the options window had
        // changed it. On failure, the main window shows the failed port and the server's error
        // goes back in the Outcome, empty when no WebServer exists.
        if (WebServer && WebServer->StartServer(port)) {
            mainWindow->OnChangePort(frmSetup, text);
            return Outcome();
        }
        const Outcome failed = Outcome::Failed(WebServer ? WebServer->ServerError() : QString());
        mainWindow->ShowPortFailure(text);
        return failed;
    };
    setup->StopWebServer = [] {
        if (WebServer)
            WebServer->StopServer();
    };

    QObject::connect(setup, &TfrmSetup::OnChangeIP, mainWindow, &TfrmMain::OnChangeIP, Qt::UniqueConnection);
    QObject::connect(setup, &TfrmSetup::OnChangePort, mainWindow, &TfrmMain::OnChangePort, Qt::UniqueConnection);
    QObject::connect(setup, &TfrmSetup::OnDeleteDB, mainWindow, &TfrmMain::OnDeleteDB, Qt::UniqueConnection);
    if (frmTimerSmall)
        ConnectSetupToMainClock(*setup, *frmTimerSmall);
    if (frmSingleTimerSmall)
        ConnectSetupToSingleClock(*setup, *frmSingleTimerSmall);
    if (Updater) {
        QObject::connect(Updater, &UpdateSource::OnDownloadProgress, mainWindow, &TfrmMain::OnDownloadProgress,
                         Qt::UniqueConnection);
        QObject::connect(Updater, &UpdateSource::OnUpdatePossible, mainWindow, &TfrmMain::OnUpdatePossible,
                         Qt::UniqueConnection);
    }

    // The shortcut works program-wide; an open options window is only raised.
    QObject::connect(mainWindow->actPreferences, &QAction::triggered, setup, [setup] {
        // If the window is already visible, it is raised instead of running exec a second time.
        if (setup->isVisible())
            setup->raise();
        else
            setup->exec();
    });
    mainWindow->SetActionAvailable(MainAction::Preferences);
}
