/*
 * Turns typed bonus cells into values and writes them for one game. Save runs parse over every
 * entry before touching the database, so one refused cell stops the save before anything is
 * written. Only then does it update each entry's PlayersGame row inside one transaction.
 */
#include "bonuspoints.h"

#include "core/db.h"

#include <QRegularExpression>
#include <QVariant>

namespace BonusPoints {

std::optional<std::optional<int>> parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::optional<int>();
    // One to four ASCII digits, so toInt cannot overflow: 9999 is the largest value, and signs,
    // separators or inner spaces fail the match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return std::optional<int>(t.toInt());
}

BonusSaveResult Save(Db& db, int gameId, const QList<BonusEntry>& entries)
{
    BonusSaveResult result;
    QList<QVariant> values;
    values.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const auto v = parse(entries[i].text);
        if (!v) {
            result.status = BonusSaveResult::NotNumber;
            result.row = i;
            result.detail = entries[i].text;
            return result;
        }
        // An empty cell becomes a null QVariant, bound as NULL; values keeps entry order, so index
        // i matches in the update loop.
        values.append(*v ? QVariant(**v) : QVariant());
    }
    try {
        Transaction tx(db);
        for (int i = 0; i < entries.size(); ++i)
            db.exec(QStringLiteral("UPDATE PlayersGame SET BonusPoints = ? WHERE ID_Game = ? AND ID_Player = ?"),
                    {values[i], gameId, entries[i].playerId});
        tx.commit();
    } catch (const DbError& e) {
        // row stays -1 here; only a refused entry sets it.
        result.status = BonusSaveResult::DbFailed;
        result.detail = e.text();
    }
    return result;
}

}
