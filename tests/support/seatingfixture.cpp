/*
 * Walks each table text character by character and stores one cell per position, tables numbered
 * from 1 and seats from 0, with player and dealer ids taken from the fixture in order; all writes
 * run in one transaction committed at the end.
 */
#include "seatingfixture.h"

#include "core/db.h"

SeatedGame seatTables(GameFixture& f, const QStringList& tables)
{
    SeatedGame g;
    int nextDealer = 1;
    Transaction tx(f.db());
    for (int t = 1; t <= tables.size(); ++t) {
        const QString& text = tables[t - 1];
        for (int s = 0; s < text.size(); ++s) {
            const QChar c = text[s];
            if (c == QLatin1Char('P') || c == QLatin1Char('M')) {
                const int id = f.player(g.nextPlayer++);
                g.players << id;
                const bool playingDealer = c == QLatin1Char('M');
                // A playing dealer goes in the second slot, a player in the first: with "MP", seat
                // 0 holds player 1 as playing dealer and seat 1 holds player 2.
                f.storeCell(t, s, playingDealer ? QVariant() : QVariant(id), playingDealer ? QVariant(id) : QVariant());
                f.db().exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, ?)"),
                            {f.game(), id, playingDealer});
            } else if (c == QLatin1Char('D')) {
                // Dealer numbering starts at 1 on each call, and player numbering starts at the
                // fresh SeatedGame's nextPlayer, which is also 1.
                const int id = f.dealer(nextDealer++);
                g.dealers << id;
                f.storeCell(t, s, {}, {}, id);
            } else if (c == QLatin1Char('C')) {
                // A closed seat is stored with dealer -1.
                f.storeCell(t, s, {}, {}, -1);
            } else {
                // Any other character, '.' included, stores an empty cell.
                f.storeCell(t, s, {});
            }
        }
    }
    tx.commit();
    return g;
}

void enterUnseated(GameFixture& f, int playerId)
{
    f.db().exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, 0)"),
                {f.game(), playerId});
}
