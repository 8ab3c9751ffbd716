/*
 * Wraps one blind structure page (TfreBlinds) in a host window of fixed minimum size with its own
 * title and OK caption. The global frmBlindEditor pointer is cleared when that instance is
 * destroyed.
 */
#include "setup/blinds/frmblindeditor.h"

#include "setup/blinds/freblinds.h"
#include "setup/blinds/rsblinds.h"

#include "core/rsframehost.h"

#include <QPushButton>

TfrmBlindEditor* frmBlindEditor = nullptr;

TfrmBlindEditor::TfrmBlindEditor(QWidget* owner) : TfrmFrameHost(owner, true, false)
{
    setObjectName(QStringLiteral("frmBlindEditor"));
    HelpKeyword = QStringLiteral("HTML/blindsedit.html");
    resize(823, 490);
    setMinimumSize(820, 490);
    frameBlinds = new TfreBlinds(this);
    setPage(frameBlinds);
    LocalizeForm();
}

TfrmBlindEditor::~TfrmBlindEditor()
{
    // Only the instance the global points to resets it, so destroying another editor leaves the
    // registered one reachable.
    if (frmBlindEditor == this)
        frmBlindEditor = nullptr;
}

void TfrmBlindEditor::LocalizeForm()
{
    FillResStrings();
}

void TfrmBlindEditor::FillResStrings()
{
    setWindowTitle(rsFrmEditBlinds);
    bbnOK->setText(rsBtnOK);
}
