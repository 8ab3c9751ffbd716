/*
 * A modal dialog over one game's chips: Edit keeps a single instance in frmChipSelect, sets its
 * game and runs it. Every show reloads the grid from ChipsGame, so a reused dialog never shows an
 * earlier game's rows. OK stores the check boxes through SaveShown and closes only when that
 * succeeded; Cancel rejects without storing.
 */
#include "setup/catalogues/frmchipselect.h"

#include "core/dmbrelvantix.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "setup/catalogues/gamechipsgrid.h"
#include "setup/catalogues/rscatalogues.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChipSelect* frmChipSelect = nullptr;

TfrmChipSelect::TfrmChipSelect(QWidget* AOwner) : TPoForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/chipselect.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(250, 278);
    auto* root = new QVBoxLayout(this);
    sgSelChips = new GameChipsGrid(this);
    // The grid's drops are switched off here; this dialog only toggles check boxes.
    sgSelChips->setDragDropMode(QAbstractItemView::NoDragDrop);
    root->addWidget(sgSelChips, 1);
    auto* buttons = new QHBoxLayout;
    bbnOk = new QPushButton(ImageList::icon(Icon::Ok), QString(), this);
    bbnCancel = new QPushButton(ImageList::icon(Icon::Cancel), QString(), this);
    buttons->addWidget(bbnOk);
    buttons->addWidget(bbnCancel);
    root->addLayout(buttons);
    bbnOk->setDefault(true);
    connect(bbnOk, &QPushButton::clicked, this, &TfrmChipSelect::bbnOkClick);
    connect(bbnCancel, &QPushButton::clicked, this, &QDialog::reject);
    LocalizeForm();
}

bool TfrmChipSelect::Edit(QWidget* parent, int gameId)
{
    if (!frmChipSelect)
        frmChipSelect = new TfrmChipSelect(parent);
    frmChipSelect->SetID(gameId);
    return frmChipSelect->exec() == QDialog::Accepted;
}

void TfrmChipSelect::LocalizeForm()
{
    FillResStrings();
}

void TfrmChipSelect::FillResStrings()
{
    setWindowTitle(rsFrmChipSelect);
    bbnOk->setText(rsBtnOK);
    bbnCancel->setText(rsBtnCancel);
    sgSelChips->LocalizeTitles();
}

void TfrmChipSelect::showEvent(QShowEvent* event)
{
    Load();
    TPoForm::showEvent(event);
}

void TfrmChipSelect::Load()
{
    try {
        sgSelChips->SetChips(GameChipsStore::Load(dmBrelvantix->db(), FID_Game));
    } catch (const DbError& e) {
        // An empty grid after a failed load makes a later OK write nothing, since SaveShown only
        // updates the rows it is given.
        sgSelChips->setRowCount(0);
        MsgDialog(rsFrmChipSelect, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
}

bool TfrmChipSelect::Save()
{
    try {
        GameChipsStore::SaveShown(dmBrelvantix->db(), FID_Game, sgSelChips->Chips());
    } catch (const DbError&) {
        MsgDialog(rsFrmChipSelect, rsErrorSavingChips, mtError, {mbOK});
        return false;
    }
    return true;
}

void TfrmChipSelect::bbnOkClick()
{
    if (Save())
        accept();
}

TfrmChipSelect::~TfrmChipSelect()
{
    if (frmChipSelect == this)
        frmChipSelect = nullptr;
}
