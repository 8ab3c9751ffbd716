/*
 * Implements the dialog shared by the chip and logo catalogues on top of CatalogueStore. showEvent
 * loads the rows, edits of saved rows are written through ValueEdited, and new rows carry
 * csNotSaved until SaveItems inserts them or ChangeImage stores a picture for them. done() refuses
 * to close when saving fails. The m_loading flag is set around programmatic changes to the grid so
 * the itemChanged handler does not take them for user edits, and ShowPicture is static so pages
 * that list catalogue items can show pictures the same way.
 */
#include "setup/catalogues/cataloguewindow.h"

#include "core/dmbrelvantix.h"
#include "core/constants.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/picturebox.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "setup/catalogues/rscatalogues.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CatalogueWindow::CatalogueWindow(const CatalogueKind& kind, const Texts& texts, QWidget* AOwner)
    : TPoForm(AOwner), m_kind(kind), m_texts(texts)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    sgItems = new QTableWidget(0, 2, this);
    sgItems->setColumnHidden(0, true);
    sgItems->verticalHeader()->hide();
    sgItems->horizontalHeader()->setStretchLastSection(true);
    sgItems->horizontalHeader()->setSectionsClickable(true);
    sgItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgItems->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start editing a value at once.
    sgItems->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    body->addWidget(sgItems, 1);

    auto* right = new QVBoxLayout;
    grpImage = new QGroupBox(this);
    auto* imageLayout = new QVBoxLayout(grpImage);
    imgItem = new PictureBox(grpImage);
    imgItem->setDoubleClickable(true);
    imgItem->setMinimumSize(300, 300);
    imageLayout->addWidget(imgItem, 1);
    auto* rowButtons = new QHBoxLayout;
    bbnInsertRow = new QPushButton(ImageList::icon(Icon::New), QString(), grpImage);
    bbnDeleteRow = new QPushButton(ImageList::icon(Icon::Delete), QString(), grpImage);
    rowButtons->addWidget(bbnInsertRow);
    rowButtons->addWidget(bbnDeleteRow);
    imageLayout->addLayout(rowButtons);
    right->addWidget(grpImage, 1);
    body->addLayout(right, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    auto* buttons = new QHBoxLayout;
    bbnLoadPicture = new QPushButton(ImageList::icon(Icon::Logos), QString(), this);
    buttons->addWidget(bbnLoadPicture);
    buttons->addStretch(1);
    bbnOk = new QPushButton(ImageList::icon(Icon::Ok), QString(), this);
    bbnOk->setMinimumWidth(120);
    buttons->addWidget(bbnOk);
    root->addLayout(buttons);

    connect(bbnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbnInsertRow, &QPushButton::clicked, this, &CatalogueWindow::bbnInsertRowClick);
    connect(bbnDeleteRow, &QPushButton::clicked, this, &CatalogueWindow::bbnDeleteRowClick);
    connect(bbnLoadPicture, &QPushButton::clicked, this, &CatalogueWindow::ChangeImage);
    connect(imgItem, &PictureBox::DoubleClicked, this, &CatalogueWindow::ChangeImage);
    connect(sgItems->horizontalHeader(), &QHeaderView::sectionClicked, this, &CatalogueWindow::HeaderClick);
    // Only a move to another row reloads the picture; moving between columns of the same row does
    // not.
    connect(sgItems, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            ShowImage();
    });
    // Changes to column 1 made while m_loading is set come from the code itself and are skipped.
    connect(sgItems, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading && item->column() == 1)
            ValueEdited(item->row());
    });
}

CatalogueStore CatalogueWindow::Store()
{
    // A fresh store per call; it holds references to the database and to m_kind.
    return CatalogueStore(dmBrelvantix->db(), m_kind);
}

void CatalogueWindow::LocalizeForm()
{
    FillResStrings();
}

void CatalogueWindow::FillResStrings()
{
    setWindowTitle(m_texts.caption());
    sgItems->setHorizontalHeaderLabels({QStringLiteral("ID"), m_texts.valueTitle()});
    bbnOk->setText(rsBtnOK);
    bbnLoadPicture->setText(rsBtnPicture);
    bbnLoadPicture->setToolTip(pasFormat(rsHintLoadPicture, {m_texts.itemImage()}));
    imgItem->setToolTip(rsHintDblClickLoadPicture);
    bbnInsertRow->setText(rsBtnInsert);
    bbnInsertRow->setToolTip(pasFormat(rsHintInsertItem, {m_texts.item()}));
    bbnDeleteRow->setText(rsBtnDelete);
    bbnDeleteRow->setToolTip(pasFormat(rsHintDeleteItem, {m_texts.item()}));
    grpImage->setTitle(m_texts.item());
}

void CatalogueWindow::showEvent(QShowEvent* event)
{
    LoadStrGrid();
    // Reloading on every show refills the list that SaveItems emptied when the window last closed.
    TPoForm::showEvent(event);
}

void CatalogueWindow::done(int result)
{
    // Closing saves; what could not be saved keeps the window open.
    if (!SaveItems())
        return;
    TPoForm::done(result);
}

void CatalogueWindow::ShowDbError(const QString& text)
{
    MsgDialog(windowTitle(), SaveFailureMessage(m_texts.item(), text), mtError, {mbOK});
}

int CatalogueWindow::RowId(int row) const
{
    const QTableWidgetItem* item = sgItems->item(row, 0);
    if (!item || item->text() == csNotSaved)
        return -1;
    return item->text().toInt();
}

int CatalogueWindow::CurrentRow() const
{
    return sgItems->currentRow();
}

void CatalogueWindow::LoadStrGrid()
{
    m_loading = true;
    sgItems->setRowCount(0);
    // The grid is emptied before the query, so a failed load leaves it empty after the message.
    try {
        const auto items = Store().List(FDescending);
        sgItems->setRowCount(int(items.size()));
        for (int r = 0; r < items.size(); ++r) {
            sgItems->setItem(r, 0, new QTableWidgetItem(QString::number(items[r].id)));
            auto* value = new QTableWidgetItem(items[r].value.isNull() ? QString() : items[r].value.toString());
            value->setTextAlignment(Qt::AlignCenter);
            sgItems->setItem(r, 1, value);
        }
    } catch (const DbError& e) {
        MsgDialog(windowTitle(), pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    m_loading = false;
    // With no rows nothing is focused, and ShowImage then clears the picture because RowId(-1)
    // gives -1.
    if (sgItems->rowCount() > 0)
        sgItems->setCurrentCell(0, 1);
    ShowImage();
}

bool CatalogueWindow::SaveItems()
{
    if (sgItems->indexWidget(sgItems->currentIndex())) {
        // Leaving the cell commits what its open editor holds.
        const QModelIndex current = sgItems->currentIndex();
        // The commit fires itemChanged with m_loading false, so an edit of a saved row reaches
        // ValueEdited before the loop below.
        sgItems->setCurrentIndex(QModelIndex());
        sgItems->setCurrentIndex(current);
    }
    CatalogueStore store = Store();
    try {
        Transaction t(dmBrelvantix->db());
        for (int r = 0; r < sgItems->rowCount(); ++r) {
            const QTableWidgetItem* value = sgItems->item(r, 1);
            // Only unsaved rows with non-blank text are inserted; saved rows were written by
            // ValueEdited, and blank new rows disappear when the grid is emptied below.
            if (RowId(r) < 0 && value && !value->text().trimmed().isEmpty())
                store.Insert(store.ValueOf(value->text()));
        }
        t.commit();
    } catch (const DbError& e) {
        ShowDbError(e.text());
        return false;
    }
    // Emptying the grid on success lets the next LoadStrGrid rebuild it with the new ids; on
    // failure the rows stay, so nothing typed is lost.
    m_loading = true;
    sgItems->setRowCount(0);
    m_loading = false;
    return true;
}

void CatalogueWindow::ValueEdited(int row)
{
    const int id = RowId(row);
    // Unsaved rows are skipped here; their value is written when SaveItems inserts them.
    if (id < 1)
        return;
    CatalogueStore store = Store();
    try {
        store.SetValue(id, store.ValueOf(sgItems->item(row, 1)->text()));
    } catch (const DbError& e) {
        ShowDbError(e.text());
    }
}

void CatalogueWindow::NextRow()
{
    if (sgItems->rowCount() == 0)
        return;
    const int next = sgItems->currentRow() + 1;
    // Wraps from the last row to the first, e.g. with 3 rows row 2 moves to row 0; with no current
    // row (-1) it goes to row 0.
    sgItems->setCurrentCell(next >= sgItems->rowCount() ? 0 : next, 1);
}

void CatalogueWindow::bbnInsertRowClick()
{
    // With no current row the new row is appended; otherwise it is inserted at the current row,
    // pushing that one down.
    const int at = sgItems->currentRow() < 0 ? sgItems->rowCount() : sgItems->currentRow();
    m_loading = true;
    sgItems->insertRow(at);
    sgItems->setItem(at, 0, new QTableWidgetItem(csNotSaved));
    auto* value = new QTableWidgetItem;
    value->setTextAlignment(Qt::AlignCenter);
    sgItems->setItem(at, 1, value);
    m_loading = false;
    sgItems->setCurrentCell(at, 1);
    ShowImage();
}

void CatalogueWindow::bbnDeleteRowClick()
{
    const int row = sgItems->currentRow();
    if (row < 0)
        return;
    const int answer = MsgDialog(pasFormat(rsTitleDeleteItem, {m_texts.itemImage()}),
                                 pasFormat(rsMsgDeleteImage, {m_texts.item(), QStringLiteral("\r\n")}), mtWarning,
                                 {mbYes, mbNo});
    if (answer != mrYes)
        return;
    const int id = RowId(row);
    // A row never saved is only removed from the grid; when the database delete fails the row
    // stays.
    if (id > 0) {
        try {
            Store().Delete(id);
        } catch (const DbError& e) {
            ShowDbError(e.text());
            return;
        }
    }
    m_loading = true;
    sgItems->removeRow(row);
    m_loading = false;
    ShowImage();
}

void CatalogueWindow::HeaderClick(int column)
{
    // Unsaved rows are stored before sorting because the reload below would drop them.
    if (!SaveItems()) {
        return;
    }
    // Only the value column toggles the order; a click on another header still saves and reloads.
    if (column == 1)
        FDescending = !FDescending;
    LoadStrGrid();
}

void CatalogueWindow::ShowImage()
{
    ShowPicture(imgItem, m_kind, RowId(sgItems->currentRow()));
}

void CatalogueWindow::ShowPicture(PictureBox* box, const CatalogueKind& kind, int id)
{
    try {
        // The store is built per call from the given kind, so no window instance is needed.
        if (id < 1 || !box->loadData(CatalogueStore(dmBrelvantix->db(), kind).Picture(id)))
            box->clear();
    } catch (const DbError&) {
        box->clear();
    }
}

void CatalogueWindow::ChangeImage()
{
    const QString fileName = ChoosePictureFile
                                 ? ChoosePictureFile()
                                 : QFileDialog::getOpenFileName(this, rsTitleOpenPicture, pnApp, m_texts.fileFilter());
    if (fileName.isEmpty())
        return;
    const PictureImport::Result picture = PictureImport::FromFile(fileName, m_kind.storage);
    if (!picture.ok()) {
        MsgDialog(windowTitle(), pasFormat(rsMsgNotAPicture, {fileName}), mtError, {mbOK});
        return;
    }
    // Without a current row a new unsaved row is created, so the picture always has a row to
    // belong to.
    if (sgItems->currentRow() < 0)
        bbnInsertRowClick();
    const int row = sgItems->currentRow();
    CatalogueStore store = Store();
    try {
        const QTableWidgetItem* value = sgItems->item(row, 1);
        // An unsaved row (RowId -1) makes StorePicture insert the item with the row's current
        // value first, so loading a picture saves the row at once.
        const int id = store.StorePicture(RowId(row), store.ValueOf(value ? value->text() : QString()), picture.data);
        m_loading = true;
        // The returned id replaces csNotSaved in the hidden cell, so the row now counts as saved.
        sgItems->item(row, 0)->setText(QString::number(id));
        m_loading = false;
    } catch (const DbError& e) {
        MsgDialog(windowTitle(), rsMsgSaveImageError.text() + e.text(), mtError, {mbOK});
        return;
    }
    ShowImage();
}
