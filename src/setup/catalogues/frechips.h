#pragma once
// The chips page of the game settings window: on the left the catalogue chips
// the game does not use yet, on the right the game's chips with a "show" check
// box each. A chip moves right by a double click or by dragging (several at
// once) and back by a double click on it. The game's list lives in the page
// until it is left (ExitSheet), which makes table ChipsGame equal to it.
#include "core/gamepage.h"

class CatalogueListView;
class GameChipsGrid;
class PictureBox;
class QGroupBox;
class QSplitter;

class TfreChips : public TGamePage {
    Q_OBJECT
public:
    explicit TfreChips(QWidget* TheOwner = nullptr);

    void LocalizeFrame() override;

    void SetID(int ID) override;
    // Saves; false (with a message, the page as it was) when that failed.
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    CatalogueListView* vtChips = nullptr;
    GameChipsGrid* sgSelChips = nullptr;
    PictureBox* imgDBChip = nullptr;
    PictureBox* imgChip = nullptr;
    QGroupBox *grpAllChips = nullptr, *grpSelChips = nullptr;
    QSplitter* pslChips = nullptr;

    void LoadStrGrid();
    void RefreshDB();
    // Double click in the catalogue: the focused chip joins the game.
    void ChipSelect();
    void InsertChip(int ID_Chip);
    // Double click in the game's list: the current chip leaves it.
    void DeleteChip();
    bool Save();
    void CatalogueHeaderClick(int column);
    void GameHeaderClick(int column);
    void ShowImage();
    void ShowDBImage();
    // Whether dragged ids may be dropped on the game's list.
    bool CanDrop(const QStringList& ids) const;
    void DropChips(const QStringList& ids);

private:
    void FillResStrings();
    int FID_Game = -1;
    int FActChip = -1;
    bool FOrderDesc = false;
    bool FOrderStrGridDesc = false;
};
