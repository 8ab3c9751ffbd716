/*
 * Reads and writes a game's paid dealers and their salaries with plain SQL through Db. load and
 * lookup shorten family names inside the query itself. save replaces the game's dealer set row by
 * row inside one Transaction, and total adds the salary texts up in memory.
 */
#include "setup/entrants/dealerpayments.h"

#include "core/db.h"
#include "core/familyname.h"
#include "core/money.h"
#include "setup/participants/idfilter.h"
#include "setup/entrants/playerpayments.h"

#include <QSqlRecord>

namespace {
QString nameSql()
{
    return FamilyName::Sql(QStringLiteral("da.Name"));
}
}

QList<DealerRow> DealerPayments::load(int game, int nameLength)
{
    const QString sql = QStringLiteral("SELECT da.ID_Dealer, da.PreName, %1 AS Name, p.Salary "
                                       "FROM DealersGame AS dg JOIN DealersAll AS da ON dg.ID_Dealer = da.ID_Dealer "
                                       "LEFT JOIN Payment AS p ON dg.ID_Dealer = p.ID_Dealer AND dg.ID_Game = p.ID_Game "
                                       "WHERE dg.ID_Game = ? ORDER BY dg.Record_ID")
                            .arg(nameSql());
    // The name parameters are bound first because the FamilyName expression stands before the game
    // placeholder in the statement.
    DbParams params = FamilyName::Params(nameLength);
    params << game;
    QList<DealerRow> rows;
    // The LEFT JOIN keeps dealers without a payment, and their NULL salary goes through moneyText.
    for (const QSqlRecord& r : m_db.rows(sql, params))
        rows.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(),
                     PlayerPayments::moneyText(r.value(3))});
    return rows;
}

std::optional<DealerRow> DealerPayments::lookup(int dealerId, int nameLength)
{
    if (dealerId < 0)
        return std::nullopt;
    DbParams params = FamilyName::Params(nameLength);
    params << dealerId;
    const auto r = m_db.one(
        QStringLiteral("SELECT da.ID_Dealer, da.PreName, %1 AS Name FROM DealersAll AS da WHERE da.ID_Dealer = ?")
            .arg(nameSql()),
        params);
    if (!r)
        return std::nullopt;
    return DealerRow{r->value(0).toInt(), r->value(1).toString(), r->value(2).toString(), QString()};
}

DealerPayments::SaveResult DealerPayments::save(int game, const QList<DealerRow>& rows)
{
    QVariantList salaries;
    QList<int> ids;
    // Every salary is parsed before the transaction opens, so a bad cell returns its row index
    // with nothing written.
    for (int r = 0; r < rows.size(); ++r) {
        QVariant salary;
        if (!PlayerPayments::parseMoney(rows[r].salary, salary))
            return {SaveStatus::BadCell, r};
        salaries << salary;
        ids << rows[r].dealerId;
    }
    // Wrapping the list in commas lets instr below look for ',' || ID_Dealer || ',' as a whole
    // entry, not as part of a longer id.
    const QString listed = QLatin1Char(',') + IdFilter::join(ids) + QLatin1Char(',');
    Transaction tx(m_db);
    for (int r = 0; r < rows.size(); ++r) {
        const int id = rows[r].dealerId;
        if (!m_db.value(QStringLiteral("SELECT 1 FROM DealersGame WHERE ID_Game = ? AND ID_Dealer = ?"), {game, id})
                 .isValid())
            m_db.exec(QStringLiteral("INSERT INTO DealersGame (ID_Game, ID_Dealer) VALUES (?, ?)"), {game, id});
        const QVariant record = m_db.value(
            QStringLiteral("SELECT Record_ID FROM Payment WHERE ID_Game = ? AND ID_Dealer = ? ORDER BY Record_ID LIMIT 1"),
            {game, id});
        // Only the payment with the lowest Record_ID is updated; a dealer without one gets a new
        // payment row.
        if (record.isValid())
            m_db.exec(QStringLiteral("UPDATE Payment SET Salary = ? WHERE Record_ID = ?"), {salaries[r], record});
        else
            m_db.exec(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Dealer, Salary) VALUES (?, ?, ?)"),
                      {game, id, salaries[r]});
    }
    // Rows of dealers no longer listed are removed; the ID_Dealer IS NOT NULL test below keeps
    // payments that belong to no dealer.
    m_db.exec(QStringLiteral("DELETE FROM DealersGame WHERE ID_Game = ? AND instr(?, ',' || ID_Dealer || ',') = 0"),
              {game, listed});
    m_db.exec(QStringLiteral("DELETE FROM Payment WHERE ID_Game = ? AND ID_Dealer IS NOT NULL "
                             "AND instr(?, ',' || ID_Dealer || ',') = 0"),
              {game, listed});
    // Committing only here means a DbError thrown by any statement above leaves the transaction
    // uncommitted.
    tx.commit();
    return {};
}

qint64 DealerPayments::total(const QList<DealerRow>& rows)
{
    qint64 sum = 0;
    for (const DealerRow& r : rows) {
        bool ok = false;
        // Empty or unparsable salaries add nothing: salaries 80,00 and an empty one sum to 8000
        // hundredths.
        const qint64 v = Money::parse(r.salary, &ok);
        if (ok)
            sum += v;
    }
    return sum;
}
