/*
 * Builds a game's chips page: on the left the catalogue chips the game does not use yet, on the
 * right the game's chips in a GameChipsGrid. SetID loads the game's chips and then the catalogue,
 * which excludes the ids in the grid; every insert or delete refreshes the catalogue the same way.
 * Chips move right by double click or drag and leave by double click in the grid; the database
 * changes only in Save, which runs when the sheet is left or the grid is re-sorted. FActChip names
 * the catalogue item to focus after a refresh.
 */
#include "setup/catalogues/frechips.h"

#include "setup/catalogues/cataloguelistview.h"
#include "setup/catalogues/cataloguestore.h"
#include "setup/catalogues/cataloguewindow.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/picturebox.h"
#include "core/rscore.h"
#include "setup/catalogues/gamechipsgrid.h"
#include "setup/catalogues/rscatalogues.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

TfreChips::TfreChips(QWidget* TheOwner) : TGamePage(TheOwner)
{
    HelpKeyword = QStringLiteral("HTML/chipsgame.html");
    auto* layout = new QHBoxLayout(this);
    pslChips = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(pslChips);

    grpAllChips = new QGroupBox(pslChips);
    auto* left = new QVBoxLayout(grpAllChips);
    vtChips = new CatalogueListView(grpAllChips);
    vtChips->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtChips->setDragSource(true);
    left->addWidget(vtChips, 1);
    imgDBChip = new PictureBox(grpAllChips);
    imgDBChip->setMinimumHeight(160);
    left->addWidget(imgDBChip, 1);

    grpSelChips = new QGroupBox(pslChips);
    auto* right = new QVBoxLayout(grpSelChips);
    sgSelChips = new GameChipsGrid(grpSelChips);
    right->addWidget(sgSelChips, 1);
    imgChip = new PictureBox(grpSelChips);
    imgChip->setMinimumHeight(160);
    right->addWidget(imgChip, 1);
    pslChips->setSizes({460, 460});

    // Before the dragged chips vanish from the catalogue, the item after the focused one is
    // remembered to receive the focus afterwards.
    vtChips->OnStartDrag = [this] { FActChip = vtChips->NextId(); };
    sgSelChips->CanDrop = [this](const QStringList& ids) { return CanDrop(ids); };
    sgSelChips->OnDrop = [this](const QStringList& ids) { DropChips(ids); };
    connect(vtChips, &QTreeWidget::currentItemChanged, this, [this] { ShowDBImage(); });
    connect(vtChips, &QTreeWidget::itemDoubleClicked, this, [this] { ChipSelect(); });
    connect(vtChips->header(), &QHeaderView::sectionClicked, this, &TfreChips::CatalogueHeaderClick);
    connect(sgSelChips, &QTableWidget::cellDoubleClicked, this, [this] { DeleteChip(); });
    connect(sgSelChips, &QTableWidget::currentCellChanged, this, [this] { ShowImage(); });
    connect(sgSelChips->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfreChips::GameHeaderClick);
    LocalizeFrame();
}

QString TfreChips::Caption() const
{
    return rsChip.text() + QStringLiteral("s");
}

void TfreChips::LocalizeFrame()
{
    FillResStrings();
}

void TfreChips::FillResStrings()
{
    grpAllChips->setTitle(pasFormat(rsCapPossibleItem, {rsChips.text()}));
    grpSelChips->setTitle(pasFormat(rsCapSelectedItem, {rsChips.text()}));
    vtChips->setHeaderLabels({rsChipValue});
    vtChips->setAccessibleName(grpAllChips->title());
    sgSelChips->LocalizeTitles();
}

void TfreChips::SetID(int ID)
{
    // A game id of zero or less is refused with a message, and the page keeps its previous game.
    if (ID <= 0) {
        MsgDialog(rsChips, rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    FActChip = -1;
    // The grid is loaded before RefreshDB because the catalogue excludes the ids in sgSelChips.
    LoadStrGrid();
    RefreshDB();
}

bool TfreChips::ExitSheet()
{
    return Save();
}

void TfreChips::LoadStrGrid()
{
    try {
        sgSelChips->SetChips(GameChipsStore::Load(dmBrelvantix->db(), FID_Game, FOrderStrGridDesc));
    } catch (const DbError& e) {
        sgSelChips->setRowCount(0);
        MsgDialog(rsChips, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    ShowImage();
}

void TfreChips::RefreshDB()
{
    try {
        vtChips->Fill(CatalogueStore(dmBrelvantix->db(), CatalogueKind::Chips()).List(FOrderDesc, sgSelChips->Ids()),
                      FActChip);
    } catch (const DbError& e) {
        MsgDialog(rsChips, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    ShowDBImage();
}

void TfreChips::ChipSelect()
{
    const int id = vtChips->FocusedId();
    if (id < 0)
        return;
    // The next item is taken before the insert, since the inserted chip leaves the catalogue on
    // refresh.
    FActChip = vtChips->NextId();
    InsertChip(id);
}

void TfreChips::InsertChip(int ID_Chip)
{
    std::optional<QVariant> value;
    try {
        value = CatalogueStore(dmBrelvantix->db(), CatalogueKind::Chips()).Find(ID_Chip);
    } catch (const DbError&) {
        value.reset(); // a chip that cannot be read is not inserted
    }
    if (value) {
        const GameChip chip{ID_Chip, *value, true};
        // An empty grid takes the chip at position -1; otherwise it goes at the current row, or
        // row 0 when none is current, and a chip already in the grid gives a message instead.
        if (sgSelChips->rowCount() == 0)
            sgSelChips->InsertChip(-1, chip);
        else if (sgSelChips->RowOf(ID_Chip) < 0)
            sgSelChips->InsertChip(std::max(0, sgSelChips->currentRow()), chip);
        else
            MsgDialog(rsTitleDouble, pasFormat(rsMsgDouble, {rsChip.text(), value->toString(), QString()}), mtError,
                      {mbOK});
    }
    // RefreshDB runs in every case and takes an inserted chip out of the catalogue list.
    RefreshDB();
    const int row = sgSelChips->RowOf(ID_Chip);
    if (row >= 0)
        sgSelChips->setCurrentCell(row, GameChipsGrid::colValue);
    ShowImage();
}

void TfreChips::DeleteChip()
{
    const int row = sgSelChips->currentRow();
    if (row < 0)
        return;
    // Only the grid row goes; the refresh brings the chip back to the left list, and the database
    // changes at the next Save.
    sgSelChips->removeRow(row);
    RefreshDB();
    ShowImage();
}

bool TfreChips::Save()
{
    // Without a game there is nothing to save, and leaving the sheet is allowed.
    if (FID_Game < 1)
        return true;
    try {
        GameChipsStore::Save(dmBrelvantix->db(), FID_Game, sgSelChips->Chips());
    } catch (const DbError&) {
        MsgDialog(rsChips, rsErrorSavingChips, mtError, {mbOK});
        return false;
    }
    return true;
}

void TfreChips::CatalogueHeaderClick(int column)
{
    if (column != 1)
        return;
    FOrderDesc = !FOrderDesc;
    RefreshDB();
}

void TfreChips::GameHeaderClick(int)
{
    // The grid is saved first because LoadStrGrid replaces its rows with the database's, sorted
    // the new way.
    FOrderStrGridDesc = !FOrderStrGridDesc;
    if (Save())
        LoadStrGrid();
}

void TfreChips::ShowImage()
{
    CatalogueWindow::ShowPicture(imgChip, CatalogueKind::Chips(), sgSelChips->IdAt(sgSelChips->currentRow()));
}

void TfreChips::ShowDBImage()
{
    CatalogueWindow::ShowPicture(imgDBChip, CatalogueKind::Chips(), vtChips->FocusedId());
}

bool TfreChips::CanDrop(const QStringList& ids) const
{
    // With no current row any drop is accepted and InsertChip reports duplicates one by one;
    // otherwise a drop holding any chip already in the grid is refused whole.
    if (sgSelChips->currentRow() < 0)
        return true;
    for (const QString& id : ids)
        if (sgSelChips->RowOf(id.toInt()) >= 0)
            return false;
    return true;
}

void TfreChips::DropChips(const QStringList& ids)
{
    // Each id goes through InsertChip, so each one refreshes the catalogue and each duplicate
    // raises its own message.
    for (const QString& id : ids)
        InsertChip(id.toInt());
}
