#pragma once
// The small dialog the main-event clock opens to switch the display of its
// game's chips on and off: OK stores every check box (only ShowChip of the
// game's existing rows), Cancel and Escape store nothing.
#include "core/poform.h"

class GameChipsGrid;
class QPushButton;

class TfrmChipSelect : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmChipSelect(QWidget* AOwner = nullptr);
    ~TfrmChipSelect() override;

    void LocalizeForm() override;

    // Shows the dialog modally for game `gameId`; true after OK.
    static bool Edit(QWidget* parent, int gameId);

    void SetID(int id) { FID_Game = id; }
    int ID() const { return FID_Game; }

    GameChipsGrid* sgSelChips = nullptr;
    QPushButton *bbnOk = nullptr, *bbnCancel = nullptr;

    void Load();
    // False (with a message, the dialog open) when the check boxes could not be stored.
    bool Save();
    void bbnOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillResStrings();
    int FID_Game = -1;
};

extern TfrmChipSelect* frmChipSelect;
