#pragma once
// The list behind the tournament picker: every game with its series and key
// numbers, the open sets' games left out, searched by date, name and series as
// substrings, in one of six orders. Search texts are bound values; "%", "_"
// and "\" in them match themselves.
#include <QList>
#include <QString>
#include <QStringList>

class Db;

class GameList {
public:
    // One row: ID_Game, Datum, Name_Tournament, FilterName, BuyInPrice, BuyIn,
    // AddOnPrice, AddOn, all as texts (NULL as empty text).
    using Row = QStringList;
    enum Column { glId, glDate, glName, glSeries, glBuyInPrice, glBuyIn, glAddOnPrice, glAddOn, glCount };

    static inline const QString csDefaultOrder = QStringLiteral("Datum DESC");

    explicit GameList(Db& db) : m_db(db) {}

    // All games except `mainId` and `singleId` (-1 = none).
    QList<Row> all(int mainId, int singleId, const QString& order);
    // Games matching every non-empty search text; the open sets are not left out.
    QList<Row> find(const QString& date, const QString& name, const QString& series, const QString& order);

    // The order after a click on the header of `column` (date, name or series):
    // ascending, unless that column is sorted ascending already. Other columns
    // keep `current`.
    static QString toggledOrder(const QString& current, int column);
    // `order` when it is one of the six known orders, else the default.
    static QString safeOrder(const QString& order);
    // The LIKE pattern that finds `text` anywhere (escape character "\").
    static QString containsPattern(const QString& text);

private:
    QList<Row> run(const QString& where, const QVariantList& params, const QString& order);
    Db& m_db;
};
