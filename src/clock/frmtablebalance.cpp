/*
 * The table-rebalancing dialog. Each action the user takes (a drop, breaking up a table, undo,
 * adding or removing a seat row) goes through Run, which catches a DbError, always reloads the
 * seating through LoadDistribution and returns the resulting status. Successful moves are recorded
 * in the BalanceLog m_log, and ShowMoves redraws the moves table from it. The grid's column is the
 * table and its row is the seat plus one, so every call into TSeats subtracts one from y().
 * Showing the dialog clears the log, and rejecting it ends as Accepted.
 */
#include "frmtablebalance.h"

#include "clock/rsseatwindows.h"
#include "clock/seatgrid.h"
#include "core/dmbrelvantix.h"
#include "core/failuremessage.h"
#include "core/familyname.h"
#include "core/imagelist.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/rscore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmTableBalance* frmTableBalance = nullptr;

TfrmTableBalance::TfrmTableBalance(QWidget* owner) : TIniForm(owner)
{
    HelpKeyword = QStringLiteral("HTML/tablebalance.html");
    // The dialog keeps a title bar but has no close or minimise buttons of its own, and it stays
    // above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(650, 450);
    resize(650, 600);
    // By default this is the width of the primary screen's available area, or 0 when there is no
    // screen. LoadDistribution uses it to size the window.
    ScreenWidth = [] {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry().width() : 0;
    };
    SeatsDistrib = std::make_unique<TSeats>(dmBrelvantix->db());

    sgDistribution = new SeatGrid(this);
    sgDistribution->FillWidth(80);
    // A drop is allowed only when TSeats accepts the same move that Drop will make, with the grid
    // rows converted to seat indexes.
    sgDistribution->CanDrop = [this](QPoint from, QPoint to) {
        return ok(SeatsDistrib->CanMove(from.x(), from.y() - 1, to.x(), to.y() - 1, true));
    };
    sgDistribution->Dropped = [this](QPoint from, QPoint to) { Drop(from, to); };

    grpMoves = new QGroupBox(this);
    sgMoves = new QTableWidget(0, 3, grpMoves);
    sgMoves->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgMoves->setSelectionMode(QAbstractItemView::NoSelection);
    sgMoves->verticalHeader()->hide();
    sgMoves->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgMoves->setColumnWidth(1, 60);
    sgMoves->setColumnWidth(2, 60);
    bbnUndo = new QPushButton(grpMoves);
    auto* movesLayout = new QVBoxLayout(grpMoves);
    movesLayout->addWidget(sgMoves, 1);
    movesLayout->addWidget(bbnUndo);

    grpTableClose = new QGroupBox(this);
    lblTableNr = new QLabel(grpTableClose);
    edtTableNr = new QSpinBox(grpTableClose);
    // The range stays 1..1 until LoadDistribution sets the maximum to the number of tables.
    edtTableNr->setRange(1, 1);
    bbnTableClose = new QPushButton(grpTableClose);
    auto* closeLayout = new QGridLayout(grpTableClose);
    closeLayout->addWidget(lblTableNr, 0, 0);
    closeLayout->addWidget(edtTableNr, 0, 1);
    closeLayout->addWidget(bbnTableClose, 1, 0, 1, 2);

    grpMaxSeats = new QGroupBox(this);
    bbnDecRow = new QPushButton(grpMaxSeats);
    bbnDecRow->setIcon(ImageList::icon(Icon::Delete));
    bbnIncRow = new QPushButton(grpMaxSeats);
    bbnIncRow->setIcon(ImageList::icon(Icon::Insert));
    auto* rowLayout = new QHBoxLayout(grpMaxSeats);
    rowLayout->addWidget(bbnDecRow);
    rowLayout->addWidget(bbnIncRow);

    bbnOK = new QPushButton(this);
    bbnOK->setIcon(ImageList::icon(Icon::Ok));
    // With autoDefault off, pressing Enter in the table-number box does not trigger any of these
    // buttons.
    for (QPushButton* b : {bbnUndo, bbnTableClose, bbnDecRow, bbnIncRow, bbnOK})
        b->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(grpMoves, 1);
    side->addWidget(grpTableClose);
    side->addWidget(grpMaxSeats);
    side->addWidget(bbnOK);
    auto* sideBox = new QWidget(this);
    sideBox->setLayout(side);
    sideBox->setFixedWidth(330);
    auto* main = new QHBoxLayout(this);
    main->addWidget(sgDistribution, 1);
    main->addWidget(sideBox);

    connect(bbnUndo, &QPushButton::clicked, this, &TfrmTableBalance::bbnUndoClick);
    connect(bbnTableClose, &QPushButton::clicked, this, &TfrmTableBalance::bbnTableCloseClick);
    connect(bbnIncRow, &QPushButton::clicked, this, &TfrmTableBalance::bbnIncRowClick);
    connect(bbnDecRow, &QPushButton::clicked, this, &TfrmTableBalance::bbnDecRowClick);
    connect(bbnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    LocalizeForm();
}

TfrmTableBalance::~TfrmTableBalance()
{
    if (frmTableBalance == this)
        frmTableBalance = nullptr;
}

void TfrmTableBalance::LocalizeForm()
{
    FillResStrings();
}

void TfrmTableBalance::FillResStrings()
{
    setWindowTitle(rsFrmTableBalance);
    grpMoves->setTitle(rsGrpMoves);
    sgMoves->setHorizontalHeaderLabels({rsName, rsTable, rsSeat});
    bbnUndo->setText(rsBtnUndo);
    bbnUndo->setToolTip(rsHintUndo);
    grpTableClose->setTitle(rsGrpTableClose);
    grpTableClose->setToolTip(rsHintTableClose);
    lblTableNr->setText(rsLblTableNr);
    bbnTableClose->setText(rsBtnCloseTable);
    bbnTableClose->setToolTip(rsHintTableClose);
    grpMaxSeats->setTitle(rsGrpSeatsTable);
    bbnDecRow->setToolTip(rsHintDeleteSeat);
    bbnIncRow->setToolTip(rsHintAddSeat);
    // Both show a sign only: they are named by what they do.
    bbnDecRow->setAccessibleName(bbnDecRow->toolTip());
    bbnIncRow->setAccessibleName(bbnIncRow->toolTip());
    bbnOK->setText(rsBtnOK);
    // Called again when the language changes, so the grid is rebuilt only once a game has been
    // set.
    if (FID_Game > 0)
        LoadDistribution();
}

void TfrmTableBalance::SetID(int ID)
{
    // A refused id leaves FID_Game and the loaded seating as they were.
    if (ID <= 0) {
        MsgDialog(QString(), rsErrorIDnotNull, mtError, {mbOK});
        return;
    }
    FID_Game = ID;
    LoadDistribution();
}

void TfrmTableBalance::LoadDistribution()
{
    try {
        SeatsDistrib->SetID(FID_Game);
        iNameLength = FamilyName::LengthSetting();
        m_layout.Build(*SeatsDistrib, iNameLength);
    } catch (const DbError&) {
        MsgDialog(QString(), pasFormat(rsErrorLoading, {rsTbsSeats.text()}), mtError, {mbOK});
    }
    // Clamped to at least 1 so that the spin box always has a valid range even with no tables. The
    // default choice is the highest table number: with 7 tables, the maximum is 7 and the value is
    // 7.
    const int tables = std::max(1, SeatsDistrib->Tables());
    edtTableNr->setMaximum(tables);
    edtTableNr->setValue(tables);
    sgDistribution->Show(m_layout);
    // The window width follows the number of grid columns, limited by ScreenWidth(); only the
    // width changes.
    resize(SeatGridLayout::balanceWindowWidth(m_layout.columnCount(), ScreenWidth()), height());
    ShowMoves();
}

void TfrmTableBalance::ShowMoves()
{
    // The table is rebuilt completely from the log each time, and only the table and seat columns
    // are centred.
    const QList<BalanceRow> rows = m_log.Rows();
    sgMoves->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString texts[3] = {rows[i].name, rows[i].table, rows[i].seat};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignCenter);
            sgMoves->setItem(i, c, item);
        }
    }
    // Scrolls to the newest move, which is the one undo takes back first.
    if (!rows.isEmpty())
        sgMoves->scrollToBottom();
}

SeatStatus TfrmTableBalance::Run(const std::function<SeatStatus()>& action)
{
    // If the action throws, the caller gets NotFound after the error message.
    SeatStatus st = SeatStatus::NotFound;
    try {
        st = action();
    } catch (const DbError& e) {
        MsgDialog(QString(), SaveFailureMessage(rsFrmTableBalance, e.text()), mtError, {mbOK});
    }
    // The reload runs on success and on failure alike, so the grid always shows what is stored.
    LoadDistribution();
    return st;
}

void TfrmTableBalance::Drop(QPoint from, QPoint to)
{
    Run([&] {
        SeatMove move;
        // Row minus one gives the seat index, matching the CanDrop test.
        const SeatStatus st = SeatsDistrib->MoveOccupant(from.x(), from.y() - 1, to.x(), to.y() - 1, true, &move);
        if (ok(st))
            m_log.AddMove(move, SeatsDistrib->GetNameOf(move.id, move.toKind, iNameLength));
        else if (st == SeatStatus::DealerFlagFailed)
            MsgDialog(QString(), pasFormat(rsErrorUpdateDealer, {rsTrue.text()}), mtError, {mbOK});
        return st;
    });
}

void TfrmTableBalance::bbnTableCloseClick()
{
    if (FID_Game <= 0 || edtTableNr->text().isEmpty())
        return;
    const int table = edtTableNr->value();
    Run([&] {
        const BreakUpResult r = SeatsDistrib->BreakUpTable(table);
        if (r.status == SeatStatus::NotEnoughSeats) {
            MsgDialog(rsGrpTableClose, pasFormat(rsMsgErrorClosingTableNotEnoughSeats, {table}), mtError, {mbOK});
        } else if (r.ok()) {
            QStringList names;
            for (const SeatMove& m : r.moves)
                names << SeatsDistrib->GetNameOf(m.id, m.sentHome() ? m.fromKind : m.toKind, iNameLength);
            m_log.AddBreakUp(table, r.moves, names);
        }
        return r.status;
    });
}

void TfrmTableBalance::bbnUndoClick()
{
    // With nothing logged, Run is not called, so no reload takes place.
    if (m_log.IsEmpty())
        return;
    Run([&] {
        const SeatStatus st = m_log.UndoLast(*SeatsDistrib);
        if (!ok(st))
            MsgDialog(rsFrmTableBalance, rsMsgUndoNotPossible, mtError, {mbOK});
        return st;
    });
}

void TfrmTableBalance::bbnIncRowClick()
{
    if (FID_Game > 0)
        Run([this] { return SeatsDistrib->IncSeat(); });
}

void TfrmTableBalance::bbnDecRowClick()
{
    if (FID_Game > 0)
        Run([this] { return SeatsDistrib->DecSeat(); });
}

void TfrmTableBalance::showEvent(QShowEvent* event)
{
    // Undo reaches back only to the actions of this showing.
    m_log.Clear();
    ShowMoves();
    // Centres the dialog on the primary screen each time it is shown.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    TIniForm::showEvent(event);
}

void TfrmTableBalance::reject()
{
    // Every action has already been stored, so Escape still returns Accepted.
    done(QDialog::Accepted);
}
