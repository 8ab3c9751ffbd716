/*
 * Edits the list of tournament series in a two-column grid: the hidden column holds each row's
 * stored id, or the csNotSaved marker for a row not yet stored, and the visible column holds the
 * name. Each showing loads the list from the database. A rename of a stored row is written when
 * its cell edit ends. New rows are stored by SaveFilter before a header-click re-sort and when the
 * dialog closes. A stored row is deleted at once, after a question. m_filling blocks the
 * itemChanged handler while the code itself fills or changes the grid, so only user edits lead to
 * a rename.
 */
#include "frmseries.h"

#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "rsscoring.h"
#include "serieslist.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmSeries* frmSeries = nullptr;

namespace {
// Marks unstored rows in the hidden id column; Entries turns it back into id -1.
const QString csNotSaved = QStringLiteral("Data must be saved");
}

TfrmSeries::TfrmSeries(QWidget* AOwner) : TPoForm(AOwner)
{
    HelpKeyword = QStringLiteral("HTML/series.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(500, 270);
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Column 0 is the hidden id, and column 1 is the name, which stretches to the grid's width.
    sgSeries = new QTableWidget(0, 2, this);
    sgSeries->setColumnHidden(0, true);
    sgSeries->verticalHeader()->hide();
    sgSeries->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sgSeries->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgSeries->setSelectionMode(QAbstractItemView::SingleSelection);
    sgSeries->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    top->addWidget(sgSeries, 1);
    auto* menu = new QVBoxLayout;
    grpSeries = new QGroupBox(this);
    auto* buttons = new QVBoxLayout(grpSeries);
    bbnInsertRow = new QPushButton(ImageList::icon(Icon::Insert), QString(), grpSeries);
    bbnDeleteRow = new QPushButton(ImageList::icon(Icon::Delete), QString(), grpSeries);
    buttons->addWidget(bbnInsertRow);
    buttons->addWidget(bbnDeleteRow);
    menu->addWidget(grpSeries);
    menu->addStretch(1);
    top->addLayout(menu);
    layout->addLayout(top, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bbnOK = new QPushButton(ImageList::icon(Icon::Ok), QString(), this);
    bbnOK->setMinimumWidth(130);
    bbnOK->setDefault(true);
    bottom->addWidget(bbnOK);
    layout->addLayout(bottom);

    connect(bbnInsertRow, &QPushButton::clicked, this, &TfrmSeries::bbnInsertRowClick);
    connect(bbnDeleteRow, &QPushButton::clicked, this, &TfrmSeries::bbnDeleteRowClick);
    connect(bbnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(sgSeries->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmSeries::sgSeriesHeaderClick);
    // Only name edits made by the user reach sgSeriesEditingDone; fills made by the code set
    // m_filling first.
    connect(sgSeries, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 1)
            sgSeriesEditingDone(item->row());
    });
    LocalizeForm();
}

void TfrmSeries::LocalizeForm()
{
    FillResStrings();
}

void TfrmSeries::FillResStrings()
{
    setWindowTitle(rsFrmEditSeries);
    sgSeries->setHorizontalHeaderLabels({QString(), rsGameFilter});
    grpSeries->setTitle(rsSeries);
    bbnInsertRow->setText(rsBtnInsert);
    bbnInsertRow->setToolTip(pasFormat(rsHintInsertItem, {rsSeries.text()}));
    bbnDeleteRow->setText(rsBtnDelete);
    bbnDeleteRow->setToolTip(pasFormat(rsHintDeleteItem, {rsSeries.text()}));
    bbnOK->setText(rsBtnOK);
}

void TfrmSeries::showEvent(QShowEvent* event)
{
    // The grid is reloaded before the base class shows the window, so every showing reads the
    // current list in the current sort order.
    LoadStrGrid();
    TPoForm::showEvent(event);
}

void TfrmSeries::ReportError(const QString& text)
{
    MsgDialog(rsFrmEditSeries, SaveFailureMessage(rsSeries, text), mtError, {mbOK});
}

void TfrmSeries::ShowEntries(const QList<SeriesEntry>& entries)
{
    // Set so that the setItem calls below do not count as user edits.
    m_filling = true;
    sgSeries->setRowCount(0);
    for (const SeriesEntry& e : entries) {
        const int row = sgSeries->rowCount();
        sgSeries->insertRow(row);
        sgSeries->setItem(row, 0, new QTableWidgetItem(e.id < 0 ? csNotSaved : QString::number(e.id)));
        sgSeries->setItem(row, 1, new QTableWidgetItem(e.name));
    }
    m_filling = false;
}

QList<SeriesEntry> TfrmSeries::Entries() const
{
    QList<SeriesEntry> out;
    for (int r = 0; r < sgSeries->rowCount(); ++r) {
        const QTableWidgetItem* id = sgSeries->item(r, 0);
        const QTableWidgetItem* name = sgSeries->item(r, 1);
        SeriesEntry e;
        // A missing id item or the marker gives -1, the id of an unstored row.
        e.id = id && id->text() != csNotSaved ? id->text().toLongLong() : -1;
        e.name = name ? name->text() : QString();
        out.append(e);
    }
    return out;
}

void TfrmSeries::LoadStrGrid()
{
    try {
        // The sort order follows m_descending, which header clicks toggle.
        ShowEntries(SeriesList::read(dmBrelvantix->db(), m_descending));
    } catch (const DbError& e) {
        MsgDialog(rsFrmEditSeries, pasFormat(rsErrorLoading, {rsSeries.text()}) + QStringLiteral("\n") + e.text(),
                  mtError, {mbOK});
    }
}

bool TfrmSeries::SaveFilter()
{
    try {
        // The grid's rows go to SaveNew, and the list it returns replaces the grid. On an error
        // the grid stays as it was.
        ShowEntries(SeriesList::SaveNew(dmBrelvantix->db(), Entries()));
    } catch (const DbError& e) {
        ReportError(e.text());
        return false;
    }
    return true;
}

void TfrmSeries::bbnInsertRowClick()
{
    const int current = sgSeries->currentRow();
    // The new row goes above the current row, or at the end when no row is current.
    const int row = current < 0 ? sgSeries->rowCount() : current;
    m_filling = true;
    sgSeries->insertRow(row);
    sgSeries->setItem(row, 0, new QTableWidgetItem(csNotSaved));
    sgSeries->setItem(row, 1, new QTableWidgetItem(QString()));
    m_filling = false;
    // The cursor moves to the new row's name cell, ready for typing.
    sgSeries->setCurrentCell(row, 1);
    sgSeries->setFocus();
}

void TfrmSeries::sgSeriesEditingDone(int row)
{
    const QList<SeriesEntry> entries = Entries();
    // An out-of-range row or an unstored row is left alone.
    if (row < 0 || row >= entries.size() || entries[row].id < 0)
        return; // stored when the list is saved
    try {
        SeriesList::Rename(dmBrelvantix->db(), entries[row].id, entries[row].name);
    } catch (const DbError& e) {
        ReportError(e.text());
        // Reloading after a failed rename shows the stored name again.
        LoadStrGrid();
    }
}

void TfrmSeries::sgSeriesHeaderClick(int section)
{
    // New rows must be stored first, or the reload below would drop them. If saving fails, neither
    // the order nor the grid changes.
    if (!SaveFilter())
        return;
    // Only the name column toggles the order; any other section just saves and reloads.
    if (section == 1)
        m_descending = !m_descending;
    LoadStrGrid();
}

void TfrmSeries::bbnDeleteRowClick()
{
    const int row = sgSeries->currentRow();
    if (row < 0)
        return;
    // Closing the question without an answer counts as No.
    if (MsgDialog(pasFormat(rsTitleDeleteItem, {rsSeries.text()}), pasFormat(rsMsgDeleteSeries, {QStringLiteral("\n")}),
                  mtWarning, {mbYes, mbNo})
        != mrYes)
        return;
    const SeriesEntry e = Entries().value(row);
    // An unstored row exists only in the grid, so it is removed without a database call.
    if (e.id >= 0) {
        try {
            SeriesList::Delete(dmBrelvantix->db(), e.id);
        } catch (const DbError& error) {
            ReportError(error.text());
            // After a failed delete the row stays in the grid.
            return;
        }
    }
    m_filling = true;
    sgSeries->removeRow(row);
    m_filling = false;
}

void TfrmSeries::done(int result)
{
    // OK, Escape and any other close keep every change.
    SaveFilter();
    // The result of SaveFilter is not checked, so the dialog closes even when saving failed; the
    // error message has already been shown.
    TPoForm::done(result);
}

TfrmSeries::~TfrmSeries()
{
    // Clears the global pointer only when it refers to this window.
    if (frmSeries == this)
        frmSeries = nullptr;
}
