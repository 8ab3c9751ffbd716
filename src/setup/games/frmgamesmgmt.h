#pragma once
// Games management: every tournament with its series, searched and sorted as
// in the tournament picker, and deleted one or several at once with all their
// rows in the per-game tables (GamesDeleter). The main window hands in the ids
// of its open sets before showing the window and afterwards asks which of them
// still exist (GetMainID, GetSingleID: -1 for a deleted one).
#include "core/poform.h"

class QPushButton;
class TfreGames;

class TfrmGamesMgmt : public TPoForm {
    Q_OBJECT
public:
    explicit TfrmGamesMgmt(QWidget* AOwner = nullptr);
    ~TfrmGamesMgmt() override;

    void LocalizeForm() override;

    int FSavedID_Game = -1;
    int FSavedID_GameSingle = -1;
    int GetMainID() const;
    int GetSingleID() const;

    TfreGames* freGames = nullptr;
    QPushButton *bbnDelete = nullptr, *bbnOK = nullptr;

    void RefreshDB();
    void bbnDeleteClick();
    // The question asked before deleting `count` tournaments.
    static QString DeleteQuestionTitle(int count);
    static QString DeleteQuestionText(int count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillResStrings();
    int Surviving(int id) const;
};

extern TfrmGamesMgmt* frmGamesMgmt;
