/*
 * Builds the shared panel: a one-row, three-cell search grid with Reset and Insert above a
 * row-selecting table fed by ParticipantModel, plus a ParticipantList that runs the queries.
 * Editing a cell searches when the subclass allows it; Reset clears the cells silently and
 * reloads; a header click toggles the order and reloads. Every load goes through ShowRows, which
 * refocuses FActParticipant and then calls the AfterLoad and SelectionChanged hooks. Database
 * errors are shown in a message box and leave the displayed rows as they were.
 */
#include "setup/participants/participantframebase.h"

#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"
#include "setup/participants/participantmodel.h"
#include "setup/participants/rsparticipants.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The list tells its frame when a drag of its rows starts.
class ParticipantView : public QTableView {
public:
    ParticipantView(ParticipantFrameBase* frame, std::function<void()> onStartDrag)
        : QTableView(frame), m_onStartDrag(std::move(onStartDrag))
    {
    }

protected:
    // The callback runs before the base class starts the drag, so the frame's StartDrag hook can
    // update state first.
    void startDrag(Qt::DropActions supportedActions) override
    {
        m_onStartDrag();
        QTableView::startDrag(supportedActions);
    }

private:
    std::function<void()> m_onStartDrag;
};
}

ParticipantFrameBase::ParticipantFrameBase(QWidget* TheOwner) : TPoFrame(TheOwner)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    grpSearch = new QGroupBox(this);
    auto* searchLayout = new QVBoxLayout(grpSearch);
    // One row of three cells: columns 0, 1 and 2 are the forename, name and e-mail read by
    // SearchText.
    sgSearchParam = new QTableWidget(1, 3, grpSearch);
    sgSearchParam->verticalHeader()->hide();
    sgSearchParam->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgSearchParam->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgSearchParam->setSelectionMode(QAbstractItemView::SingleSelection);
    sgSearchParam->setTabKeyNavigation(true);
    sgSearchParam->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgSearchParam->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The items exist from the start, because SetSearchText writes into them without checking for
    // null.
    for (int c = 0; c < 3; ++c)
        sgSearchParam->setItem(0, c, new QTableWidgetItem);
    // Sized to show exactly its header and its single row, so it never scrolls.
    sgSearchParam->setFixedHeight(sgSearchParam->horizontalHeader()->sizeHint().height()
                                  + sgSearchParam->verticalHeader()->defaultSectionSize() + 4);
    searchLayout->addWidget(sgSearchParam);
    m_buttons = new QHBoxLayout;
    bbnReset = new QPushButton(ImageList::icon(Icon::ClearSearch), QString(), grpSearch);
    bbnNewParticipant = new QPushButton(ImageList::icon(Icon::Insert), QString(), grpSearch);
    m_buttons->addWidget(bbnReset);
    m_buttons->addWidget(bbnNewParticipant);
    searchLayout->addLayout(m_buttons);
    layout->addWidget(grpSearch);

    m_model = new ParticipantModel(this);
    // Dispatches to the virtual StartDrag, so the subclass hook runs when a drag of rows begins.
    vtParticipant = new ParticipantView(this, [this] { StartDrag(); });
    vtParticipant->setModel(m_model);
    vtParticipant->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtParticipant->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtParticipant->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtParticipant->setShowGrid(true);
    vtParticipant->setWordWrap(false);
    vtParticipant->verticalHeader()->hide();
    vtParticipant->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vtParticipant->verticalHeader()->setDefaultSectionSize(20);
    vtParticipant->horizontalHeader()->setSectionsClickable(true);
    vtParticipant->horizontalHeader()->setHighlightSections(false);
    vtParticipant->horizontalHeader()->setStretchLastSection(true);
    vtParticipant->setColumnWidth(0, 150);
    vtParticipant->setColumnWidth(1, 200);
    layout->addWidget(vtParticipant, 1);

    // Both buttons start disabled; RefreshDB and FindParticipant enable them once a search field
    // holds text.
    bbnReset->setEnabled(false);
    bbnNewParticipant->setEnabled(false);
    // Built for the default kind; Configure replaces it with the host's kind before the first
    // load.
    m_list = std::make_unique<ParticipantList>(dmBrelvantix->db(), m_kind);

    // itemChanged also fires for text set in code; SetSearchTextSilently blocks it so that setting
    // a field does not start a search.
    connect(sgSearchParam, &QTableWidget::itemChanged, this, [this] {
        if (SearchesOnEdit())
            FindParticipant();
    });
    // Clearing silently avoids one search per cell before the full reload.
    connect(bbnReset, &QPushButton::clicked, this, [this] {
        ClearSearchTexts();
        RefreshDB();
    });
    connect(vtParticipant->horizontalHeader(), &QHeaderView::sectionClicked, this, &ParticipantFrameBase::HeaderClick);
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(vtParticipant->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
}

ParticipantFrameBase::~ParticipantFrameBase() = default;

void ParticipantFrameBase::Configure(ParticipantKind kind)
{
    m_kind = kind;
    m_list = std::make_unique<ParticipantList>(dmBrelvantix->db(), kind);
    LocalizeFrame();
}

QString ParticipantFrameBase::ParticipantWord() const
{
    return m_kind == ParticipantKind::Players ? rsPlayer.text() : rsDealer.text();
}

void ParticipantFrameBase::FillBaseStrings()
{
    const QStringList titles{rsForename, rsName, rsMail};
    sgSearchParam->setHorizontalHeaderLabels(titles);
    m_model->setHeaders(titles);
    bbnReset->setText(rsBtnReset);
    bbnReset->setToolTip(pasFormat(rsHintResetFields, {ParticipantWord()}));
}

QString ParticipantFrameBase::SearchText(int column) const
{
    const QTableWidgetItem* item = sgSearchParam->item(0, column);
    return item ? item->text() : QString();
}

void ParticipantFrameBase::SetSearchText(int column, const QString& text)
{
    sgSearchParam->item(0, column)->setText(text);
}

void ParticipantFrameBase::SetSearchTextSilently(int column, const QString& text)
{
    // Blocks every signal of the grid while the text is set, so itemChanged does not trigger
    // FindParticipant.
    const QSignalBlocker block(sgSearchParam);
    SetSearchText(column, text);
}

void ParticipantFrameBase::ClearSearchTexts()
{
    for (int c = 0; c < 3; ++c)
        SetSearchTextSilently(c, QString());
}

bool ParticipantFrameBase::HasSearchText() const
{
    return !SearchText(0).isEmpty() || !SearchText(1).isEmpty() || !SearchText(2).isEmpty();
}

void ParticipantFrameBase::ShowRows(const QList<ParticipantRow>& rows)
{
    m_model->setRows(rows);
    // The row of the remembered id among the new rows, or -1 when it is not listed, for example
    // because it is hidden.
    const int active = FActParticipant >= 0 ? m_model->rowOf(FActParticipant) : -1;
    if (active >= 0) {
        const QModelIndex index = m_model->index(active, 0);
        // Makes that row the current and only selected one, so FocusedRow and SelectedIds both
        // point at it.
        vtParticipant->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        vtParticipant->scrollTo(index);
    }
    // SelectionChanged runs even when no row was selected, so subclass buttons always follow the
    // new rows.
    AfterLoad(active >= 0);
    SelectionChanged();
}

void ParticipantFrameBase::RefreshDB()
{
    try {
        ShowRows(m_list->load(FOrder, HiddenIds()));
    } catch (const DbError& e) {
        // ShowRows is skipped on error, so the model and selection keep their previous rows while
        // the buttons below are still updated.
        MsgDialog(ParticipantWord(), pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
    const bool typed = HasSearchText();
    // Insert is offered only after a search; a plain reload disables it even when search text
    // remains.
    bbnNewParticipant->setEnabled(false);
    bbnReset->setEnabled(typed);
}

void ParticipantFrameBase::FindParticipant()
{
    // With all three fields empty nothing happens, and the buttons and rows stay as they are.
    if (!HasSearchText())
        return;
    // Both buttons are enabled before the query, so they stay enabled even if the query fails.
    bbnReset->setEnabled(true);
    bbnNewParticipant->setEnabled(true);
    try {
        ShowRows(m_list->find(SearchText(0), SearchText(1), SearchText(2), FOrder, HiddenIds()));
    } catch (const DbError& e) {
        MsgDialog(ParticipantWord(), pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
}

void ParticipantFrameBase::HeaderClick(int column)
{
    // Shifted by one to compare with ParticipantList's column constants. A click on any other
    // column, or on e-mail when EmailSorts is false, changes nothing.
    const int listColumn = column + 1;
    if (listColumn != ParticipantList::colForename && listColumn != ParticipantList::colName
        && !(listColumn == ParticipantList::colEmail && EmailSorts()))
        return;
    // Clicking the same column again flips the direction, and a different column starts ascending.
    // For example, PreNameAsc followed by a name click gives NameAsc, and another name click gives
    // NameDesc.
    FOrder = ParticipantList::toggledOrder(FOrder, listColumn, EmailSorts());
    // The whole table is reloaded, so a shown search result is replaced by the full list in the
    // new order.
    RefreshDB();
}

int ParticipantFrameBase::RowCount() const
{
    return m_model->rowCount();
}

int ParticipantFrameBase::IdAt(int row) const
{
    return m_model->idAt(row);
}

QList<int> ParticipantFrameBase::ListedIds() const
{
    QList<int> ids;
    for (const ParticipantRow& r : m_model->rows())
        ids << r.id;
    return ids;
}

QList<int> ParticipantFrameBase::SelectedIds() const
{
    QList<int> rows;
    for (const QModelIndex& i : vtParticipant->selectionModel()->selectedRows())
        rows << i.row();
    // selectedRows comes in the order of selection; sorting makes the ids follow the list. For
    // example, rows picked as 5 then 2 give the ids of rows 2 and 5.
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (int r : rows)
        ids << m_model->idAt(r);
    return ids;
}

int ParticipantFrameBase::FocusedRow() const
{
    const QModelIndex current = vtParticipant->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ParticipantFrameBase::SelectRows(const QList<int>& rows)
{
    QItemSelection selection;
    for (int r : rows)
        selection.select(m_model->index(r, 0), m_model->index(r, ParticipantModel::cCount - 1));
    vtParticipant->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The last given row becomes current without changing the selection just made.
    if (!rows.isEmpty())
        vtParticipant->selectionModel()->setCurrentIndex(m_model->index(rows.last(), 0), QItemSelectionModel::NoUpdate);
}

int ParticipantFrameBase::FollowingId() const
{
    const int row = FocusedRow();
    // For example, a focused row 3 of 5 gives the id of row 4, while the last row or no focus
    // gives -1.
    return row >= 0 && row + 1 < RowCount() ? IdAt(row + 1) : -1;
}

bool ParticipantFrameBase::InsertFromSearchFields()
{
    const QString word = ParticipantWord();
    // Only a Yes answer goes on. The prompt names only the forename and name, though the e-mail is
    // stored as well.
    if (MsgDialog(pasFormat(rsTitleNewItem, {word}),
                  pasFormat(rsInsertNewItem, {word, SearchText(0), SearchText(1)}), mtConfirmation,
                  {mbYes, mbNo}) != mrYes)
        return false;
    try {
        // The new id becomes FActParticipant, so the reload below focuses and selects the inserted
        // row when it is listed.
        FActParticipant = m_list->insert(SearchText(0), SearchText(1), SearchText(2));
    } catch (const DbError& e) {
        // On failure, FActParticipant keeps its old value and the list is not reloaded.
        MsgDialog(word, SaveFailureMessage(word, e.text()), mtError, {mbOK});
        return false;
    }
    // A full reload, so the search filter is dropped and Insert is disabled again.
    RefreshDB();
    vtParticipant->setFocus();
    return true;
}
