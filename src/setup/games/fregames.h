#pragma once
// The tournament picker: every game with its series and key numbers, newest
// first; search by date, name and series; sorting by a click on the date, name
// or series header; the games of the open sets can be left out. Reports the
// focused game (OnChangeId) and a double-clicked game (OnSelectId).
#include "core/poframe.h"
#include "setup/games/gamelist.h"

#include <QString>
#include <functional>

class QGroupBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTableWidget;

class TfreGames : public TPoFrame {
    Q_OBJECT
public:
    explicit TfreGames(QWidget* TheOwner = nullptr);

    void LocalizeFrame() override;

    // Reloads the list: all games except MainID and SingleID, in the current order.
    void RefreshDB();
    // Runs the search of the three search cells (nothing when all are empty).
    void FindGames();

    int Id() const { return FSelectedID; }
    // Games left out of the list (-1 = none), set by the host before RefreshDB.
    int MainID = -1;
    int SingleID = -1;
    const QString& Order() const { return FOrder; }
    // Sets the order of the next load (one of GameList's orders).
    void SetOrder(const QString& order) { FOrder = GameList::safeOrder(order); }
    // Puts the search area below the list instead of above it.
    void PlaceSearchBelowList();
    // The ids of the selected games in list order.
    QList<int> SelectedIds() const;

    // The search cells: 0 date, 1 name, 2 series.
    QString SearchText(int column) const;
    void SetSearchText(int column, const QString& text);

    QTableView* vtGames = nullptr;
    QTableWidget* sgSearchParam = nullptr;
    QPushButton* bbnReset = nullptr;

    // The game id of list row `row` (-1 when there is none).
    int GameIdAt(int row) const;
    int RowCount() const;
    // Focuses list row `row` as a click would.
    void FocusRow(int row);
    // Sorting by the header of list column `column` (0 date, 1 name, 2 series).
    void HeaderClick(int column);
    void bbnResetClick();
    void vtGamesDblClick();

Q_SIGNALS:
    void OnSelectId(QObject* Sender, int id);
    void OnChangeId(QObject* Sender, int id);

private:
    // Shows the rows `query` reads; a database error is reported and the
    // list keeps what it showed.
    void ShowList(const std::function<QList<QStringList>(GameList&)>& query);
    void Load(const QList<QStringList>& rows);
    void GameSelect();
    void DoSelectID(QObject* Sender, int id);
    void DoChangeID(QObject* Sender, int id);
    bool HasSearchText() const;
    void UpdateResetButton();
    void FillResStrings();

    QGroupBox* grpSearch = nullptr;
    QStandardItemModel* m_model = nullptr;
    int FSelectedID = -1;
    QString FOrder;
};
