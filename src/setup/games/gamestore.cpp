/*
 * Reads and writes a tournament's Games row. load maps a joined record into GameData; insertNew
 * and update write the shared fields from fieldValues plus their own columns. copyFromTemplate
 * duplicates a game under today's date together with its Blinds, Ranking, ChipsGame, LogosGame and
 * MailTexte rows. Series are stored as Filter ids: seriesId turns a name into an id, inserting a
 * new GamesFilter row when none matches, and seriesNames lists the names in locale order. Each
 * write runs inside a Transaction that is committed at the end.
 */
#include "setup/games/gamestore.h"

#include "core/db.h"
#include "core/sqlfield.h"

#include <QCollator>
#include <QSqlRecord>

#include <algorithm>

namespace {
QVariant optionalBool(const std::optional<bool>& v)
{
    // An unset optional becomes a null value typed as bool, so the column receives NULL.
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<bool>());
}

// Chip counts go into INTEGER columns: an empty cell is no value.
QVariant chips(const QString& text)
{
    // For example, "  " gives a null value that is stored as NULL, and "500 " gives "500".
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}
}

std::optional<GameData> GameStore::load(int idGame)
{
    const auto rec = m_db.one(QStringLiteral("SELECT G.Name_Tournament, G.Datum, Gf.FilterName, G.BuyInPrice, G.BuyIn, "
                                             "G.ReBuyPrice, G.ReBuy, G.AddOnPrice, G.AddOn, G.ReBuyCount, G.AddOnCount, "
                                             "G.ShowPrices, G.PricePoint "
                                             "FROM Games AS G LEFT JOIN GamesFilter AS Gf ON G.Filter = Gf.Filter_ID "
                                             "WHERE G.ID_Game = ?"),
                              {idGame});
    if (!rec)
        return std::nullopt;
    GameData d;
    d.name = rec->value(0).toString();
    // Datum is read as text in csDateFormat. Unparsable text gives an invalid QDate, which
    // fieldValues later replaces with today.
    d.date = QDate::fromString(rec->value(1).toString(), csDateFormat);
    d.series = rec->value(2).toString();
    d.buyInPrice = rec->value(3).toString();
    d.buyIn = rec->value(4).toString();
    d.reBuyPrice = rec->value(5).toString();
    d.reBuy = rec->value(6).toString();
    d.addOnPrice = rec->value(7).toString();
    d.addOn = rec->value(8).toString();
    d.reBuyCount = SqlField::text(*rec, 9);
    d.addOnCount = SqlField::text(*rec, 10);
    // A NULL column leaves the optional unset, so a later save writes NULL back through
    // optionalBool.
    if (!rec->isNull(11))
        d.showPrices = SqlField::flag(rec->value(11));
    if (!rec->isNull(12))
        d.pricePoint = SqlField::flag(rec->value(12));
    return d;
}

int GameStore::playerCount(int idGame)
{
    // COUNT(ID_Player) skips rows whose ID_Player is NULL.
    return m_db.value(QStringLiteral("SELECT COUNT(ID_Player) FROM PlayersGame WHERE ID_Game = ?"), {idGame}).toInt();
}

QVariantList GameStore::fieldValues(const GameData& d, const QDate& today)
{
    // This may insert a new GamesFilter row, so building the field values already writes to the
    // database, inside the caller's transaction.
    const auto series = seriesId(d.series);
    // The nine values follow Name_Tournament, BuyInPrice, BuyIn, ReBuyPrice, ReBuy, AddOnPrice,
    // AddOn, Datum and Filter. Both the INSERT and the UPDATE list their columns in this order.
    return {d.name,
            d.buyInPrice,
            chips(d.buyIn),
            d.reBuyPrice,
            chips(d.reBuy),
            d.addOnPrice,
            chips(d.addOn),
            dateText(d.date.isValid() ? d.date : today),
            series ? QVariant(*series) : QVariant(QMetaType::fromType<qint64>())};
}

int GameStore::insertNew(const GameData& data, const QDate& today)
{
    Transaction tx(m_db);
    QVariantList p = fieldValues(data, today);
    // MaxSeats is set only here, and update leaves it unchanged.
    p << cNewGameMaxSeats << optionalBool(data.showPrices) << optionalBool(data.pricePoint);
    const qint64 id = m_db.insert(QStringLiteral("INSERT INTO Games (Name_Tournament, BuyInPrice, BuyIn, ReBuyPrice, "
                                                 "ReBuy, AddOnPrice, AddOn, Datum, Filter, MaxSeats, ShowPrices, "
                                                 "PricePoint) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  p);
    tx.commit();
    return int(id);
}

void GameStore::update(int idGame, const GameData& data, const QDate& today)
{
    Transaction tx(m_db);
    QVariantList p = fieldValues(data, today);
    // idGame comes last because it binds the WHERE placeholder.
    p << optionalBool(data.showPrices) << optionalBool(data.pricePoint) << idGame;
    m_db.exec(QStringLiteral("UPDATE Games SET Name_Tournament = ?, BuyInPrice = ?, BuyIn = ?, ReBuyPrice = ?, "
                             "ReBuy = ?, AddOnPrice = ?, AddOn = ?, Datum = ?, Filter = ?, ShowPrices = ?, "
                             "PricePoint = ? WHERE ID_Game = ?"),
              p);
    tx.commit();
}

int GameStore::copyFromTemplate(int templateId, const QDate& today)
{
    Transaction tx(m_db);
    // A missing template returns -1 before anything is written, and the transaction is never
    // committed.
    if (!m_db.one(QStringLiteral("SELECT 1 FROM Games WHERE ID_Game = ?"), {templateId}))
        return -1;
    // Every column is copied from the template, MaxSeats and Filter included, except Datum, which
    // is bound to today.
    const qint64 id = m_db.insert(
        QStringLiteral("INSERT INTO Games (Name_Tournament, BuyInPrice, BuyIn, ReBuyPrice, ReBuy, AddOnPrice, AddOn, "
                       "MaxSeats, Filter, ShowPrices, PricePoint, Datum) "
                       "SELECT Name_Tournament, BuyInPrice, BuyIn, ReBuyPrice, ReBuy, AddOnPrice, AddOn, MaxSeats, "
                       "Filter, ShowPrices, PricePoint, ? FROM Games WHERE ID_Game = ?"),
        {dateText(today), templateId});
    // Each copy binds the new id first, for the selected value, and the template id second, for
    // the WHERE clause.
    const QVariantList ids{id, templateId};
    // The ORDER BY clauses make the inserted rows follow the template's order, by Nr here and by
    // record id below.
    m_db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn) "
                             "SELECT ?, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn FROM Blinds "
                             "WHERE ID_Game = ? ORDER BY Nr"),
              ids);
    m_db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) "
                             "SELECT ?, Place, Points, WinPercent FROM Ranking WHERE ID_Game = ? ORDER BY Record_ID"),
              ids);
    m_db.exec(QStringLiteral("INSERT INTO ChipsGame (ID_Game, ID_Chip, ShowChip) "
                             "SELECT ?, ID_Chip, ShowChip FROM ChipsGame WHERE ID_Game = ? ORDER BY Record_ID"),
              ids);
    m_db.exec(QStringLiteral("INSERT INTO LogosGame (ID_Game, ID_Logo) "
                             "SELECT ?, ID_Logo FROM LogosGame WHERE ID_Game = ? ORDER BY Record_ID"),
              ids);
    // Mail texts are copied along with the structure, and no other mail table is touched here.
    m_db.exec(QStringLiteral("INSERT INTO MailTexte (ID_Game, Subject, Body, Mail_Layout) "
                             "SELECT ?, Subject, Body, Mail_Layout FROM MailTexte WHERE ID_Game = ? ORDER BY ID_MailText"),
              ids);
    tx.commit();
    return int(id);
}

QStringList GameStore::seriesNames(const QLocale& locale)
{
    QStringList names;
    for (const QSqlRecord& r : m_db.rows(QStringLiteral("SELECT FilterName FROM GamesFilter ORDER BY FilterName")))
        names << r.value(0).toString();
    // The C locale (a machine without one) would compare code points and put
    // "Äpfel" after "Zeta"; any language's collation keeps it beside "Apfel".
    // Names that differ only in letter case keep the database's order.
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

std::optional<qint64> GameStore::seriesId(const QString& name)
{
    // For example, " Winter " is looked up as "Winter", while a blank name gives no id, so Filter
    // is stored as NULL.
    const QString n = name.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    Transaction tx(m_db);
    // If several series share the name, the lowest Filter_ID is used. The lookup and any insert
    // run in one transaction.
    const QVariant found = m_db.value(QStringLiteral("SELECT Filter_ID FROM GamesFilter WHERE FilterName = ? "
                                                     "ORDER BY Filter_ID LIMIT 1"),
                                      {n});
    const qint64 id = found.isValid()
        ? found.toLongLong()
        : m_db.insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES (?)"), {n});
    tx.commit();
    return id;
}
