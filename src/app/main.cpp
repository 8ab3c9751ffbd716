// Start-up: folders, clock font, splash, data module, main window, message loop.
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/startupsequence.h"
#include "core/rscore.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brelvantix"));
    SetDirectoryNames(QCoreApplication::applicationFilePath());

    // The clock font is registered for as long as the program runs.
    const int fontId = QFontDatabase::addApplicationFont(pnFonts + fnFontLCD);

    frmSplash = new TfrmSplash(nullptr, pnImages + fnSplashPicture);
    // Each step's error is shown and the next step still runs; initialisation
    // is marked done in any case.
    StartUpSequence startUp;
    startUp.add([] {
        frmSplash->show();
        frmSplash->repaint();
        QApplication::processEvents();
    });
    startUp.add([&app] {
        frmSplash->lblMessages->setText(rsMsgLoadingDB);
        frmSplash->repaint();
        QApplication::processEvents();
        dmBrelvantix = new TdmBrelvantix(&app);
    });
    startUp.add([] {
        frmSplash->lblMessages->setText(rsMsgLoadingMain);
        frmSplash->repaint();
        QApplication::processEvents();
        frmMain = new TfrmMain(nullptr);
        frmMain->hide();
        QApplication::processEvents();
    });
    startUp.add([] {
        frmSplash->UpdateCheck();
        QApplication::processEvents();
    });
    startUp.run();
    frmSplash->SetInitializationDone(true);

    while (frmSplash->isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // Without a main window (its error was shown) the program cannot go on.
    int result = StartUpSequence::cNoMainWindow;
    if (frmMain) {
        frmMain->StayOnTop();
        frmMain->show();
        frmMain->StayNormal();
        frmMain->repaint();
        frmMain->show();
        frmMain->raise();
        frmMain->activateWindow();
        QObject::connect(frmMain, &QDialog::finished, &app, &QApplication::quit);
        app.setQuitOnLastWindowClosed(true);
        result = app.exec();
    }

    if (fontId >= 0)
        QFontDatabase::removeApplicationFont(fontId);
    delete frmMain;
    delete frmSplash;
    return result;
}
