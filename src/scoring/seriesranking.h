#pragma once
// The rankings of tournament series: the points of every entry of a series
// (the points of the place its ID_Place links to plus its bonus points; a
// missing value counts 0) added up per player, over all results, over each
// player's best X results, or over the best X results in one series and the
// best Y in a second one. Entries without a place count in the all-results
// ranking only (with their bonus points). Ranks are 1..n; equal sums are
// ordered by family name, first name and player id, so print and CSV agree.
#include "core/db.h"
#include "reportdata.h"

#include <QList>
#include <QString>
#include <QVariant>

enum class RankingKind { All = 0, TopX = 1, Combined = 2 };

struct RankingQuery {
    RankingKind kind = RankingKind::All;
    int filter1 = -1;
    int filter2 = -1;   // the second series of the combined ranking
    int topX = 5;       // X: best results counted in the first series
    int topY = 3;       // Y: best results counted in the second series
    int nameLength = -1; // shortened family names of this length; < 0 full names
};

struct RankingRow {
    int rank = 0;
    int idPlayer = -1;
    QVariant preName;
    QVariant name; // as shown (shortened when asked); NULL when the player has none
    qint64 points = 0;
};

class SeriesRanking {
public:
    // Throws DbError.
    static QList<RankingRow> Rows(Db& db, const RankingQuery& query);
    // The CSV rows of a ranking: rank, "Name, PreName", sum.
    static QList<QVariantList> CsvRows(const QList<RankingRow>& rows);
    // The rows for the ranking layouts: id_Player, PreName, Name, SummePts.
    static ReportData Report(const QList<RankingRow>& rows);
};
