#pragma once
// Page "Punkte/Gewinne": what each finishing place of one game earns, points
// and prize share, edited in a grid with a total of the shares, filled from
// presets or copied from another game. The rules live in PointsGrid and
// PointsPresets; the page turns buttons and keys into them.
//
// Hosts (the game settings window, the clock's price dialog) use only the
// page protocol: SetID(game) whenever the page is shown (reloads it, unsaved
// edits are dropped) and ExitSheet() to save (false when it could not; the
// message was shown and the grid keeps its content). The page assumes nothing
// else of its host.
#include "core/gamepage.h"

#include <memory>

class Db;
class PointsGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QTextEdit;
class TPlayers;

class TfrePoints : public TGamePage {
    Q_OBJECT
public:
    explicit TfrePoints(QWidget* TheOwner = nullptr);
    ~TfrePoints() override;

    void LocalizeFrame() override;

    // Page protocol. SetID with an id of 0 or less shows "ID darf nicht Null
    // sein!" and keeps the game and grid shown.
    void SetID(int ID) override;
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    // Fills the grid from the Ranking rows of ID_Game (also another game's,
    // to copy them); the entry count always stays the page's own game's.
    void LoadFromDB(int ID_Game);
    // Saves the grid as the structure of the page's game in one transaction
    // with the entrants' places; on failure nothing is changed, the message
    // names "Punkte" and the grid keeps its content.
    bool SaveToDB();

    PointsGrid* Model() const { return m_model; }
    // Entrants plus re-buys of the page's game: what the presets work with.
    int CountPlayers() const { return FCountPlayers; }
    int FocusedRow() const;

    // Buttons.
    void bbnLoadClick();
    // The copy after the picker closed with OK: its game, or -1 when the
    // chosen game has no structure (then asks before emptying the grid).
    void CopyFrom(int ID_Game);
    void bbnInsertRowClick();
    void bbnDeleteRowClick();
    void bbnSnGClick();
    void bbnMTTClick();
    void bbnDoNClick();
    void bbnVHCClick();
    void bbnTWZClick();
    void bbnResetWinPercentClick();
    void bbnResetPointsClick();
    // What Enter in the editor of (row, column) does once the text is written.
    void MoveAfterEnter(int row, int column);
    // The explanation of a preset in mmoHint (the mouse entered its button).
    void ShowPresetHint(QPushButton* button);

    QTableView* sgRanking = nullptr;
    QTableWidget* sgTotal = nullptr;
    QPushButton* bbnLoad = nullptr;
    QGroupBox* grpEdit = nullptr;
    QPushButton* bbnInsertRow = nullptr;
    QPushButton* bbnDeleteRow = nullptr;
    QLabel* lblPreSets = nullptr;
    QGroupBox* grpPresetPoints = nullptr;
    QGroupBox* grpPresetWinPercent = nullptr;
    QPushButton* bbnSnG = nullptr;
    QPushButton* bbnMTT = nullptr;
    QPushButton* bbnDoN = nullptr;
    QPushButton* bbnResetWinPercent = nullptr;
    QPushButton* bbnVHC = nullptr;
    QPushButton* bbnTWZ = nullptr;
    QPushButton* bbnResetPoints = nullptr;
    QGroupBox* grpHint = nullptr;
    QTextEdit* mmoHint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillResStrings();
    void UpdateTotal();
    void SetHint(const QStringList& lines, const QList<QPair<int, bool>>& tabs);

    PointsGrid* m_model = nullptr;
    std::unique_ptr<TPlayers> Players;
    int FID_Game = -1;
    int FCountPlayers = 0;
};
