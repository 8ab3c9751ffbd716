/*
 * Builds one SQL statement per ranking kind. A CTE named e yields one points value per counted
 * entry, and outerSelect sums e per player, joined to PlayersAll for the names. The rows come back
 * sorted by kOrder and are numbered in that order; CsvRows and Report only reshape that list.
 */
#include "seriesranking.h"

#include "core/familyname.h"

#include <QSqlRecord>

namespace {
// An entry's points are its place's points plus its bonus points, a missing side counting 0; for
// example NULL and 3 give 3.
const QString kEntryPoints = QStringLiteral("(IFNULL(r.Points, 0) + IFNULL(pg.BonusPoints, 0))");
const QString kOrder = QStringLiteral(" ORDER BY SummePts DESC, pa.Name, pa.PreName, pa.ID_Player");

QString outerSelect()
{
    // The name expression's own placeholders come after any in the CTE, which is why Rows appends
    // FamilyName::Params after the series id.
    return QStringLiteral("SELECT pa.ID_Player, pa.PreName, %1 AS Name, SUM(e.Pts) AS SummePts FROM e "
                          "JOIN PlayersAll AS pa ON pa.ID_Player = e.ID_Player ")
        .arg(FamilyName::Sql(QStringLiteral("pa.Name")));
}
}

QList<RankingRow> SeriesRanking::Rows(Db& db, const RankingQuery& q)
{
    QString sql;
    DbParams params;
    switch (q.kind) {
    case RankingKind::All:
        // Every entry of the series, also one without a place.
        sql = QStringLiteral("WITH e AS (SELECT pg.ID_Player, %1 AS Pts FROM Games AS g "
                             "JOIN PlayersGame AS pg ON g.ID_Game = pg.ID_Game "
                             "LEFT JOIN Ranking AS r ON pg.ID_Place = r.Record_ID WHERE g.Filter = ?) ")
                  .arg(kEntryPoints)
            + outerSelect() + QStringLiteral("GROUP BY pa.ID_Player") + kOrder;
        params << q.filter1 << FamilyName::Params(q.nameLength);
        break;
    case RankingKind::TopX:
    case RankingKind::Combined: {
        // Placed entries only, numbered per player (and series) from the best.
        const bool combined = q.kind == RankingKind::Combined;
        // ROW_NUMBER numbers each player's placed entries per series from the highest points, so
        // rn <= X keeps the best X; entries with equal points give the same sum whichever of them
        // is kept.
        sql = QStringLiteral("WITH e AS (SELECT pg.ID_Player, g.Filter, %1 AS Pts, ROW_NUMBER() OVER "
                             "(PARTITION BY pg.ID_Player, g.Filter ORDER BY %1 DESC) AS rn FROM PlayersGame AS pg "
                             "JOIN Ranking AS r ON pg.ID_Place = r.Record_ID "
                             "JOIN Games AS g ON g.ID_Game = pg.ID_Game WHERE g.Filter IN (?, ?)) ")
                  .arg(kEntryPoints)
            + outerSelect()
            + QStringLiteral("WHERE (e.Filter = ? AND e.rn <= ?) OR (e.Filter = ? AND e.rn <= ?) GROUP BY pa.ID_Player")
            + kOrder;
        // For TopX both arms use the first series and X, so the WHERE repeats one condition.
        // Combined example: filter1 3, filter2 7, X 5 and Y 3 keep a player's best 5 results in
        // series 3 and best 3 in series 7 and add them.
        const int second = combined ? q.filter2 : q.filter1;
        // Parameters follow the placeholders in text order: the two IN ids, the name parameters,
        // then series and limit for each arm.
        params << q.filter1 << second << FamilyName::Params(q.nameLength) << q.filter1 << q.topX << second
               << (combined ? q.topY : q.topX);
        break;
    }
    }
    QList<RankingRow> result;
    int rank = 0;
    for (const QSqlRecord& r : db.rows(sql, params)) {
        RankingRow row;
        // Ranks count up without gaps even for equal sums, so two players with 40 points get ranks
        // 1 and 2, ordered by name.
        row.rank = ++rank;
        row.idPlayer = r.value(0).toInt();
        row.preName = r.value(1);
        row.name = r.value(2);
        row.points = r.value(3).toLongLong();
        result.append(row);
    }
    return result;
}

QList<QVariantList> SeriesRanking::CsvRows(const QList<RankingRow>& rows)
{
    QList<QVariantList> out;
    out.reserve(rows.size());
    for (const RankingRow& r : rows)
        out.append({r.rank, FamilyName::Combined(r.name, r.preName), r.points});
    return out;
}

ReportData SeriesRanking::Report(const QList<RankingRow>& rows)
{
    ReportData d;
    d.fields = {QStringLiteral("id_Player"), QStringLiteral("PreName"), QStringLiteral("Name"), QStringLiteral("SummePts")};
    d.rows.reserve(rows.size());
    for (const RankingRow& r : rows)
        d.rows.append({QString::number(r.idPlayer), r.preName.toString(), r.name.toString(), QString::number(r.points)});
    return d;
}
