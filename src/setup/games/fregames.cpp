/*
 * A frame that lists games from GameList in a read-only table, with a one-row search grid of date,
 * name and series above it. RefreshDB shows every game, using MainID, SingleID and the current
 * order. FindGames shows only the matches once any search cell has text. Both go through ShowList,
 * which turns a DbError into a message. The game id sits under cIdRole on each row's first item.
 * Focus changes emit OnChangeId, and double clicks emit OnSelectId, both with the game id in
 * FSelectedID.
 */
#include "setup/games/fregames.h"

#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rscore.h"
#include "setup/games/gamelist.h"
#include "setup/games/gamestore.h"
#include "setup/widgets/optionaldatedelegate.h"
#include "core/imagelist.h"
#include "setup/games/rsgames.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Role under which Load stores the game id on the first visible item of each row.
constexpr int cIdRole = Qt::UserRole + 1;
// Visible list columns are the list row's texts without the id.
constexpr int cVisibleColumns = GameList::glCount - 1;

// Enter in a search cell moves to the next cell (from the last back to the first).
class SearchKeys : public QObject {
public:
    using QObject::QObject;
    // The filter is installed on the grid with the grid as its parent, so parent() gives the grid.
    // Returning true swallows the key. From column 2, (2 + 1) % 3 moves back to column 0.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* grid = qobject_cast<QTableWidget*>(parent());
            if (grid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched == grid) {
                grid->setCurrentCell(0, (grid->currentColumn() + 1) % grid->columnCount());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
}

TfreGames::TfreGames(QWidget* TheOwner) : TPoFrame(TheOwner), FOrder(GameList::csDefaultOrder)
{
    HelpKeyword = QStringLiteral("HTML/opengames.html");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    grpSearch = new QGroupBox(this);
    auto* searchLayout = new QHBoxLayout(grpSearch);
    sgSearchParam = new QTableWidget(1, 3, grpSearch);
    sgSearchParam->verticalHeader()->hide();
    sgSearchParam->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgSearchParam->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgSearchParam->setSelectionMode(QAbstractItemView::SingleSelection);
    sgSearchParam->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgSearchParam->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The date column gets a date editor in GameStore's format; the name and series columns use
    // the default editor.
    sgSearchParam->setItemDelegateForColumn(0, new OptionalDateDelegate(GameStore::csDateFormat, false, sgSearchParam));
    // Items are created up front, because SetSearchText writes to them without checking for null.
    for (int c = 0; c < 3; ++c)
        sgSearchParam->setItem(0, c, new QTableWidgetItem);
    // The height fits the header plus the single row, with 4 pixels to spare, so the scroll bars
    // never appear.
    sgSearchParam->setFixedHeight(sgSearchParam->horizontalHeader()->sizeHint().height()
                                  + sgSearchParam->verticalHeader()->defaultSectionSize() + 4);
    sgSearchParam->installEventFilter(new SearchKeys(sgSearchParam));
    searchLayout->addWidget(sgSearchParam, 1);
    bbnReset = new QPushButton(grpSearch);
    bbnReset->setIcon(ImageList::icon(Icon::ClearSearch));
    bbnReset->setEnabled(false);
    searchLayout->addWidget(bbnReset);
    layout->addWidget(grpSearch);

    m_model = new QStandardItemModel(0, cVisibleColumns, this);
    vtGames = new QTableView(this);
    vtGames->setModel(m_model);
    vtGames->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtGames->setSelectionMode(QAbstractItemView::SingleSelection);
    vtGames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtGames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vtGames->verticalHeader()->hide();
    vtGames->verticalHeader()->setDefaultSectionSize(20);
    vtGames->horizontalHeader()->setSectionsClickable(true);
    vtGames->horizontalHeader()->setHighlightSections(false);
    vtGames->horizontalHeader()->setStretchLastSection(true);
    vtGames->setAlternatingRowColors(true);
    layout->addWidget(vtGames, 1);

    // Every edit of a search cell reruns the search at once.
    connect(sgSearchParam, &QTableWidget::itemChanged, this, [this] { FindGames(); });
    connect(bbnReset, &QPushButton::clicked, this, &TfreGames::bbnResetClick);
    connect(vtGames->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfreGames::HeaderClick);
    connect(vtGames->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // Reloading the list drops the focus: that is no new game.
        if (!current.isValid())
            return;
        GameSelect();
        DoChangeID(this, FSelectedID);
    });
    connect(vtGames, &QTableView::doubleClicked, this, &TfreGames::vtGamesDblClick);

    LocalizeFrame();
}

void TfreGames::LocalizeFrame()
{
    FillResStrings();
}

void TfreGames::FillResStrings()
{
    grpSearch->setTitle(rsBtnFind);
    sgSearchParam->setHorizontalHeaderLabels({rsYYYYMMDD, rsGameName, rsSeries});
    bbnReset->setText(rsBtnReset);
    bbnReset->setToolTip(pasFormat(rsHintResetFields, {rsGame.text()}));
    m_model->setHorizontalHeaderLabels(
        {rsDate, rsGameName, rsSeries, rsBuyInPrice, rsBuyInChips, rsAddOnPrice, rsAddOnChips});
    const QFontMetrics fm(vtGames->horizontalHeader()->font());
    // Twice the header margin plus 16 pixels of room, added to the text width of each column.
    const int margin = 2 * vtGames->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, vtGames) + 16;
    // The date column is sized to a sample of the date's width.
    vtGames->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("4444-44-44")) + margin);
    vtGames->setColumnWidth(1, 200);
    vtGames->setColumnWidth(2, 170);
    // Numeric columns are as wide as their caption, so the header text stays fully visible.
    for (int c = 3; c < cVisibleColumns; ++c)
        vtGames->setColumnWidth(c, fm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + margin);
}

QString TfreGames::SearchText(int column) const
{
    const QTableWidgetItem* item = sgSearchParam->item(0, column);
    return item ? item->text() : QString();
}

void TfreGames::SetSearchText(int column, const QString& text)
{
    sgSearchParam->item(0, column)->setText(text);
}

bool TfreGames::HasSearchText() const
{
    return !SearchText(0).isEmpty() || !SearchText(1).isEmpty() || !SearchText(2).isEmpty();
}

void TfreGames::UpdateResetButton()
{
    bbnReset->setEnabled(HasSearchText());
}

void TfreGames::RefreshDB()
{
    // Rebuilds the unfiltered list in the current order. The reset button is then enabled only if
    // a search cell still holds text.
    ShowList([this](GameList& list) { return list.all(MainID, SingleID, FOrder); });
    UpdateResetButton();
}

void TfreGames::FindGames()
{
    // With every search cell empty, the list stays as last shown until Reset or RefreshDB reloads
    // it.
    if (!HasSearchText())
        return;
    bbnReset->setEnabled(true);
    ShowList([this](GameList& list) { return list.find(SearchText(0), SearchText(1), SearchText(2), FOrder); });
}

// A fresh GameList is made per call. If the query throws, Load is never reached, so the table
// keeps its old rows.
void TfreGames::ShowList(const std::function<QList<QStringList>(GameList&)>& query)
{
    try {
        GameList list(dmBrelvantix->db());
        Load(query(list));
    } catch (const DbError& e) {
        MsgDialog(rsFrmSelectGame, pasFormat(rsErrorLoading, {e.text()}), mtError, {mbOK});
    }
}

void TfreGames::Load(const QList<QStringList>& rows)
{
    // Clearing the rows drops the current index; the currentRowChanged handler ignores that.
    m_model->removeRows(0, m_model->rowCount());
    for (const QStringList& r : rows) {
        QList<QStandardItem*> items;
        // List column 0 holds the id and is not shown, so visible column c shows list column c +
        // 1.
        for (int c = 1; c < GameList::glCount; ++c) {
            auto* item = new QStandardItem(r.value(c));
            // Every column from the buy-in price on is right-aligned.
            if (c >= GameList::glBuyInPrice)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        items.first()->setData(r.value(GameList::glId).toInt(), cIdRole);
        m_model->appendRow(items);
    }
}

int TfreGames::GameIdAt(int row) const
{
    const QStandardItem* item = m_model->item(row, 0);
    // Returns -1 for a row that does not exist.
    return item ? item->data(cIdRole).toInt() : -1;
}

int TfreGames::RowCount() const
{
    return m_model->rowCount();
}

void TfreGames::PlaceSearchBelowList()
{
    // The search box is moved to the end of the vertical layout, below the list.
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->removeWidget(grpSearch);
    box->addWidget(grpSearch);
}

QList<int> TfreGames::SelectedIds() const
{
    QList<int> rows;
    for (const QModelIndex& index : vtGames->selectionModel()->selectedRows())
        rows << index.row();
    // Ids come back in display order, whatever order the rows were selected in.
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (int row : rows)
        ids << GameIdAt(row);
    return ids;
}

void TfreGames::FocusRow(int row)
{
    vtGames->setCurrentIndex(m_model->index(row, 0));
}

void TfreGames::GameSelect()
{
    const QModelIndex current = vtGames->currentIndex();
    // Without a current row, the id chosen last is kept.
    if (current.isValid())
        FSelectedID = GameIdAt(current.row());
}

void TfreGames::HeaderClick(int column)
{
    // A header section maps to list column section + 1. Only the date, name and series columns
    // sort, and a click on any other column is ignored.
    const int listColumn = column + 1;
    if (listColumn != GameList::glDate && listColumn != GameList::glName && listColumn != GameList::glSeries)
        return;
    FOrder = GameList::toggledOrder(FOrder, listColumn);
    RefreshDB();
}

void TfreGames::bbnResetClick()
{
    // Blocks itemChanged so that clearing the cells does not start FindGames. RefreshDB then
    // reloads every game and disables the button.
    const QSignalBlocker block(sgSearchParam);
    for (int c = 0; c < 3; ++c)
        SetSearchText(c, QString());
    RefreshDB();
}

void TfreGames::vtGamesDblClick()
{
    // The double-clicked row is already current, so GameSelect reads its id before the signal goes
    // out.
    GameSelect();
    DoSelectID(this, FSelectedID);
}

void TfreGames::DoSelectID(QObject* Sender, int id)
{
    Q_EMIT OnSelectId(Sender, id);
}

void TfreGames::DoChangeID(QObject* Sender, int id)
{
    Q_EMIT OnChangeId(Sender, id);
}
