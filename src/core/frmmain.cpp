/*
 * Sets up the main window's title, help keyword, window flags and starting size, and keeps the
 * global frmMain pointer from pointing at a destroyed window.
 */
#include "frmmain.h"

#include "rscore.h"

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* owner) : TPoForm(owner)
{
    HelpKeyword = QStringLiteral("HTML/main.html");
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    resize(900, 600);
    LocalizeForm();
}

TfrmMain::~TfrmMain()
{
    // Clears the global only when it still points at this window.
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::LocalizeForm()
{
    setWindowTitle(QStringLiteral("Brelvantix"));
}

void TfrmMain::StayOnTop()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TfrmMain::StayNormal()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    update();
}

void TfrmMain::reject()
{
    // Escape does not close the main window.
}
