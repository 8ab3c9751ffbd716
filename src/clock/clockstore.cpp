/*
 * Reads and writes the clock's columns of a game through Db. LoadGame turns a Games row into a
 * GameClockRow, and SaveGame and SaveCounters each update that row in their own transaction. The
 * rest count players and chips, or fetch ranking columns, shown chip pictures and the logo. Times
 * go through ClockTime as text, prices through Money.
 */
#include "clockstore.h"

#include "clocktime.h"
#include "core/money.h"
#include "core/sqlfield.h"

#include "core/db.h"

#include <QSqlRecord>
#include <stdexcept>

namespace {
// Reads the price as text and parses it with Money::parse; text it rejects throws
// std::runtime_error naming column and text, which ends LoadGame and reaches ClockGame::Load as a
// std::exception.
qint64 price(const QSqlRecord& r, const char* column)
{
    const QString text = SqlField::text(r, column);
    bool ok = true;
    const qint64 amount = Money::parse(text, &ok);
    if (!ok)
        throw std::runtime_error(std::string(column) + ": " + text.toStdString());
    return amount;
}

QStringList rankingColumn(Db& db, int gameId, const QString& column)
{
    QStringList out;
    // The column name is put into the SQL text, since placeholders bind values only; rows come in
    // Place order, and a NULL cell becomes an empty string so positions stay aligned.
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM Ranking WHERE ID_Game = ? ORDER BY Place").arg(column), {gameId});
    for (const QSqlRecord& r : rows) {
        const QVariant v = r.value(0);
        out << (v.isNull() ? QString() : v.toString());
    }
    return out;
}
}

GameClockRow ClockStore::LoadGame(Db& db, int gameId)
{
    GameClockRow g;
    const auto rec = db.one(QStringLiteral("SELECT * FROM Games WHERE ID_Game = ?"), {gameId});
    // An id without a row gives the GameClockRow as default-constructed, without an error.
    if (!rec)
        return g;
    const QSqlRecord& r = *rec;
    g.Name_Tournament = r.value(QStringLiteral("Name_Tournament")).toString();
    g.BuyIn = SqlField::int64OrZero(r, "BuyIn");
    g.Rebuy = SqlField::int64OrZero(r, "Rebuy");
    g.AddOn = SqlField::int64OrZero(r, "AddOn");
    g.ShowPrices = SqlField::flag(r, "ShowPrices");
    g.PricePoint = SqlField::flag(r, "PricePoint");
    g.BuyInPrice = price(r, "BuyInPrice");
    g.ReBuyPrice = price(r, "ReBuyPrice");
    g.AddOnPrice = price(r, "AddOnPrice");
    // Negative counts are raised to 0, so ClockGame's clamp to 65535 and quint16 cast never see
    // one.
    g.ReBuyCount = std::max(0, SqlField::intOrZero(r, "ReBuyCount"));
    g.AddOnCount = std::max(0, SqlField::intOrZero(r, "AddOnCount"));
    const QVariant level = r.value(QStringLiteral("LastLevel"));
    if (!level.isNull())
        g.LastLevel = level.toInt();
    const QVariant last = r.value(QStringLiteral("LastTime"));
    // A NULL remaining time reads as 0, and a negative parse result is raised to 0 as well.
    g.LastTime = last.isNull() ? 0 : std::max(0, ClockTime::parse(last.toString()));
    const QVariant duration = r.value(QStringLiteral("Duration"));
    // Duration stays unset when NULL; ClockGame::Load then starts the session time at 0 through
    // value_or.
    if (!duration.isNull())
        g.Duration = std::max(0, ClockTime::parse(duration.toString()));
    return g;
}

void ClockStore::SaveGame(Db& db, int gameId, int rebuys, int addons, int level, int remainingSeconds,
                          int sessionSeconds, std::optional<bool> showPrices)
{
    Transaction t(db);
    // Both updates share transaction t, so ShowPrices is committed only together with the state.
    db.exec(QStringLiteral("UPDATE Games SET ReBuyCount = ?, AddOnCount = ?, LastLevel = ?, LastTime = ?, Duration = ? "
                           "WHERE ID_Game = ?"),
            {rebuys, addons, level, ClockTime::hms(remainingSeconds), ClockTime::hms(sessionSeconds), gameId});
    if (showPrices)
        db.exec(QStringLiteral("UPDATE Games SET ShowPrices = ? WHERE ID_Game = ?"), {*showPrices ? 1 : 0, gameId});
    t.commit();
}

void ClockStore::SaveCounters(Db& db, int gameId, int rebuys, int addons)
{
    Transaction t(db);
    db.exec(QStringLiteral("UPDATE Games SET ReBuyCount = ?, AddOnCount = ? WHERE ID_Game = ?"), {rebuys, addons, gameId});
    t.commit();
}

void ClockStore::GetPlayerStatus(Db& db, int gameId, int& allPlayers, int& activePlayers)
{
    const auto r = db.one(QStringLiteral("SELECT COUNT(pg.ID_Player) AS Player_Count, COUNT(pg.ID_Place) AS Place_Count "
                                         "FROM PlayersGame AS pg WHERE ID_Game = ?"),
                          {gameId});
    allPlayers = r ? r->value(0).toInt() : 0;
    const int places = r ? r->value(1).toInt() : 0;
    // COUNT of a column skips NULLs, so Place_Count counts only players holding a place: 10
    // entered with 3 placed gives 7 active.
    activePlayers = std::max(0, allPlayers - places);
}

QStringList ClockStore::WinPercent(Db& db, int gameId)
{
    return rankingColumn(db, gameId, QStringLiteral("WinPercent"));
}

QStringList ClockStore::Points(Db& db, int gameId)
{
    return rankingColumn(db, gameId, QStringLiteral("Points"));
}

void ClockStore::ChipCounts(Db& db, int gameId, int& countMax, int& countShown)
{
    // The CASE yields NULL for chips not shown, which COUNT skips, so one query gives both counts.
    const auto r = db.one(QStringLiteral("SELECT COUNT(cg.ID_Chip), COUNT(CASE WHEN cg.ShowChip = 1 THEN cg.ID_Chip END) "
                                         "FROM ChipsGame AS cg WHERE ID_Game = ?"),
                          {gameId});
    countMax = r ? r->value(0).toInt() : 0;
    countShown = r ? r->value(1).toInt() : 0;
}

QList<ChipPicture> ClockStore::ShownChips(Db& db, int gameId, int limit)
{
    QList<ChipPicture> out;
    const auto rows = db.rows(QStringLiteral("SELECT cg.ID_Chip, Chips.ChipValue, Chips.ChipImage FROM ChipsGame AS cg "
                                             "JOIN Chips ON cg.ID_Chip = Chips.ID_Chip "
                                             "WHERE cg.ID_Game = ? AND cg.ShowChip = 1 ORDER BY Chips.ChipValue LIMIT ?"),
                              {gameId, limit});
    for (const QSqlRecord& r : rows) {
        ChipPicture c;
        c.id = r.value(0).toInt();
        c.value = r.value(1);
        c.image = r.value(2).toByteArray();
        out << c;
    }
    return out;
}

QString ClockStore::ChipLabel(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const qlonglong v = value.toLongLong();
    // Below 1000 the value shows whole; above, integer division truncates: 1500 gives "1K", 25000
    // gives "25K".
    if (v < 1000)
        return QString::number(v);
    return QString::number(v / 1000) + QLatin1Char('K');
}

QByteArray ClockStore::Logo(Db& db, int gameId)
{
    const auto r = db.one(QStringLiteral("SELECT l.LogoImage FROM LogosGame AS lg JOIN Logos AS l ON lg.ID_Logo = l.ID_Logo "
                                         "WHERE lg.ID_Game = ? AND l.LogoImage IS NOT NULL"),
                          {gameId});
    // A game without a linked logo holding image data gets an empty QByteArray.
    return r ? r->value(0).toByteArray() : QByteArray();
}
