/*
 * Checks the preset prize-share and points tables, and how PointsGrid takes them in. Shares come
 * back as qint64 lists that sum to 10000, and the grid shows them as hundredths with a comma, so
 * 3334 becomes "33,34". The data-driven tests compare each list in run-length form via runs(),
 * then check the sum and that no share is negative. The grid tests cover ApplyPoints and
 * ApplyShares, the total text and TotalExceeds, edits that setData refuses, and how rows are
 * inserted, deleted and renumbered.
 */
#include "scoring/pointsgrid.h"
#include "scoring/pointspresets.h"

#include <QtTest>

namespace {
// "1875 1125 750 600x4 450x3 250x10": equal neighbours are written once with a count.
template <typename T>
QString runs(const QList<T>& values)
{
    QStringList out;
    // i jumps straight to j, so each run of equal neighbours is written once. For
    // {600,600,600,600,450}, j stops at index 4, giving "600x4", and then "450". An empty list
    // gives an empty string, which the "no paid place" rows expect.
    for (int i = 0; i < values.size();) {
        int j = i;
        while (j < values.size() && values[j] == values[i])
            ++j;
        // The count is written only for runs longer than one, so a single value is written as the
        // plain number.
        out << (j - i > 1 ? QStringLiteral("%1x%2").arg(values[i]).arg(j - i) : QString::number(values[i]));
        i = j;
    }
    return out.join(QLatin1Char(' '));
}

// Totals in qint64, matching the element type, for the check that shares add up to 10000.
qint64 sum(const QList<qint64>& values)
{
    qint64 s = 0;
    for (qint64 v : values)
        s += v;
    return s;
}
}

class TestPointsPresets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shares_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // An empty expected string means an empty list, and shares() skips the sum check for it.
        QTest::newRow("S+G, nobody entered: no paid place") << "SnG" << 0 << "";
        QTest::newRow("S+G, 4 entries: the winner takes all") << "SnG" << 4 << "10000";
        QTest::newRow("S+G, 5 entries: two places") << "SnG" << 5 << "7000 3000";
        QTest::newRow("S+G, 21 entries: five places") << "SnG" << 21 << "4000 2500 2000 1000 500";
        QTest::newRow("MTT, 200 entries: refused") << "MTT" << 200 << "";
        // The row adds up to 1875+1125+750+4·600+3·450+10·250 = 10000 exactly, so nothing is left
        // to place.
        QTest::newRow("MTT, 201: 20 places, no gap")
            << "MTT" << 201 << "1875 1125 750 600x4 450x3 250x10";
        QTest::newRow("MTT, 205: 20,5 places round to even 20")
            << "MTT" << 205 << "1875 1125 750 600x4 450x3 250x10";
        // 22 places leave 12 tail places sharing 2500: 12·208 = 2496, and the missing 4 goes to
        // place 1 (1875 becomes 1879).
        QTest::newRow("MTT, 215: 21,5 places round to even 22, the gap of 4 to place 1")
            << "MTT" << 215 << "1879 1125 750 600x4 450x3 208x12";
        QTest::newRow("MTT, 230: the gap of 4 goes to place 1")
            << "MTT" << 230 << "1879 1125 750 600x4 450x3 192x13";
        // 14 places. The 15 tail places at 167 would make 2505, so the last one gets 162 and the
        // tail comes to 2500.
        QTest::newRow("MTT, 250: the surplus of 5 comes off the last place")
            << "MTT" << 250 << "1875 1125 750 600x4 450x3 167x14 162";
        // 104 places with 94 in the tail: 56·27 + 38·26 = 1512 + 988 = 2500, so the cut falls on
        // the last 38 instead of pushing any share down to zero or below.
        QTest::newRow("MTT, 1035: no share below zero, the surplus from the last 38 places")
            << "MTT" << 1035 << "1875 1125 750 600x4 450x3 27x56 26x38";
        QTest::newRow("DoN, one entry: no paid place") << "DoN" << 1 << "";
        // 10000 split three ways is 3333 with 1 left over, so place 1 gets 3334. For 14 entries
        // there are 7 places: 1432 + 6·1428 = 10000.
        QTest::newRow("DoN, 7 entries: three places, the remainder to place 1")
            << "DoN" << 7 << "3334 3333x2";
        QTest::newRow("DoN, 14 entries") << "DoN" << 14 << "1432 1428x6";
    }
    void shares()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QList<qint64> s;
        if (kind == QLatin1String("SnG"))
            s = PointsPresets::SitAndGo(n);
        else if (kind == QLatin1String("MTT"))
            s = PointsPresets::MultiTable(n);
        else
            s = PointsPresets::DoubleOrNothing(n);
        // All three checks run on every row: the run-length text, a total of exactly 10000 when
        // anything is paid, and no negative share.
        QCOMPARE(runs(s), expected);
        if (!s.isEmpty())
            QCOMPARE(sum(s), qint64(10000));
        for (qint64 v : s)
            QVERIFY(v >= 0);
    }

    void multiTablePlaces_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("places");
        QTest::newRow("201") << 201 << 20;
        QTest::newRow("205 halves to even") << 205 << 20;
        QTest::newRow("215 halves to even") << 215 << 22;
        QTest::newRow("216") << 216 << 22;
        QTest::newRow("1035 halves to even") << 1035 << 104;
    }
    void multiTablePlaces()
    {
        QFETCH(int, n);
        QFETCH(int, places);
        // The place count and the length of the share list must agree. The rows read as a tenth of
        // n with halves going to the even neighbour: 205 gives 20.5, then 20; 215 gives 21.5, then
        // 22; 1035 gives 103.5, then 104.
        QCOMPARE(PointsPresets::MultiTablePlaces(n), places);
        QCOMPARE(PointsPresets::MultiTable(n).size(), places);
        // The cut-off between 200 and 201 entries is checked once more on each data row, which
        // matches the refused 200-entry row in shares().
        QVERIFY(!PointsPresets::MultiTableAllowed(200));
        QVERIFY(PointsPresets::MultiTableAllowed(201));
    }

    void points_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // The run lengths give 12, 15 and 20 places. The count steps up between 40 and 41 entries
        // and again by 61.
        QTest::newRow("VHC, 40 entries: 12 places") << 40 << "100 80 65 55 45 35 30 25 20x2 15x2";
        QTest::newRow("VHC, 41 entries: 15 places") << 41 << "120 95 75 60 50 40 35 30 25x2 20x2 15x3";
        QTest::newRow("VHC, 61 entries: 20 places") << 61 << "160 130 105 85 70 60 50 40x2 30x2 25x3 20x3 15x3";
    }
    void points()
    {
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(runs(PointsPresets::Varnholm(n)), expected);
    }

    // Presets on the grid: each writes its own column only, appends rows as
    // needed and never removes one.
    void presetsOnTheGrid()
    {
        PointsGrid grid;
        // Thirty rows are made first so that the test can show ApplyPoints leaves rows beyond its
        // list untouched instead of removing them.
        for (int i = 0; i < 30; ++i)
            grid.AppendRow();
        grid.setData(grid.index(0, PointsGrid::colShare), QStringLiteral("60"), Qt::EditRole);
        // Tarnwald fills rows 0 to 17, from 33 down to 1. Rows 18 to 29 stay empty, and the count
        // stays at 30.
        grid.ApplyPoints(PointsPresets::Tarnwald());
        QCOMPARE(grid.count(), 30);
        QCOMPARE(grid.rows()[0].points, QStringLiteral("33"));
        QCOMPARE(grid.rows()[17].points, QStringLiteral("1"));
        for (int r = 18; r < 30; ++r)
            QVERIFY(grid.rows()[r].points.isEmpty());
        QCOMPARE(grid.rows()[0].share, QStringLiteral("60")); // the shares stay

        PointsGrid small;
        // On an empty grid ApplyShares appends the three rows it needs and fills in their places.
        small.ApplyShares(PointsPresets::DoubleOrNothing(7));
        QCOMPARE(small.count(), 3);
        QCOMPARE(small.rows()[0].share, QStringLiteral("33,34"));
        QCOMPARE(small.rows()[2].place, QStringLiteral("3"));
        QCOMPARE(small.TotalText(), QStringLiteral("100,00"));
        // A one-entry list writes "100,00" into row 0 and blanks the shares of rows 1 and 2, but
        // keeps the rows.
        small.ApplyShares(PointsPresets::SitAndGo(4));
        QCOMPARE(small.count(), 3); // surplus rows stay, emptied
        QCOMPARE(small.rows()[0].share, QStringLiteral("100,00"));
        QVERIFY(small.rows()[1].share.isEmpty());
        // An empty list blanks every share, and the total of the rows still there reads "0,00".
        small.ApplyShares(PointsPresets::DoubleOrNothing(1)); // clears, writes nothing
        QCOMPARE(small.TotalText(), QStringLiteral("0,00"));
    }

    void totalTurnsRedAbove100()
    {
        PointsGrid grid;
        // With no rows at all the total is an empty string, not "0,00".
        QCOMPARE(grid.TotalText(), QString());
        for (const char* share : {"50", "30", "20"}) {
            grid.AppendRow();
            QVERIFY(grid.setData(grid.index(grid.count() - 1, PointsGrid::colShare), QString::fromLatin1(share),
                                 Qt::EditRole));
        }
        QCOMPARE(grid.TotalText(), QStringLiteral("100,00"));
        QVERIFY(!grid.TotalExceeds());
        // 50 + 30 + 20,01 = 100,01, which is just over 100 and so sets TotalExceeds.
        QVERIFY(grid.setData(grid.index(2, PointsGrid::colShare), QStringLiteral("20,01"), Qt::EditRole));
        QCOMPARE(grid.TotalText(), QStringLiteral("100,01"));
        QVERIFY(grid.TotalExceeds());
        // What the editors refuse never reaches the grid.
        QVERIFY(!grid.setData(grid.index(2, PointsGrid::colShare), QStringLiteral("1000"), Qt::EditRole));
        QVERIFY(!grid.setData(grid.index(2, PointsGrid::colPoints), QStringLiteral("12345"), Qt::EditRole));
        QVERIFY(!grid.setData(grid.index(2, PointsGrid::colPlace), QStringLiteral("9"), Qt::EditRole));
        QCOMPARE(grid.rows()[2].share, QStringLiteral("20,01"));
    }

    void insertDeleteRenumber()
    {
        PointsGrid grid;
        // InsertRow(-1) on an empty grid returns index 0 and numbers that row 1.
        QCOMPARE(grid.InsertRow(-1), 0); // an empty grid gets place 1
        QCOMPARE(grid.rows()[0].place, QStringLiteral("1"));
        QVERIFY(grid.DeleteRow(0));
        QCOMPARE(grid.count(), 0);
        QVERIFY(!grid.DeleteRow(0));
        for (int i = 0; i < 5; ++i)
            grid.AppendRow();
        // The new blank row takes index 2, and every place is renumbered to stay 1..n in row
        // order.
        grid.InsertRow(2); // at row 3 of places 1..5
        QStringList places;
        for (const PointsRow& r : grid.rows())
            places << r.place;
        QCOMPARE(places.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 5 6"));
        QVERIFY(grid.rows()[2].points.isEmpty());
        // Deleting renumbers the rest too, so no gap is left in the places.
        grid.DeleteRow(1); // row 2
        places.clear();
        for (const PointsRow& r : grid.rows())
            places << r.place;
        QCOMPARE(places.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 5"));
        grid.AppendNextPlace();
        QCOMPARE(grid.rows().last().place, QStringLiteral("6"));
    }
};

QTEST_GUILESS_MAIN(TestPointsPresets)
#include "tst_pointspresets.moc"
