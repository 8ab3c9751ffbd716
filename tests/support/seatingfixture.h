#pragma once
// Seats a game of a GameFixture from a compact notation, one text per table:
// the first character is the dealer seat ('D' a dealer, 'M' a playing dealer,
// 'C' closed, '.' empty), then one character per seat row ('P' a player, '.'
// empty). "MPP.P" is a table with a playing dealer and players in seats 1, 2, 4.
// Players and playing dealers are entered in PlayersGame (Dealer flag for 'M');
// ids are taken from the master lists in order.
#include "support/gamefixture.h"

#include <QList>
#include <QStringList>

struct SeatedGame {
    QList<int> players; // in seating order, playing dealers included
    QList<int> dealers;
    int nextPlayer = 1; // the next unused index of the master list
};

SeatedGame seatTables(GameFixture& f, const QStringList& tables);
// Enters a player of the master list in PlayersGame without a seat.
void enterUnseated(GameFixture& f, int playerId);
