/*
 * Reads one tournament's players, placings and cash totals and turns them into ReportData rows of
 * text, or into CSV rows, for the report layouts. Each query puts the FamilyName parameters first
 * and the game id last, matching the order in which the placeholders appear in the SQL. Amounts
 * are handled as whole hundredths and only formatted at the end.
 */
#include "tournamentreports.h"

#include "core/money.h"
#include "core/familyname.h"

#include <QSqlRecord>
#include <cmath>

namespace {
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

qint64 hundredths(const QVariant& amount)
{
    return amount.isNull() ? 0 : qint64(std::llround(amount.toDouble() * 100.0));
}

QString placingsSql()
{
    return QStringLiteral("SELECT %1 AS Name, pa.PreName, pg.Place, r.Points, pg.BonusPoints, "
                          "(IFNULL(r.Points, 0) + IFNULL(pg.BonusPoints, 0)) AS SumPoints "
                          "FROM PlayersGame AS pg JOIN PlayersAll AS pa ON pg.ID_Player = pa.ID_Player "
                          "LEFT JOIN Ranking AS r ON pg.ID_Place = r.Record_ID WHERE pg.ID_Game = ? "
                          "ORDER BY pg.Place, pa.Name, pa.PreName, pa.ID_Player")
        .arg(FamilyName::Sql(QStringLiteral("pa.Name")));
}
}

QString TournamentReports::MoneyText(const QVariant& amount)
{
    // NULL gives an empty cell rather than a formatted zero.
    return amount.isNull() ? QString() : Money::format(hundredths(amount));
}

ReportData TournamentReports::Players(Db& db, int idGame, int nameLength, int cap)
{
    ReportData d;
    d.fields = {QStringLiteral("Name"), QStringLiteral("PreName"), QStringLiteral("BuyIn"),
                QStringLiteral("CoinIn_1"), QStringLiteral("CoinIn_2"), QStringLiteral("CoinIn_3"),
                QStringLiteral("CoinOut_1"), QStringLiteral("CoinOut_2"), QStringLiteral("CoinOut_3")};
    // The LEFT JOIN picks only the lowest-numbered Payment row of the player in this game. Several
    // payment rows therefore never repeat a player, and a player without any still appears with
    // empty money and token columns. Name IS NULL sorts players without a family name last.
    const QString sql =
        QStringLiteral("SELECT %1 AS Name, pa.PreName, p.BuyIn, p.CoinIn_1, p.CoinIn_2, p.CoinIn_3, "
                       "p.CoinOut_1, p.CoinOut_2, p.CoinOut_3 FROM PlayersGame AS pg "
                       "JOIN PlayersAll AS pa ON pg.ID_Player = pa.ID_Player "
                       "LEFT JOIN Payment AS p ON p.Record_ID = (SELECT MIN(x.Record_ID) FROM Payment AS x "
                       "WHERE x.ID_Game = pg.ID_Game AND x.ID_Player = pg.ID_Player) "
                       "WHERE pg.ID_Game = ? ORDER BY Name IS NULL, Name, pa.PreName, pg.Record_ID")
            .arg(FamilyName::Sql(QStringLiteral("pa.Name")));
    DbParams params = FamilyName::Params(nameLength);
    params << idGame;
    for (const QSqlRecord& r : db.rows(sql, params)) {
        QStringList row{text(r.value(0)), text(r.value(1)), MoneyText(r.value(2))};
        // Columns 3 to 8 are the six token counts, shown as they are.
        for (int c = 3; c < 9; ++c)
            row << text(r.value(c));
        d.rows.append(row);
    }
    // Pads with empty rows of nine cells up to cap. With cap 20 and 14 players, six blank rows
    // follow; a cap at or below the player count adds none.
    while (d.rows.size() < cap)
        d.rows.append(QStringList(d.fields.size()));
    return d;
}

ReportData TournamentReports::Placings(Db& db, int idGame, int nameLength)
{
    ReportData d;
    d.fields = {QStringLiteral("Name"),   QStringLiteral("PreName"),     QStringLiteral("Place"),
                QStringLiteral("Points"), QStringLiteral("Bonuspoints"), QStringLiteral("SumPoints")};
    DbParams params = FamilyName::Params(nameLength);
    params << idGame;
    for (const QSqlRecord& r : db.rows(placingsSql(), params)) {
        QStringList row;
        // Place, points and bonus points stay empty when NULL, while SumPoints always holds a
        // number because the SQL turns both missing sides into 0.
        for (int c = 0; c < 6; ++c)
            row << text(r.value(c));
        d.rows.append(row);
    }
    return d;
}

QList<QVariantList> TournamentReports::PlacingsCsv(Db& db, int idGame, int nameLength)
{
    DbParams params = FamilyName::Params(nameLength);
    params << idGame;
    QList<QVariantList> out;
    for (const QSqlRecord& r : db.rows(placingsSql(), params)) {
        // The place becomes an integer, or stays NULL for an unplaced player instead of turning
        // into 0.
        const QVariant place = r.value(2).isNull() ? QVariant() : QVariant(r.value(2).toLongLong());
        out.append({place, FamilyName::Combined(r.value(0), r.value(1)), r.value(5).toLongLong()});
    }
    return out;
}

ReportData TournamentReports::Payment(Db& db, int idGame)
{
    ReportData d;
    d.fields = {QStringLiteral("SaldoCoin1"), QStringLiteral("SaldoCoin2"), QStringLiteral("SaldoCoin3"),
                QStringLiteral("SumCoinIn1"), QStringLiteral("SumCoinIn2"), QStringLiteral("SumCoinIn3"),
                QStringLiteral("SumCoinOut1"), QStringLiteral("SumCoinOut2"), QStringLiteral("SumCoinOut3"),
                QStringLiteral("Saldo"), QStringLiteral("SumBuyIn"), QStringLiteral("SumSalary")};
    // GROUP BY ID_Game makes the query return no row at all when the game has no payments, instead
    // of one row of NULL sums.
    const auto r = db.one(QStringLiteral("SELECT SUM(CoinIn_1), SUM(CoinIn_2), SUM(CoinIn_3), SUM(CoinOut_1), "
                                         "SUM(CoinOut_2), SUM(CoinOut_3), SUM(BuyIn), SUM(Salary) FROM Payment "
                                         "WHERE ID_Game = ? GROUP BY ID_Game"),
                          {idGame});
    // In that case the report has its fields but no row.
    if (!r)
        return d;
    QStringList row;
    for (int k = 0; k < 3; ++k)
        row << QString::number(r->value(k).toLongLong() - r->value(3 + k).toLongLong());
    for (int c = 0; c < 6; ++c)
        row << QString::number(r->value(c).toLongLong());
    // Sums are turned into hundredths before subtracting, so a buy-in total of 250.00 and salaries
    // of 40.00 give 25000 minus 4000, that is 21000 hundredths for Saldo.
    const qint64 buyIn = hundredths(r->value(6));
    const qint64 salary = hundredths(r->value(7));
    // The values follow the order of fields: three balances, six sums, then Saldo, SumBuyIn and
    // SumSalary.
    row << Money::format(buyIn - salary) << Money::format(buyIn) << Money::format(salary);
    d.rows.append(row);
    return d;
}
