#pragma once
// The three reports of one tournament as rows: the registered players (with
// empty lines up to a minimum count, for late registrations), the placings,
// and the cash settlement; plus the placings as CSV rows. Read with bound
// statements only; nothing in the database is changed. Money is shown with
// two decimals and a decimal comma ("40,00"). nameLength < 0 gives full
// family names, else names shortened to that length (FamilyName).
#include "core/db.h"
#include "reportdata.h"

#include <QVariant>

class TournamentReports {
public:
    // Name, PreName, BuyIn, CoinIn_1..3, CoinOut_1..3; sorted by the shown
    // family name (players without one last), then padded with empty lines
    // up to `cap` lines. Throws DbError.
    static ReportData Players(Db& db, int idGame, int nameLength, int cap);
    // Name, PreName, Place, Points, Bonuspoints, SumPoints by place; players
    // without a place first. Throws DbError.
    static ReportData Placings(Db& db, int idGame, int nameLength);
    // Place, "Name, PreName", points plus bonus; the placings' order.
    static QList<QVariantList> PlacingsCsv(Db& db, int idGame, int nameLength);
    // One row of sums over the game's Payment rows: SaldoCoin1..3,
    // SumCoinIn1..3, SumCoinOut1..3, Saldo, SumBuyIn, SumSalary; no row when
    // the game has no payment. Throws DbError.
    static ReportData Payment(Db& db, int idGame);
    // A REAL amount as money text; NULL gives "".
    static QString MoneyText(const QVariant& amount);
};
