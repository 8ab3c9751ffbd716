#pragma once
// Series of tournaments with placed and unplaced entries, for the ranking,
// report and export tests. Series 1 holds games 1-4, series 2 games 5-6:
//
//   player            series 1 (points + bonus per entry)   series 2
//   Müller, Hans      40, 30, 25, 10                         50
//   Ott, Anna         30, 20+5, unplaced                     -
//   Bauer (no first)  unplaced with 5 bonus                  -
//   (no name), Zoe    placed, NULL points, 3 bonus           -
//   Meier, Karl       -                                      30, 40
//   =Evil, Eva        15, 40                                 -
//
// Series 1 is named `Winter, "Cup"`, series 2 `FilterName`, and a third
// series without games has series 1's name again.
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "support/gamefixture.h"
#include "support/testprogramfolder.h"

#include <QVariant>

struct ScoringFixture {
    TestProgramFolder folder;
    Db* db = nullptr;
    qint64 series1 = -1, series2 = -1, series3 = -1;
    QList<qint64> games;
    qint64 mueller = -1, ott = -1, bauer = -1, zoe = -1, meier = -1, evil = -1;

    ScoringFixture()
    {
        db = &folder.openDatabase()->db();
        series1 = db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES (?)"),
                             {QStringLiteral("Winter, \"Cup\"")});
        series2 = db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES ('FilterName')"));
        series3 = db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES (?)"),
                             {QStringLiteral("Winter, \"Cup\"")});
        for (int i = 1; i <= 6; ++i)
            games << TestGame(QStringLiteral("Game %1").arg(i))
                         .date(QStringLiteral("2026-01-%1").arg(i, 2, 10, QLatin1Char('0')))
                         .series(i <= 4 ? series1 : series2)
                         .add(*db);
        mueller = player(QStringLiteral("Müller"), QStringLiteral("Hans"));
        ott = player(QStringLiteral("Ott"), QStringLiteral("Anna"));
        bauer = player(QStringLiteral("Bauer"), QVariant());
        zoe = player(QVariant(), QStringLiteral("Zoe"));
        meier = player(QStringLiteral("Meier"), QStringLiteral("Karl"));
        evil = player(QStringLiteral("=Evil"), QStringLiteral("Eva"));

        entry(1, mueller, 1, 40);
        entry(2, mueller, 1, 30);
        entry(3, mueller, 2, 25);
        entry(4, mueller, 3, 10);
        entry(5, mueller, 1, 50);
        entry(1, ott, 2, 30);
        entry(2, ott, 2, 20, 5);
        entry(3, ott, -1, {});
        entry(1, bauer, -1, {}, 5);
        entry(3, zoe, 1, QVariant(), 3);
        entry(5, meier, 2, 30);
        entry(6, meier, 1, 40);
        entry(2, evil, 3, 15);
        entry(4, evil, 1, 40);
    }

    // A game on 2026-03-07 with `entrants` players: Name01..NameNN (the third
    // without family name), each with a payment row of 40 cash and tokens.
    qint64 reportGame(int entrants, const QString& name = QStringLiteral("Club Night"))
    {
        const qint64 game = TestGame(name).date("2026-03-07").add(*db);
        for (int i = entrants; i >= 1; --i) {
            const qint64 p = player(i == 3 ? QVariant() : QVariant(QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0'))),
                                    QStringLiteral("First%1").arg(i));
            db->exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player) VALUES (?, ?)"), {game, p});
            db->exec(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Player, BuyIn, CoinIn_1, CoinOut_1) "
                                    "VALUES (?, ?, 40, 2, 1)"),
                     {game, p});
        }
        return game;
    }

    qint64 player(const QVariant& name, const QVariant& preName)
    {
        return db->insert(QStringLiteral("INSERT INTO PlayersAll (Name, PreName) VALUES (?, ?)"), {name, preName});
    }

    // An entry of game n (1-based); place < 0: no place yet.
    void entry(int n, qint64 playerId, int place, const QVariant& points, const QVariant& bonus = {})
    {
        const qint64 game = games.at(n - 1);
        QVariant idPlace;
        if (place > 0) {
            const QVariant existing = db->value(
                QStringLiteral("SELECT Record_ID FROM Ranking WHERE ID_Game = ? AND Place = ?"), {game, place});
            idPlace = existing.isValid() ? existing
                                         : QVariant(db->insert(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points) "
                                                                              "VALUES (?, ?, ?)"),
                                                               {game, place, points}));
        }
        db->exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Place, ID_Place, BonusPoints) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {game, playerId, place > 0 ? QVariant(place) : QVariant(), idPlace, bonus});
    }
};
