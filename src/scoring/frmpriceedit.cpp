/*
 * Builds the window that shows one game's points page: the constructor creates the page, hands it
 * to the frame host as its only page and makes OK the default button, and localizing sets the
 * title and button texts.
 */
#include "frmpriceedit.h"

#include "frepoints.h"
#include "rspriceedit.h"

#include "core/rsframehost.h"

#include <QPushButton>

TfrmPriceEdit* frmPriceEdit = nullptr;

TfrmPriceEdit::TfrmPriceEdit(QWidget* owner) : TfrmFrameHost(owner, false, true)
{
    setObjectName(QStringLiteral("frmPriceEdit"));
    HelpKeyword = QStringLiteral("HTML/priceedit.html");
    resize(1067, 710);
    setMinimumSize(1065, 710);
    // The window is the page's parent, so the page is destroyed with the window.
    PricesFrame = new TfrePoints(this);
    setPage(PricesFrame);
    bbnOK->setDefault(true);
    LocalizeForm();
}

TfrmPriceEdit::~TfrmPriceEdit()
{
    // The global is cleared only while it still points at this window.
    if (frmPriceEdit == this)
        frmPriceEdit = nullptr;
}

void TfrmPriceEdit::LocalizeForm()
{
    FillResStrings();
}

void TfrmPriceEdit::FillResStrings()
{
    setWindowTitle(rsFrmEditPoints);
    bbnOK->setText(rsBtnOK);
    bbnCancel->setText(rsBtnCancel);
}
