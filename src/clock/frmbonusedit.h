#pragma once
// "Erfassung der Bonus-Punkte": bonus points for the entrants of a running game,
// opened from the player-out dialog. Only the bonus column can be edited (at
// most four digits); Enter moves to the next row, from the last to the first.
//
// Entry points: SetID(game) loads the list (an id <= 0 is refused with a
// message); exec() returns Accepted after OK has stored everything, Rejected
// for Cancel, Escape or the window's close (nothing stored). A failed save
// shows the message, stores nothing and keeps the dialog open with the entries.
#include "core/poform.h"

class QPushButton;
class QTableWidget;
class QFrame;

class TfrmBonusEdit : public TPoForm {
    Q_OBJECT
public:
    static constexpr int kBonusColumn = 7;
    static constexpr int kIdColumn = 6;

    explicit TfrmBonusEdit(QWidget* owner = nullptr);
    ~TfrmBonusEdit() override;

    void SetID(int ID);
    int ID() const { return FID_Game; }
    void LocalizeForm() override;
    void FillResStrings();
    void Load();
    // Stores the bonus column; false (message shown) when nothing could be stored.
    bool Save();
    bool modified() const { return m_modified; }

    QTableWidget* sgBonusPoints = nullptr;
    QPushButton *bbnSave = nullptr, *bbnCancel = nullptr;
    QFrame* bvlPlayers = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveToNextRow();

    int FID_Game = -1;
    bool m_modified = false;
    bool m_loading = false;
};

extern TfrmBonusEdit* frmBonusEdit;
