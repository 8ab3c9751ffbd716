#pragma once
// The page of a game's entered players with what each paid: cash buy-in and
// tokens of three denominations handed out and taken back, with totals. The
// picker beside it enters players (double click, select button or a drop of
// its rows); a double click on a name removes the player after a question.
// Entering and removing go through TPlayers (entry, ranking, payment row,
// seat); the page writes only the payment columns, by Save, which runs before
// every entering, removing, sorting, option switch and print. When Save fails
// the operation stops and the typed payments stay in the grid.
//
// Used by the game settings window and by the clock's players dialog: both
// call SetCoinValues, then SetID, and ExitSheet when they are left.
#include "core/gamepage.h"
#include "setup/entrants/playerpayments.h"

#include <QStringList>
#include <functional>
#include <memory>

class PlayersGameModel;
class QAction;
class QGroupBox;
class QMenu;
class QTableView;
class QTableWidget;
class TfreSelectParticipant;
class TPlayers;

class TfrePlayersGame : public TGamePage {
    Q_OBJECT
public:
    explicit TfrePlayersGame(QWidget* TheOwner = nullptr);
    ~TfrePlayersGame() override;

    void LocalizeFrame() override;

    // The captions of the three token denominations; shown from the next load.
    void SetCoinValues(const QString& aCoin1, const QString& aCoin2, const QString& aCoin3);
    // Binds the page to game ID (> 0) and loads it; else a message and no change.
    void SetID(int ID) override;
    // Saves the payments and the display settings; false when either could
    // not be saved (a message told why; the grid keeps the payments).
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    // Print or preview of the list of entrants (preview true), set by the
    // program; the menu items stay disabled while it is not set.
    std::function<void(int gameId, bool preview)> ShowPlayersList;

    // Operations of the page, also used by tests.
    bool Save();
    void Load();
    // Saves once, enters each id in order, reloads list and picker once.
    bool InsertPlayers(const QList<int>& ids);
    // Asks and removes the player of grid row `row`.
    void DeletePlayer(int row);
    // A click on the header of grid column `column` (0 and 1 the names, 2 the cash).
    void HeaderClick(int column);
    void popMiNameClick();
    void popMiSequenceClick();
    void PrintPlayers(bool preview);
    // Whether a drag carrying `ids` may be dropped on the list.
    bool AcceptsDrop(const QStringList& ids) const;

    bool ShowFullName() const { return FShowFullName; }
    bool ForenameFirst() const { return FSeqFornameName; }
    PlayerPayments::Order Order() const { return FOrder; }
    PaymentTotals Totals() const;

    TfreSelectParticipant* freSelectPlayer = nullptr;
    QTableView* sgPlayersGame = nullptr;
    QTableWidget* sgTotal = nullptr;
    PlayersGameModel* Model() const { return m_model; }
    QMenu* popPlayers = nullptr;
    QAction *popMiPreviewPlayers = nullptr, *popMiPrintPlayers = nullptr, *popMiName = nullptr,
            *popMiSequence = nullptr;

private:
    void FillResStrings();
    void UpdateTotal();
    void UpdateMenuCaptions();
    void LoadSettings();
    // False (and a message) when the INI file could not be written.
    bool SaveSettings();
    bool RefreshDB();

    std::unique_ptr<TPlayers> Players;
    PlayersGameModel* m_model = nullptr;
    // The rows as last loaded or saved: Save writes only what changed since.
    QList<PlayerPaymentRow> m_saved;
    QGroupBox* grpAllPlayers = nullptr;
    QGroupBox* grpSelectedPlayers = nullptr;
    int FID_Game = -1;
    PlayerPayments::Order FOrder = PlayerPayments::Order::PreNameAsc;
    bool FShowFullName = true;
    bool FSeqFornameName = false;
    int FNameLength = 3;
    QStringList FCoins{QString(), QString(), QString()};
};
