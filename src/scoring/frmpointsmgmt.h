#pragma once
// The copy picker of the points page: the tournament list on the left, the
// focused game's points and prize-share structure on the right. The page's
// own game is left out of the list; the choice starts empty on every opening.
#include "core/poform.h"

class QPushButton;
class QStandardItemModel;
class QTableView;
class TfreGames;

class TfrmPointsMgmt : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmPointsMgmt(QWidget* AOwner = nullptr);
    ~TfrmPointsMgmt() override;

    void LocalizeForm() override;

    // The game whose structure is edited (ID > 0): left out of the list.
    void SetID(int ID);
    // The chosen game when it has a structure, else -1.
    int GetID() const;

    TfreGames* freGamesSelect = nullptr;
    QTableView* sgPoints = nullptr;
    QPushButton* bbnSelect = nullptr;
    QPushButton* bbnCancel = nullptr;

    // A game focused in the list: remembered and previewed.
    void OnChangeID(int id);
    // A game double-clicked in the list: chosen, the window closes with OK.
    void OnSelectID(int id);
    void LoadPoints(int ID);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FillResStrings();
    int FSelectedID_Game = -1;
    int m_editedGame = -1;
    QStandardItemModel* m_preview = nullptr;
};

extern TfrmPointsMgmt* frmPointsMgmt;
