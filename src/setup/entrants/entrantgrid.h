#pragma once
// What the players page and the dealers page share for the list of a game's
// entrants beside the participant picker: how the list view is set up, and
// which drags from the picker it takes.
#include <QStringList>
#include <functional>

class QTableView;

namespace EntrantGrid {
// One row selected at a time; a cell is edited by a double click, a key or a
// click on the selected cell; rows 20 pixels high beside a row header 30
// pixels wide.
void SetUp(QTableView* view);
// A drag carrying `ids` may be dropped while a game is bound (game > 0) and
// none of its ids is listed already: {7} is refused when 7 is `listed`.
bool AcceptsDrop(int game, const QStringList& ids, const std::function<bool(int id)>& listed);
}
