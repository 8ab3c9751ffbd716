#include "brelvantixapplication.h"

#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/startupsequence.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/programlock.h"
#include "core/rscore.h"

#include <QFontDatabase>
#include <QLabel>
#include <exception>

BrelvantixApplication::BrelvantixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brelvantix"));
}

bool BrelvantixApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowUnexpectedError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowUnexpectedError(QStringLiteral("?"));
    }
    return false;
}

void BrelvantixApplication::ShowUnexpectedError(const QString& text)
{
    qWarning("unexpected error: %s", qPrintable(text));
    // The box runs events of its own; an error among them is only logged, so
    // a failing repaint cannot stack up boxes.
    if (m_showingError)
        return;
    m_showingError = true;
    try {
        MsgDialog(QStringLiteral("Brelvantix"), pasFormat(rsMsgUnexpectedError, {text}), mtError, {mbOK});
    } catch (...) {
    }
    m_showingError = false;
}

int BrelvantixApplication::Run(const QString& executablePath)
{
    SetDirectoryNames(executablePath);

    // One program per folder, decided before the database or the web port is
    // opened. Where no lock can be made the database cannot be written either,
    // so the start goes on.
    ProgramLock folderLock(pnDatabase);
    if (folderLock.Acquire() == ProgramLock::Result::HeldByOther) {
        MsgDialog(QStringLiteral("Brelvantix"), rsMsgAlreadyRunning, mtError, {mbOK});
        return cAlreadyRunning;
    }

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
    startUp.add([this] {
        frmSplash->lblMessages->setText(rsMsgLoadingDB);
        frmSplash->repaint();
        QApplication::processEvents();
        dmBrelvantix = new TdmBrelvantix(this);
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
        QObject::connect(frmMain, &QDialog::finished, this, &QApplication::quit);
        setQuitOnLastWindowClosed(true);
        result = exec();
    }

    if (fontId >= 0)
        QFontDatabase::removeApplicationFont(fontId);
    delete frmMain;
    delete frmSplash;
    frmSplash = nullptr;
    // The database is closed before the folder is given free to the next start.
    delete dmBrelvantix;
    return result;
}
