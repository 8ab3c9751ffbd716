#pragma once
// "Spieler ausgeschieden": records the players who drop out of a running game,
// by table and seat or by picking a row, and undoes the last knock-out; opens
// table balancing and bonus points for the same game.
//
// Entry points: SetID(game) loads the list (an id <= 0 is refused with a
// message); exec() shows it modally and returns Accepted (OK, Escape or the
// window's close), which tells the clock to refresh its counts. The rules live
// in PlayerOutList; this window shows its rows.
#include "core/poform.h"
#include "core/players.h"
#include "clock/playeroutlist.h"

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TfrmTableBalance;
class TfrmBonusEdit;

class TfrmSeatOpen : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmSeatOpen(QWidget* owner = nullptr);
    ~TfrmSeatOpen() override;

    void SetID(int ID);
    int ID() const { return FID_Game; }
    void LocalizeForm() override;
    void FillResStrings();
    // Reads the list anew (after balancing or bonus points).
    void Load();

    // The list model (tests read and drive it).
    PlayerOutList& list() { return *m_list; }

    QTableWidget* sgPlayersGame = nullptr;
    QGroupBox *grpPlayersOut = nullptr, *grpPlayersInput = nullptr, *grpPlayersSelect = nullptr, *grpTable = nullptr,
              *grpBonusPoints = nullptr;
    QLabel *lblTable = nullptr, *lblSeat = nullptr;
    QSpinBox *edtTable = nullptr, *edtSeat = nullptr;
    QPushButton *bbnSeatOpenInput = nullptr, *bbnSeatOpenSelect = nullptr, *bbnSeatUndo = nullptr,
                *bbnTableBalance = nullptr, *bbnBonusEdit = nullptr, *bbnOK = nullptr;

    void bbnSeatOpenInputClick();
    void bbnSeatOpenSelectClick();
    void bbnSeatUndoClick();
    void bbnTableBalanceClick();
    void bbnBonusEditClick();

public Q_SLOTS:
    // The window manager's close and Escape end with OK, like the OK button.
    void reject() override;

private:
    // Reads the rows; false (after the message) when they could not be read.
    bool LoadRows();
    void ShowRows();
    void ShowRow(int row);
    void ReportKnockOut(int row);

    int FID_Game = -1;
    std::unique_ptr<TPlayers> Players;
    std::unique_ptr<PlayerOutList> m_list;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

extern TfrmSeatOpen* frmSeatOpen;
