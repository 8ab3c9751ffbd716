/*
 * Runs the drop-out dialog of one game: a seven-column grid of the game's players beside buttons
 * that knock a player out by table and seat or by the selected row, undo the last knock-out, and
 * open table balancing and bonus points. SetID binds the TPlayers and the PlayerOutList to the
 * game and reads the rows. Each action asks the list for its change and redraws only the row index
 * it returns; a negative index means nothing changed, and only a failed store is reported. After
 * the balance or bonus dialog closes, the list is read again and the director's chosen sort is
 * applied again.
 */
#include "frmseatopen.h"

#include "clock/frmbonusedit.h"
#include "clock/frmtablebalance.h"
#include "clock/rsseatwindows.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmSeatOpen* frmSeatOpen = nullptr;

namespace {
// The id column stays hidden; it keeps each row's player id in the grid.
constexpr int kColumns = 7; // Nr., Tisch, Sitz, Vorname, Nachname, Platz, id (hidden)
constexpr int kIdColumn = 6;
}

TfrmSeatOpen::TfrmSeatOpen(QWidget* owner) : TPoForm(owner)
{
    HelpKeyword = QStringLiteral("HTML/seatopen.html");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(752, 550);
    resize(752, 550);

    // The list holds a reference to *Players, so Players is created first; as members they are
    // destroyed in the opposite order, so the list goes before the players it uses.
    Players = std::make_unique<TPlayers>(dmBrelvantix->db());
    m_list = std::make_unique<PlayerOutList>(dmBrelvantix->db(), *Players);

    sgPlayersGame = new QTableWidget(0, kColumns, this);
    sgPlayersGame->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPlayersGame->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgPlayersGame->setSelectionMode(QAbstractItemView::SingleSelection);
    sgPlayersGame->verticalHeader()->hide();
    sgPlayersGame->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgPlayersGame->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    sgPlayersGame->setColumnWidth(0, 30);
    sgPlayersGame->setColumnHidden(kIdColumn, true);
    connect(sgPlayersGame->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Only the columns from table to place sort; the number and id columns ignore clicks.
        if (column < PlayerOutList::ColTable || column > PlayerOutList::ColPlace)
            return;
        // Clicking the sorted column again flips the direction, and a new column starts ascending:
        // table, table, seat gives ascending, descending, ascending.
        m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
        m_sortColumn = column;
        m_list->SortBy(column, m_sortAscending);
        ShowRows();
    });
    connect(sgPlayersGame, &QTableWidget::cellDoubleClicked, this, [this] { bbnSeatOpenSelectClick(); });

    grpPlayersOut = new QGroupBox(this);
    grpPlayersInput = new QGroupBox(grpPlayersOut);
    lblTable = new QLabel(grpPlayersInput);
    edtTable = new QSpinBox(grpPlayersInput);
    // The upper limit is raised per game in SetID; seat 0 is allowed here, table 0 is not.
    edtTable->setRange(1, 10);
    edtTable->setValue(1);
    lblSeat = new QLabel(grpPlayersInput);
    edtSeat = new QSpinBox(grpPlayersInput);
    edtSeat->setRange(0, 13);
    edtSeat->setValue(1);
    bbnSeatOpenInput = new QPushButton(grpPlayersInput);
    auto* inputLayout = new QGridLayout(grpPlayersInput);
    // Each field is named by its label for assistive technology.
    lblTable->setBuddy(edtTable);
    lblSeat->setBuddy(edtSeat);
    inputLayout->addWidget(lblTable, 0, 0);
    inputLayout->addWidget(edtTable, 0, 1);
    inputLayout->addWidget(lblSeat, 1, 0);
    inputLayout->addWidget(edtSeat, 1, 1);
    inputLayout->addWidget(bbnSeatOpenInput, 2, 0, 1, 2);

    grpPlayersSelect = new QGroupBox(grpPlayersOut);
    bbnSeatOpenSelect = new QPushButton(grpPlayersSelect);
    (new QVBoxLayout(grpPlayersSelect))->addWidget(bbnSeatOpenSelect);
    bbnSeatUndo = new QPushButton(grpPlayersOut);
    auto* outLayout = new QVBoxLayout(grpPlayersOut);
    outLayout->addWidget(grpPlayersInput);
    outLayout->addWidget(grpPlayersSelect);
    outLayout->addWidget(bbnSeatUndo);

    grpTable = new QGroupBox(this);
    bbnTableBalance = new QPushButton(grpTable);
    (new QVBoxLayout(grpTable))->addWidget(bbnTableBalance);
    grpBonusPoints = new QGroupBox(this);
    bbnBonusEdit = new QPushButton(grpBonusPoints);
    (new QVBoxLayout(grpBonusPoints))->addWidget(bbnBonusEdit);
    bbnOK = new QPushButton(this);
    bbnOK->setIcon(ImageList::icon(Icon::Ok));
    bbnOK->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(grpPlayersOut);
    side->addWidget(grpTable);
    side->addWidget(grpBonusPoints);
    side->addStretch();
    side->addWidget(bbnOK);
    auto* main = new QHBoxLayout(this);
    main->addWidget(sgPlayersGame, 1);
    main->addLayout(side);

    connect(bbnSeatOpenInput, &QPushButton::clicked, this, &TfrmSeatOpen::bbnSeatOpenInputClick);
    connect(bbnSeatOpenSelect, &QPushButton::clicked, this, &TfrmSeatOpen::bbnSeatOpenSelectClick);
    connect(bbnSeatUndo, &QPushButton::clicked, this, &TfrmSeatOpen::bbnSeatUndoClick);
    connect(bbnTableBalance, &QPushButton::clicked, this, &TfrmSeatOpen::bbnTableBalanceClick);
    connect(bbnBonusEdit, &QPushButton::clicked, this, &TfrmSeatOpen::bbnBonusEditClick);
    connect(bbnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    // Both dialogs are shared globals: an existing instance is reused and only a missing one is
    // created, with this window as its parent.
    if (!frmTableBalance)
        frmTableBalance = new TfrmTableBalance(this);
    if (!frmBonusEdit)
        frmBonusEdit = new TfrmBonusEdit(this);
    LocalizeForm();
}

TfrmSeatOpen::~TfrmSeatOpen()
{
    // The global is cleared only when it points to this instance.
    if (frmSeatOpen == this)
        frmSeatOpen = nullptr;
}

void TfrmSeatOpen::LocalizeForm()
{
    FillResStrings();
}

void TfrmSeatOpen::FillResStrings()
{
    setWindowTitle(rsFrmSeatOpen);
    sgPlayersGame->setHorizontalHeaderLabels(
        {rsNumber, rsTable, rsSeat, rsForename, rsName, rsPlace, QStringLiteral("ID")});
    grpPlayersOut->setTitle(rsGrpPlayerOut);
    grpPlayersInput->setTitle(rsGrpEditInput);
    lblTable->setText(rsTable.text() + QLatin1Char(':'));
    lblSeat->setText(rsSeat.text() + QLatin1Char(':'));
    bbnSeatOpenInput->setText(rsBtnSeatOpen);
    bbnSeatOpenInput->setToolTip(rsHintPlayerSeatOpenNumber);
    grpPlayersSelect->setTitle(rsGrpSelectInput);
    bbnSeatOpenSelect->setText(rsBtnSeatOpen);
    bbnSeatOpenSelect->setToolTip(rsHintPlayerSeatOpen);
    bbnSeatUndo->setText(rsBtnUndo);
    bbnSeatUndo->setToolTip(rsHintUndoPlace);
    grpTable->setTitle(rsGrpTableBalance);
    bbnTableBalance->setText(rsBtnBalance);
    bbnTableBalance->setToolTip(rsHintPlacePlayers);
    grpBonusPoints->setTitle(rsGrpBonusPoints);
    bbnBonusEdit->setText(rsBtnEdit);
    bbnBonusEdit->setToolTip(rsHintEditBonusPoints);
    bbnOK->setText(rsBtnOK);
}

void TfrmSeatOpen::SetID(int ID)
{
    if (ID <= 0) {
        // The dialog keeps its previous game when the id is refused.
        MsgDialog(QString(), rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    // A seating that cannot be read leaves the players bound to this game with
    // no seating; the list says what could be read, and one message says the rest.
    bool seatingRead = true;
    try {
        // A failure here is not fatal: the rows are still read below.
        Players->SetID(ID);
    } catch (const DbError&) {
        seatingRead = false;
    }
    // Tables beyond ten are reached too: the spin goes up to the game's table count.
    edtTable->setMaximum(std::max(10, Players->seats().Tables()));
    // A new game starts in the list's own order, not in the previous game's sort.
    m_sortColumn = -1;
    // The seating message appears only when the rows were read; when they were not, LoadRows has
    // already shown its own message, so the director sees one message at most.
    if (LoadRows() && !seatingRead)
        MsgDialog(QString(), pasFormat(rsErrorLoading, {rsTbsSeats.text()}), mtError, {mbOK});
}

void TfrmSeatOpen::Load()
{
    LoadRows();
}

bool TfrmSeatOpen::LoadRows()
{
    try {
        m_list->Load();
    } catch (const DbError&) {
        // The grid is redrawn from whatever the list holds, so it never shows rows left over from
        // before.
        ShowRows();
        MsgDialog(QString(), pasFormat(rsErrorLoading, {rsPlayers.text()}), mtError, {mbOK});
        return false;
    }
    // A reload keeps the sort the director chose by header click.
    if (m_sortColumn >= 0)
        m_list->SortBy(m_sortColumn, m_sortAscending);
    ShowRows();
    return true;
}

void TfrmSeatOpen::ShowRows()
{
    const int n = m_list->rows().size();
    // clearContents deletes every item, so ShowRow creates each cell anew; painting is held off
    // until the whole grid is filled.
    sgPlayersGame->setUpdatesEnabled(false);
    sgPlayersGame->clearContents();
    sgPlayersGame->setRowCount(n);
    for (int i = 0; i < n; ++i)
        ShowRow(i);
    sgPlayersGame->setUpdatesEnabled(true);
}

void TfrmSeatOpen::ShowRow(int i)
{
    const PlayerOutRow& r = m_list->rows().at(i);
    // The number column is the row's current position counted from 1, not a stored value; table
    // and seat are blank for a player without a seat, and place is blank while it is negative.
    const QString texts[kColumns] = {QString::number(i + 1),
                                     r.seated() ? QString::number(r.table) : QString(),
                                     r.seated() ? QString::number(r.seat) : QString(),
                                     r.preName,
                                     r.name,
                                     r.place >= 0 ? QString::number(r.place) : QString(),
                                     QString::number(r.id)};
    for (int c = 0; c < kColumns; ++c) {
        QTableWidgetItem* item = sgPlayersGame->item(i, c);
        if (!item) {
            item = new QTableWidgetItem;
            // Number, table, seat and place are centred; the name columns keep the default
            // alignment.
            if (c <= 2 || c == 5)
                item->setTextAlignment(Qt::AlignCenter);
            sgPlayersGame->setItem(i, c, item);
        }
        // When called on its own after a knock-out or an undo, ShowRow reuses the existing items
        // and only replaces their texts.
        item->setText(texts[c]);
    }
}

void TfrmSeatOpen::ReportKnockOut(int row)
{
    // A non-negative result is the index of the changed row, and only that row is redrawn.
    if (row >= 0) {
        ShowRow(row);
        return;
    }
    // Invalid input is ignored quietly; a place that could not be stored is said.
    const KnockOutResult& r = m_list->lastResult();
    if (r.status == KnockOutStatus::SaveFailed)
        MsgDialog(QString(), SaveFailureMessage(rsPlace, r.error), mtError, {mbOK});
}

void TfrmSeatOpen::bbnSeatOpenInputClick()
{
    // A spin box with empty text gives no knock-out; without a game, nothing happens.
    if (FID_Game <= 0 || edtTable->text().isEmpty() || edtSeat->text().isEmpty())
        return;
    ReportKnockOut(m_list->KnockOutAt(edtTable->value(), edtSeat->value()));
}

void TfrmSeatOpen::bbnSeatOpenSelectClick()
{
    if (FID_Game <= 0)
        return;
    // With no row selected, currentRow is -1, and that value is passed on as it is.
    ReportKnockOut(m_list->KnockOutRow(sgPlayersGame->currentRow()));
}

void TfrmSeatOpen::bbnSeatUndoClick()
{
    if (FID_Game <= 0)
        return;
    // Follows the same pattern as ReportKnockOut: a row index when the undo was stored, otherwise
    // the reason is read from lastUndo.
    const int row = m_list->Undo();
    if (row >= 0) {
        ShowRow(row);
        return;
    }
    const UndoResult& r = m_list->lastUndo();
    if (r.status == UndoStatus::SaveFailed)
        MsgDialog(QString(), SaveFailureMessage(rsPlace, r.error), mtError, {mbOK});
}

void TfrmSeatOpen::bbnTableBalanceClick()
{
    if (FID_Game <= 0)
        return;
    // The dialog is shown modally for the same game, and the list is read again whatever its
    // result, because seats may have moved.
    frmTableBalance->SetID(FID_Game);
    frmTableBalance->exec();
    Load();
}

void TfrmSeatOpen::bbnBonusEditClick()
{
    if (FID_Game <= 0)
        return;
    // Bonus points are edited modally for this game, and the list is read again afterwards in the
    // same way.
    frmBonusEdit->SetID(FID_Game);
    frmBonusEdit->exec();
    Load();
}

void TfrmSeatOpen::reject()
{
    done(QDialog::Accepted);
}
