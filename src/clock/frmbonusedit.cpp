/*
 * Shows the entrants of one game in a sortable table and lets only the bonus column be edited,
 * storing it through BonusPoints::Save. SetID loads the rows with PlayerOutList::ReadRows. Edits
 * set m_modified only outside Load, which raises m_loading while it fills the table. Save gathers
 * an id and bonus text for each row and, when a number is refused, moves to that cell. Enter is
 * caught both on the table and inside the cell editor, so it commits and steps to the next row
 * instead of pressing a button.
 */
#include "frmbonusedit.h"

#include "clock/bonuspoints.h"
#include "clock/playeroutlist.h"
#include "clock/rsseatwindows.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

// The pointer to the open dialog; the destructor clears it only while it still points at that
// instance.
TfrmBonusEdit* frmBonusEdit = nullptr;

namespace {
// Sorts numbers as numbers, empty cells first.
class ListItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override
    {
        // Two numeric texts compare by value, so "10" follows "9"; a number against a text falls
        // through to the rules below.
        bool a = false, b = false;
        const int x = text().toInt(&a), y = other.text().toInt(&b);
        if (a && b)
            return x < y;
        // In ascending order an empty cell sorts before any non-empty one; for example, entrants
        // without a place come first.
        if (text().isEmpty() != other.text().isEmpty())
            return text().isEmpty();
        return QString::localeAwareCompare(text(), other.text()) < 0;
    }
};

// The bonus cell's editor: at most four digits, centred.
class BonusDelegate : public QStyledItemDelegate {
public:
    // keyFilter is the dialog: each bonus editor gets it as an event filter, so Enter inside the
    // editor is handled there.
    BonusDelegate(QObject* parent, QObject* keyFilter) : QStyledItemDelegate(parent), m_filter(keyFilter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setAlignment(Qt::AlignCenter);
        // The pattern allows an empty text, which clears a bonus, and at most four ASCII digits;
        // anything else is refused while typing.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
        e->installEventFilter(m_filter);
        return e;
    }

private:
    QObject* m_filter;
};
}

TfrmBonusEdit::TfrmBonusEdit(QWidget* owner) : TPoForm(owner)
{
    HelpKeyword = QStringLiteral("HTML/bonusedit.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(720, 450);
    resize(720, 450);

    // Eight columns in the order of FillResStrings' headers: number, table, seat, forename, name,
    // place, the hidden id and the bonus.
    sgBonusPoints = new QTableWidget(0, 8, this);
    sgBonusPoints->verticalHeader()->hide();
    sgBonusPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    sgBonusPoints->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing in the bonus cell start an edit at once.
    sgBonusPoints->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    sgBonusPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 holds the running number and stays 40 px wide; the other columns share the rest.
    sgBonusPoints->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    sgBonusPoints->setColumnWidth(0, 40);
    sgBonusPoints->setColumnHidden(kIdColumn, true);
    sgBonusPoints->setItemDelegateForColumn(kBonusColumn, new BonusDelegate(sgBonusPoints, this));
    connect(sgBonusPoints->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A second click on the column sorted ascending reverses it; any other click sorts
        // ascending.
        const auto order = sgBonusPoints->horizontalHeader()->sortIndicatorSection() == column &&
                                   sgBonusPoints->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                               ? Qt::DescendingOrder
                               : Qt::AscendingOrder;
        // Sorting is done here by hand, because automatic sorting is left off (Load switches it
        // off).
        sgBonusPoints->sortItems(column, order);
        sgBonusPoints->horizontalHeader()->setSortIndicator(column, order);
        // Column 0 is renumbered after each sort, so it counts rows as they are shown, not in load
        // order.
        for (int r = 0; r < sgBonusPoints->rowCount(); ++r)
            sgBonusPoints->item(r, 0)->setText(QString::number(r + 1));
    });
    // The cursor stays in the bonus column.
    connect(sgBonusPoints, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // A click or arrow key that lands in another column is moved to the bonus cell of the same
        // row; row −1 means no current cell and is left alone.
        if (row >= 0 && column != kBonusColumn)
            sgBonusPoints->setCurrentCell(row, kBonusColumn);
    });
    connect(sgBonusPoints, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only edits of the bonus column count, and only outside Load, so filling the table never
        // marks it as changed.
        if (!m_loading && item->column() == kBonusColumn)
            m_modified = true;
    });

    bvlPlayers = new QFrame(this);
    bvlPlayers->setFrameShape(QFrame::HLine);
    bbnSave = new QPushButton(this);
    bbnSave->setIcon(ImageList::icon(Icon::Ok));
    bbnCancel = new QPushButton(this);
    // Enter belongs to the list (next row), never to a default button.
    bbnSave->setAutoDefault(false);
    bbnCancel->setAutoDefault(false);
    // The dialog filters the table's keys, so it sees Enter before the table acts on it.
    sgBonusPoints->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbnSave);
    buttons->addWidget(bbnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(sgBonusPoints, 1);
    main->addWidget(bvlPlayers);
    main->addLayout(buttons);

    connect(bbnSave, &QPushButton::clicked, this, [this] {
        // Save returns true without writing when nothing changed, so OK then simply closes the
        // dialog.
        if (Save())
            done(QDialog::Accepted);
    });
    connect(bbnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    LocalizeForm();
}

TfrmBonusEdit::~TfrmBonusEdit()
{
    if (frmBonusEdit == this)
        frmBonusEdit = nullptr;
}

void TfrmBonusEdit::LocalizeForm()
{
    FillResStrings();
}

void TfrmBonusEdit::FillResStrings()
{
    setWindowTitle(rsFrmBonusEdit);
    sgBonusPoints->setHorizontalHeaderLabels(
        {rsNumber, rsTable, rsSeat, rsForename, rsName, rsPlace, QStringLiteral("ID"), rsBonusPoints});
    bbnSave->setText(rsBtnOK);
    bbnCancel->setText(rsBtnCancel);
}

void TfrmBonusEdit::SetID(int ID)
{
    // A zero or negative id keeps the previous game and leaves the table untouched.
    if (ID <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    Load();
}

void TfrmBonusEdit::Load()
{
    m_loading = true;
    sgBonusPoints->setSortingEnabled(false);
    sgBonusPoints->setRowCount(0);
    QList<PlayerOutRow> rows;
    bool failed = false;
    // A database error leaves rows empty, so the table is cleared; the message follows once
    // loading has finished.
    try {
        rows = PlayerOutList::ReadRows(dmBrelvantix->db(), FID_Game);
    } catch (const DbError&) {
        failed = true;
    }
    sgBonusPoints->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const PlayerOutRow& r = rows[i];
        // Row i is numbered i + 1. An unseated entrant shows an empty table and seat, and a place
        // below 0 or a NULL bonus shows as an empty cell.
        const QString texts[8] = {QString::number(i + 1),
                                  r.seated() ? QString::number(r.table) : QString(),
                                  r.seated() ? QString::number(r.seat) : QString(),
                                  r.preName,
                                  r.name,
                                  r.place >= 0 ? QString::number(r.place) : QString(),
                                  QString::number(r.id),
                                  r.bonus.isNull() ? QString() : r.bonus.toString()};
        for (int c = 0; c < 8; ++c) {
            auto* item = new ListItem(texts[c]);
            // Cells other than the bonus are only enabled, not selectable or editable.
            if (c != kBonusColumn)
                item->setFlags(Qt::ItemIsEnabled);
            if (c <= 2 || c == 5 || c == kBonusColumn)
                item->setTextAlignment(Qt::AlignCenter);
            sgBonusPoints->setItem(i, c, item);
        }
    }
    // Editing starts at the bonus of the first row.
    if (!rows.isEmpty())
        sgBonusPoints->setCurrentCell(0, kBonusColumn);
    // Cleared after filling, so a freshly loaded table needs no save.
    m_modified = false;
    m_loading = false;
    if (failed)
        MsgDialog(QString(), pasFormat(rsErrorLoading, {rsPlayers.text()}), mtError, {mbOK});
}

bool TfrmBonusEdit::Save()
{
    if (!m_modified)
        return true;
    QList<BonusEntry> entries;
    // Ids are read from the hidden column of each row as shown, so the list follows the current
    // sort order, and result.row refers to that same order.
    for (int r = 0; r < sgBonusPoints->rowCount(); ++r)
        entries.append({sgBonusPoints->item(r, kIdColumn)->text().toInt(), sgBonusPoints->item(r, kBonusColumn)->text()});
    const BonusSaveResult result = BonusPoints::Save(dmBrelvantix->db(), FID_Game, entries);
    if (result.ok()) {
        m_modified = false;
        return true;
    }
    QString reason = result.detail;
    if (result.status == BonusSaveResult::NotNumber) {
        // The row is shown to the user counted from 1, while result.row counts table rows from 0.
        reason = pasFormat(rsMsgBonusNotNumber, {result.row + 1, result.detail});
        // The cursor goes to the refused cell so it can be corrected at once.
        sgBonusPoints->setCurrentCell(result.row, kBonusColumn);
    }
    MsgDialog(QString(), SaveFailureMessage(rsBonusPoints, reason), mtError, {mbOK});
    return false;
}

void TfrmBonusEdit::MoveToNextRow()
{
    const int rows = sgBonusPoints->rowCount();
    if (rows == 0)
        return;
    // Wraps around: from the last of 5 rows (4) the next is (4 + 1) % 5 = 0; with no current row
    // (−1) it is 0.
    const int next = (sgBonusPoints->currentRow() + 1) % rows;
    sgBonusPoints->setCurrentCell(next, kBonusColumn);
}

bool TfrmBonusEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the table itself, outside an edit, only moves on.
        if (watched == sgBonusPoints && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            MoveToNextRow();
            return true;
        }
        // For an open bonus editor, its text is written into the current cell here; that fires
        // itemChanged and so marks the dialog as modified. Focus then returns to the table.
        if (auto* editor = qobject_cast<QLineEdit*>(watched);
            editor && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The text goes into the cell, the key goes no further, the cursor moves on.
            if (QTableWidgetItem* item = sgBonusPoints->currentItem())
                item->setText(editor->text());
            sgBonusPoints->setFocus();
            MoveToNextRow();
            return true;
        }
    }
    return TPoForm::eventFilter(watched, event);
}
