/*
 * Loads, checks, stores and sums what each entrant of one game paid, with all money and token
 * counts carried as grid texts. load joins PlayersGame with PlayersAll and, through a left join,
 * Payment, then turns the values into texts with moneyText. save parses every text back with
 * parseMoney and parseCount, and only then writes, inside one Transaction. paymentDiffers lets
 * save skip rows that still match a baseline. totals sums the same texts for a footer.
 */
#include "setup/entrants/playerpayments.h"

#include "core/db.h"
#include "core/familyname.h"
#include "core/money.h"

#include <QHash>
#include <QSqlRecord>
#include <cmath>

namespace {
// Payment's six token columns in the same order as PlayerPaymentRow::coins, so index i here is
// coins[i].
const char* const kCoinColumns[6] = {"CoinIn_1", "CoinIn_2", "CoinIn_3", "CoinOut_1", "CoinOut_2", "CoinOut_3"};

// Builds the ORDER BY text for load, which appends pg.ID_Player after it so rows with equal keys
// keep a fixed order.
QString orderSql(PlayerPayments::Order order)
{
    using O = PlayerPayments::Order;
    // Sorts by buy-in, then each token column, all in one direction, then the name ascending. For
    // "DESC" this gives "p.BuyIn DESC, p.CoinIn_1 DESC, …, p.CoinOut_3 DESC, Name ASC".
    const auto payment = [](const char* dir) {
        QStringList parts{QStringLiteral("p.BuyIn %1").arg(QLatin1String(dir))};
        for (const char* c : kCoinColumns)
            parts << QStringLiteral("p.%1 %2").arg(QLatin1String(c), QLatin1String(dir));
        return parts.join(QStringLiteral(", ")) + QStringLiteral(", Name ASC");
    };
    switch (order) {
    case O::PreNameAsc: return QStringLiteral("PreName ASC, Name");
    case O::PreNameDesc: return QStringLiteral("PreName DESC, Name");
    case O::NameAsc: return QStringLiteral("Name ASC, PreName");
    case O::NameDesc: return QStringLiteral("Name DESC, PreName");
    case O::PaymentAsc: return payment("ASC");
    case O::PaymentDesc: return payment("DESC");
    }
    // Reached only for a value outside the enum; it falls back to the forename order.
    return QStringLiteral("PreName ASC, Name");
}
}

// A click on another column starts ascending, and a second click on the same column flips to
// descending. For example, NameAsc with a click on Name gives NameDesc, while PreNameDesc with a
// click on Name gives NameAsc.
PlayerPayments::Order PlayerPayments::toggledOrder(Order current, SortColumn column)
{
    switch (column) {
    case SortColumn::Forename: return current == Order::PreNameAsc ? Order::PreNameDesc : Order::PreNameAsc;
    case SortColumn::Name: return current == Order::NameAsc ? Order::NameDesc : Order::NameAsc;
    case SortColumn::Cash: return current == Order::PaymentAsc ? Order::PaymentDesc : Order::PaymentAsc;
    }
    // Reached only for a SortColumn outside the enum; the order stays as it is.
    return current;
}

QString PlayerPayments::moneyText(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return QString();
    // The stored double is scaled to hundredths and rounded, so 12.5 becomes llround(1250.0) =
    // 1250, which Money::format then renders.
    return Money::format(std::llround(stored.toDouble() * 100.0));
}

bool PlayerPayments::parseMoney(const QString& text, QVariant& stored)
{
    // A blank or all-space cell is accepted and stored as a typed null double, so it writes SQL
    // NULL rather than 0.
    if (text.trimmed().isEmpty()) {
        stored = QVariant(QMetaType::fromType<double>());
        return true;
    }
    bool ok = false;
    const qint64 hundredths = Money::parse(text, &ok);
    // Text that Money::parse rejects, and any negative amount, fail the cell. For example, "12,5"
    // parses to 1250 and is stored as 12.5.
    if (!ok || hundredths < 0)
        return false;
    stored = double(hundredths) / 100.0;
    return true;
}

bool PlayerPayments::parseCount(const QString& text, QVariant& stored)
{
    // A blank cell stores a null int, so the token column is written as NULL.
    if (text.trimmed().isEmpty()) {
        stored = QVariant(QMetaType::fromType<int>());
        return true;
    }
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Only whole, non-negative numbers pass once spaces are trimmed; "3.5", "-1" and "x" all fail.
    if (!ok || value < 0)
        return false;
    stored = value;
    return true;
}

QList<PlayerPaymentRow> PlayerPayments::load(int game, int nameLength, Order order)
{
    const QString name = FamilyName::Sql(QStringLiteral("pa.Name"));
    // FamilyName::Sql puts its own placeholders into the select list, ahead of the WHERE clause.
    // That is why the params start with FamilyName::Params and end with the game id. Players with
    // no Payment row come back with NULLs through the left join.
    const QString sql =
        QStringLiteral("SELECT pg.ID_Player, pa.PreName AS PreName, %1 AS Name, pg.Place, p.BuyIn, "
                       "p.CoinIn_1, p.CoinIn_2, p.CoinIn_3, p.CoinOut_1, p.CoinOut_2, p.CoinOut_3 "
                       "FROM PlayersGame AS pg JOIN PlayersAll AS pa ON pg.ID_Player = pa.ID_Player "
                       "LEFT JOIN Payment AS p ON pg.ID_Player = p.ID_Player AND pg.ID_Game = p.ID_Game "
                       "WHERE pg.ID_Game = ? ORDER BY %2, pg.ID_Player")
            .arg(name, orderSql(order));
    DbParams params = FamilyName::Params(nameLength);
    params << game;
    QList<PlayerPaymentRow> rows;
    for (const QSqlRecord& r : m_db.rows(sql, params)) {
        PlayerPaymentRow row;
        row.playerId = r.value(0).toInt();
        row.preName = r.value(1).toString();
        row.name = r.value(2).toString();
        // A NULL place becomes an empty text, which marks an entrant still in the game.
        row.place = r.isNull(3) ? QString() : r.value(3).toString();
        row.buyIn = moneyText(r.value(4));
        for (int i = 0; i < 6; ++i)
            row.coins[i] = r.isNull(5 + i) ? QString() : QString::number(r.value(5 + i).toLongLong());
        rows.append(row);
    }
    return rows;
}

// Compares the texts, not the amounts, so a buy-in of "12,5" against "12,50" counts as a
// difference and is written again.
bool PlayerPayments::paymentDiffers(const PlayerPaymentRow& a, const PlayerPaymentRow& b)
{
    return a.buyIn != b.buyIn || a.coins != b.coins;
}

PlayerPayments::SaveResult PlayerPayments::save(int game, const QList<PlayerPaymentRow>& rows,
                                                const QList<PlayerPaymentRow>* baseline)
{
    SaveResult result;
    // Maps player id to the baseline row. The pointers point into *baseline, which has to stay
    // alive for the whole call.
    QHash<int, const PlayerPaymentRow*> before;
    if (baseline)
        for (const PlayerPaymentRow& r : *baseline)
            before.insert(r.playerId, &r);
    // Every cell is converted before anything is written.
    QList<QVariantList> values;
    // On the first bad cell, save returns that row and field (0 for the buy-in, 1 to 6 for the
    // tokens) before any transaction opens, so no row is written.
    for (int r = 0; r < rows.size(); ++r) {
        QVariantList v(7);
        if (!parseMoney(rows[r].buyIn, v[0]))
            return {SaveStatus::BadCell, r, 0};
        for (int i = 0; i < 6; ++i)
            if (!parseCount(rows[r].coins[i], v[1 + i]))
                return {SaveStatus::BadCell, r, 1 + i};
        values << v;
    }
    Transaction tx(m_db);
    for (int r = 0; r < rows.size(); ++r) {
        // Without a baseline every row is written. With one, rows whose player is not in the
        // baseline are written as well.
        if (baseline) {
            const PlayerPaymentRow* old = before.value(rows[r].playerId, nullptr);
            if (old && !paymentDiffers(*old, rows[r]))
                continue;
        }
        // When several Payment rows exist for the player in this game, the one with the lowest
        // Record_ID is updated.
        const QVariant record = m_db.value(
            QStringLiteral("SELECT Record_ID FROM Payment WHERE ID_Game = ? AND ID_Player = ? ORDER BY Record_ID LIMIT 1"),
            {game, rows[r].playerId});
        // The seven parsed values come first, matching the SET or column list. Then come the
        // Record_ID for an update, or the game and player ids for an insert.
        DbParams params = values[r];
        if (record.isValid()) {
            params << record;
            m_db.exec(QStringLiteral("UPDATE Payment SET BuyIn = ?, CoinIn_1 = ?, CoinIn_2 = ?, CoinIn_3 = ?, "
                                     "CoinOut_1 = ?, CoinOut_2 = ?, CoinOut_3 = ? WHERE Record_ID = ?"),
                      params);
        } else {
            params << game << rows[r].playerId;
            m_db.exec(QStringLiteral("INSERT INTO Payment (BuyIn, CoinIn_1, CoinIn_2, CoinIn_3, CoinOut_1, CoinOut_2, "
                                     "CoinOut_3, ID_Game, ID_Player) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      params);
        }
    }
    // Commit is reached only after every write has returned. A DbError thrown by exec leaves this
    // function before the commit.
    tx.commit();
    return result;
}

PaymentTotals PlayerPayments::totals(const QList<PlayerPaymentRow>& rows)
{
    PaymentTotals t;
    // any only says whether there are rows; a list of blank cells still gives any true with zero
    // sums.
    t.any = !rows.isEmpty();
    for (const PlayerPaymentRow& r : rows) {
        bool ok = false;
        const qint64 cash = Money::parse(r.buyIn, &ok);
        // A buy-in that Money::parse rejects, including an empty one, adds nothing.
        if (ok)
            t.cash += cash;
        // toLongLong yields 0 for empty or non-numeric text, so the coin cells "5", "" and "x" add
        // up to 5.
        for (int i = 0; i < 6; ++i)
            t.coins[i] += r.coins[i].trimmed().toLongLong();
    }
    return t;
}
