/*
 * Checks the series ranking built by SeriesRanking::Rows for each ranking kind with different
 * best-X and best-Y limits and name lengths, and the CSV text made from those rows. All cases read
 * the same ScoringFixture, created once in initTestCase. shown renders each row as rank, name,
 * first name and points, so a whole ranking compares as one string.
 */
#include "scoring/scoringfixture.h"
#include "scoring/csvwriter.h"
#include "scoring/seriesranking.h"

#include <QtTest>

namespace {
// "1 Müller Hans 105; 2 ..." (a NULL name or first name shows as "-").
QString shown(const QList<RankingRow>& rows)
{
    QStringList out;
    for (const RankingRow& r : rows)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.rank)
                   .arg(r.name.isNull() ? QStringLiteral("-") : r.name.toString(),
                        r.preName.isNull() ? QStringLiteral("-") : r.preName.toString())
                   .arg(r.points);
    return out.join(QStringLiteral("; "));
}
}

class TestSeriesRanking : public QObject {
    Q_OBJECT
    std::unique_ptr<ScoringFixture> m_f; // read only: one for all cases

private Q_SLOTS:
    void initTestCase()
    {
        m_f = std::make_unique<ScoringFixture>();
    }
    void cleanupTestCase()
    {
        m_f.reset();
    }

    void rankings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<QString>("expected");
        // Eva and Anna tie on 55 and still get ranks 2 and 3, ordered by family name; Bauer, who
        // has no place, is in only with kind 0.
        QTest::newRow("all results: unplaced entries count with their bonus, ties by family name")
            << 0 << 5 << 3 << -1 << "1 Müller Hans 105; 2 =Evil Eva 55; 3 Ott Anna 55; 4 Bauer - 5; 5 - Zoe 3";
        QTest::newRow("best 2: placed entries only, a NULL-points place counts its bonus")
            << 1 << 2 << 3 << -1 << "1 Müller Hans 70; 2 =Evil Eva 55; 3 Ott Anna 55; 4 - Zoe 3";
        QTest::newRow("best 5: X above a player's entries counts them all")
            << 1 << 5 << 3 << -1 << "1 Müller Hans 105; 2 =Evil Eva 55; 3 Ott Anna 55; 4 - Zoe 3";
        // Müller's 120 is his 70 from best 2 of series 1 plus the 50 he has in series 2 alone, as
        // seriesAreChosenById shows; Meier appears only once series 2 is added.
        QTest::newRow("best 2 + best 1 of series 2: a player only in series 2 is ranked")
            << 2 << 2 << 1 << -1 << "1 Müller Hans 120; 2 =Evil Eva 55; 3 Ott Anna 55; 4 Meier Karl 40; 5 - Zoe 3";
        QTest::newRow("best 1 + best 2 of series 2")
            << 2 << 1 << 2 << -1 << "1 Müller Hans 90; 2 Meier Karl 70; 3 =Evil Eva 40; 4 Ott Anna 30; 5 - Zoe 3";
        // A nameLength of 3 cuts longer family names to three characters and a dot, leaves Ott as
        // it is and keeps first names whole; the -1 in the other rows leaves names untouched.
        QTest::newRow("short names of length 3")
            << 0 << 5 << 3 << 3 << "1 Mül. Hans 105; 2 =Ev. Eva 55; 3 Ott Anna 55; 4 Bau. - 5; 5 - Zoe 3";
    }
    void rankings()
    {
        QFETCH(int, kind);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, nameLength);
        QFETCH(QString, expected);
        ScoringFixture& f = *m_f;
        RankingQuery q;
        q.kind = static_cast<RankingKind>(kind);
        q.filter1 = int(f.series1);
        q.filter2 = int(f.series2);
        q.topX = x;
        q.topY = y;
        q.nameLength = nameLength;
        QCOMPARE(shown(SeriesRanking::Rows(*f.db, q)), expected);
    }

    // The series is the one of that id: a second series of the same name and
    // a series named like a column of its table do not get in the way.
    void seriesAreChosenById()
    {
        ScoringFixture& f = *m_f;
        RankingQuery q;
        q.filter1 = int(f.series3);
        QVERIFY(SeriesRanking::Rows(*f.db, q).isEmpty());
        q.filter1 = int(f.series2);
        // Series 2 on its own ranks just two players.
        QCOMPARE(shown(SeriesRanking::Rows(*f.db, q)), QStringLiteral("1 Meier Karl 70; 2 Müller Hans 50"));
    }

    void csvRows()
    {
        ScoringFixture& f = *m_f;
        RankingQuery q;
        q.filter1 = int(f.series1);
        // Name and first name become one field, quoted because of the comma; the =Evil name gets a
        // leading apostrophe, and where one part is NULL only the other is written, unquoted.
        QCOMPARE(CsvWriter::Format(SeriesRanking::CsvRows(SeriesRanking::Rows(*f.db, q))),
                 QStringLiteral("1,\"Müller, Hans\",105\n2,\"'=Evil, Eva\",55\n3,\"Ott, Anna\",55\n4,Bauer,5\n5,Zoe,3\n")
                     .toUtf8());
    }
};

QTEST_MAIN(TestSeriesRanking)
#include "tst_seriesranking.moc"
