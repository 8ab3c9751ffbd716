#pragma once
// The page of a game's paid dealers (staff who only deal) with their salary.
// Choosing a dealer in the picker beside it adds him to the list and seats him
// at once at a dealer place (TSeats); a double click on his name removes him
// and frees the place. The list and the salaries are written when the page is
// left (ExitSheet), in one transaction; on failure the list keeps its rows.
#include "core/gamepage.h"
#include "setup/entrants/dealerpayments.h"

#include <QStringList>
#include <memory>

class DealersGameModel;
class QGroupBox;
class QLabel;
class QTableView;
class QTableWidget;
class TfreSelectParticipant;
class TSeats;

class TfreDealersGame : public TGamePage {
    Q_OBJECT
public:
    explicit TfreDealersGame(QWidget* TheOwner = nullptr);
    ~TfreDealersGame() override;

    void LocalizeFrame() override;

    void SetID(int ID) override;
    // Drops rows without forename and name (freeing their seats), then saves;
    // false when saving failed.
    bool ExitSheet() override;
    QString Caption() const override;
    int Id() const { return FID_Game; }

    void Load();
    bool Save();
    // Adds each dealer at the current row (an empty list appends), seats him
    // and hides him in the picker; a dealer in the list already is refused
    // with a message. The dealers are seated first, all in one transaction:
    // when a seat cannot be stored, a message tells so and neither the list
    // nor the seating changes.
    void InsertDealers(const QList<int>& ids);
    // Removes the dealer of grid row `row` and frees his dealer place.
    void DeleteRow(int row);
    bool AcceptsDrop(const QStringList& ids) const;
    qint64 Total() const;

    TfreSelectParticipant* freSelectDealers = nullptr;
    QTableView* sgDealersGame = nullptr;
    QTableWidget* sgTotal = nullptr;
    DealersGameModel* Model() const { return m_model; }
    TSeats& Seats() { return *SeatsDistrib; }

private:
    void FillResStrings();
    void UpdateTotal();
    void ReloadSeats();
    std::unique_ptr<TSeats> SeatsDistrib;
    DealersGameModel* m_model = nullptr;
    QGroupBox* grpAllDealers = nullptr;
    QGroupBox* grpSelectedDealers = nullptr;
    QLabel* lblHint = nullptr;
    int FID_Game = -1;
    int iNameLength = 3;
    bool m_modified = false;
};
