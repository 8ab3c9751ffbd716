#pragma once
// The copy picker of the blind structure page: the tournament list on the
// left, the focused game's blind structure on the right.
#include "core/poform.h"

class QPushButton;
class QStandardItemModel;
class QTableView;
class TfreGames;

class TfrmBlindsMgmt : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmBlindsMgmt(QWidget* AOwner = nullptr);
    ~TfrmBlindsMgmt() override;

    void LocalizeForm() override;

    // The game whose structure is edited: left out of the list. The choice
    // starts empty on every opening.
    void SetID(int ID);
    // The chosen game when it has blind levels, else -1.
    int GetID() const;

    TfreGames* freGamesSelect = nullptr;
    QTableView* sgBlindList = nullptr;
    QPushButton* bbnSelect = nullptr;
    QPushButton* bbnCancel = nullptr;

    // A game focused in the list: remembered and previewed.
    void OnChangeID(int id);
    // A game double-clicked in the list: chosen, the window closes with OK.
    void OnSelectID(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FillResStrings();
    int FSelectedID_Game = -1;
    int m_editedGame = -1;
    QStandardItemModel* m_preview = nullptr;
};

extern TfrmBlindsMgmt* frmBlindsMgmt;
