#pragma once
// The page that decides which players still in a game also deal (playing
// dealers). Three lists: players, playing dealers, and (read-only) the paid
// dealers. "-->" (or a double click, or a drag onto the playing dealers) makes
// the player chosen in the players list a playing dealer: he leaves his seat
// for a dealer place and his Dealer flag is set, in one seating operation;
// "<--" does the reverse. After a move nothing is chosen in the list he left.
// Full or shortened surnames and the sort order are remembered in
// [Playing Dealers]. "Anzeige" opens the seat distribution through a hook the
// program sets; it is disabled while no seating exists or the hook is missing.
#include "core/gamepage.h"

#include <functional>
#include <memory>

class LayoutListModel;
class QGroupBox;
class QListView;
class QPushButton;
class QRadioButton;
class TSeats;

class TfreTableLayoutGame : public TGamePage {
    Q_OBJECT
public:
    explicit TfreTableLayoutGame(QWidget* TheOwner = nullptr);
    ~TfreTableLayoutGame() override;

    void LocalizeFrame() override;

    void SetID(int ID) override;
    // Writes the Dealer flags and the display settings; false when either
    // could not be written (a message told why).
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    // Shows the seat distribution of a game (modal); set by the program.
    std::function<void(int gameId)> ShowSeats;

    void Load();
    bool Save();
    // Players list -> playing dealers (player id), and back.
    void MovePlayer(int playerId);
    void MovePlayingDealer(int playerId);
    void btnDealerClick();
    void btnPlayerClick();
    void bbnShowSeatsClick();
    void SetShowFullName(bool full);
    void SetForenameFirst(bool forenameFirst);

    bool ShowFullName() const { return FShowFullName; }
    bool ForenameFirst() const { return FSeqFornameName; }

    QListView* sgPlayers = nullptr;
    QListView* sgPlayingDealers = nullptr;
    QListView* sgDealers = nullptr;
    LayoutListModel* PlayersModel() const { return m_players; }
    LayoutListModel* PlayingDealersModel() const { return m_playingDealers; }
    LayoutListModel* DealersModel() const { return m_dealers; }
    QPushButton* btnDealer = nullptr;
    QPushButton* btnPlayer = nullptr;
    QPushButton* bbnShowSeats = nullptr;
    QRadioButton *rbnNameFull = nullptr, *rbnNameCut = nullptr, *rbnName = nullptr, *rbnForename = nullptr;

private:
    void FillResStrings();
    void LoadSettings();
    // False (and a message) when the INI file could not be written.
    bool SaveSettings();
    void UpdateShowSeats();
    // The id of the row the director chose in `view`, -1 when none.
    int ChosenId(QListView* view) const;
    // Moves between the two lists after the seating changed.
    void Switch(int playerId, bool toPlayingDealer);

    std::unique_ptr<TSeats> SeatsDistrib;
    LayoutListModel *m_players = nullptr, *m_playingDealers = nullptr, *m_dealers = nullptr;
    QGroupBox *grpPlayers = nullptr, *grpPlayingDealers = nullptr, *grpStaticDealers = nullptr;
    QGroupBox *grpNameSelect = nullptr, *grpNameSort = nullptr;
    int FID_Game = -1;
    int FNameLength = 3;
    bool FShowFullName = true;
    bool FSeqFornameName = false;
};
