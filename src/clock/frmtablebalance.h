#pragma once
// "Spieler umsetzen": rebalances the tables of a running game. Players and
// dealers move by drag and drop, a table is broken up (its occupants spread
// over the other open tables, the table closed), one seat row is added or
// removed at all tables; every action is stored at once and listed in the
// moves list, which the director reads out, and undone newest first.
//
// Entry points: SetID(game) loads the seating (an id <= 0 is refused with a
// message); exec() shows it modally with an empty moves list and returns
// Accepted (OK, Escape or the window's close). The rules live in TSeats and
// BalanceLog; this window shows them.
#include "clock/balancelog.h"
#include "clock/seatgridlayout.h"
#include "core/iniform.h"
#include "core/seats.h"

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class SeatGrid;

class TfrmTableBalance : public TIniForm {
    Q_OBJECT
public:
    explicit TfrmTableBalance(QWidget* owner = nullptr);
    ~TfrmTableBalance() override;

    void SetID(int ID);
    int ID() const { return FID_Game; }
    void LocalizeForm() override;
    void FillResStrings();
    // Reloads the seating and rebuilds the grid and the moves list.
    void LoadDistribution();

    // The width of the screen the window is sized for (tests replace it).
    std::function<int()> ScreenWidth;

    void bbnTableCloseClick();
    void bbnUndoClick();
    void bbnIncRowClick();
    void bbnDecRowClick();
    // A drop of the grid cell `from` on `to` (column = table, row = seat + 1).
    void Drop(QPoint from, QPoint to);

    TSeats& seats() { return *SeatsDistrib; }
    const BalanceLog& log() const { return m_log; }

    SeatGrid* sgDistribution = nullptr;
    QGroupBox *grpMoves = nullptr, *grpTableClose = nullptr, *grpMaxSeats = nullptr;
    QTableWidget* sgMoves = nullptr;
    QPushButton *bbnUndo = nullptr, *bbnTableClose = nullptr, *bbnDecRow = nullptr, *bbnIncRow = nullptr,
                *bbnOK = nullptr;
    QLabel* lblTableNr = nullptr;
    QSpinBox* edtTableNr = nullptr;

public Q_SLOTS:
    // Escape and the window's close end with OK: every action is stored already.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs an action; a database failure is shown. Reloads afterwards.
    SeatStatus Run(const std::function<SeatStatus()>& action);
    void ShowMoves();

    int FID_Game = -1;
    std::unique_ptr<TSeats> SeatsDistrib;
    BalanceLog m_log;
    SeatGridLayout m_layout;
};

extern TfrmTableBalance* frmTableBalance;
