// Prize pool, exact and rounded prizes, points and chips, in integer hundredths.
#include "clock/chipstatus.h"
#include "core/money.h"
#include "clock/prizetable.h"

#include <QLocale>
#include <limits>
#include <numeric>
#include <QtTest>

namespace {
// Turns each amount in hundredths into its Money::format text, so a whole list of results can be
// checked against a text column with one QCOMPARE. An empty list gives an empty list.
QStringList formatted(const QList<qint64>& amounts)
{
    QStringList out;
    for (const qint64 a : amounts)
        out << Money::format(a);
    return out;
}
}

// QtTest runs each test slot once per row that its matching _data slot adds, and QFETCH reads the
// columns by name.
class TestPrizeTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the default locale to US English once, before any row runs, so the expected texts do
    // not depend on the locale of the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void moneyTexts_data();
    void moneyTexts();
    void prizes_data();
    void prizes();
    void roundFive_data();
    void roundFive();
    void pointsAndTrailingPlaces();
    void chips_data();
    void chips();
};

// Each row gives the text typed in, whether parse should report success, and what the parsed
// hundredths format back to. Half a cent rounds away from zero: "2,525" gives 253 and "-2,525"
// gives -253, while "2,5249" gives 252. Text that cannot be read gives 0, and an empty text is
// accepted as 0.
void TestPrizeTable::moneyTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma") << "10,00" << true << "10,00";
    QTest::newRow("whole") << "10" << true << "10,00";
    QTest::newRow("one decimal") << "0,5" << true << "0,50";
    QTest::newRow("half away from zero") << "2,525" << true << "2,53";
    QTest::newRow("below half") << "2,5249" << true << "2,52";
    QTest::newRow("negative half") << "-2,525" << true << "-2,53";
    QTest::newRow("point") << "1234.5" << true << "1234,50";
    QTest::newRow("empty") << "" << true << "0,00";
    QTest::newRow("two separators") << "1,2,3" << false << "0,00";
    QTest::newRow("letters") << "zehn" << false << "0,00";
}

void TestPrizeTable::moneyTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    // The flag starts as the opposite of the expected result, so the second comparison only passes
    // if parse really writes it.
    bool good = !ok;
    QCOMPARE(Money::format(Money::parse(text, &good)), shown);
    QCOMPARE(good, ok);
}

// The pool is players times buy-in plus rebuys times re-buy plus add-ons times add-on. For the
// first row that is 20 × 10,00 + 3 × 10,00 + 2 × 5,00 = 240,00. In the rounded column every place
// but the last drops its cents and rises to the next multiple of five, and the last place takes
// what is left of the paid total. So 72,00 becomes 75,00 and the last place gets 240,00 − 120,00 −
// 75,00 = 45,00.
void TestPrizeTable::prizes_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("rebuys");
    QTest::addColumn<int>("addons");
    QTest::addColumn<QString>("buyIn");
    QTest::addColumn<QString>("reBuy");
    QTest::addColumn<QString>("addOn");
    QTest::addColumn<QStringList>("shares");
    QTest::addColumn<QString>("pool");
    QTest::addColumn<QString>("paid"); // what the shares give together: the pool when they add up to 100 %
    QTest::addColumn<QStringList>("exact");
    QTest::addColumn<QStringList>("rounded");
    QTest::newRow("240,00 in 50/30/20") << 20 << 3 << 2 << "10,00" << "10,00" << "5,00" << QStringList{"50", "30", "20"}
                                        << "240,00" << "240,00" << QStringList{"120,00", "72,00", "48,00"}
                                        << QStringList{"120,00", "75,00", "45,00"};
    // Here the pool is 20 × 10,00 + 4 × 10,00 + 3 × 0,50 = 241,50. The first place, 120,75, is cut
    // to 120 and stays there as a multiple of five. The second, 72,45, becomes 75, so the last
    // place gets 241,50 − 195,00 = 46,50.
    QTest::newRow("241,50 in 50/30/20") << 20 << 4 << 3 << "10,00" << "10,00" << "0,50" << QStringList{"50", "30", "20"}
                                        << "241,50" << "241,50" << QStringList{"120,75", "72,45", "48,30"}
                                        << QStringList{"120,00", "75,00", "46,50"};
    // 120,995 is cut to 120 before rounding up, even though it shows as 121,00.
    // To the cent, 121,00 leaves the last place 48,39 of its 48,398.
    QTest::newRow("241,99 in 50/30/20") << 1 << 0 << 0 << "241,99" << "" << "" << QStringList{"50", "30", "20"}
                                        << "241,99" << "241,99" << QStringList{"121,00", "72,60", "48,39"}
                                        << QStringList{"120,00", "75,00", "46,99"};
    // A place already on a multiple of five keeps no fraction: the last place
    // takes what the others leave, whole money as well as cents.
    QTest::newRow("fractional shares") << 7 << 0 << 0 << "15,15" << "" << "" << QStringList{"33,5", "33,25", "33,25"}
                                       << "106,05" << "106,05" << QStringList{"35,53", "35,26", "35,26"}
                                       << QStringList{"35,00", "35,00", "36,05"};
    // 500,50 is cut to 500, which is already a multiple of five, so the last place gets 1.001,00 −
    // 500,00 = 501,00.
    QTest::newRow("1.001,00 in 50/50") << 1 << 0 << 0 << "1001,00" << "" << "" << QStringList{"50", "50"}
                                       << "1001,00" << "1001,00" << QStringList{"500,50", "500,50"}
                                       << QStringList{"500,00", "501,00"};
    // The pool is 10 × 91,00 + 1 × 95,00 = 1.005,00. Nine places of 100,50 each drop to 100,00,
    // and the tenth takes 1.005,00 − 900,00 = 105,00.
    QTest::newRow("1.005,00 in ten of 10 %")
        << 10 << 1 << 0 << "91,00" << "95,00" << "" << QStringList(10, QStringLiteral("10")) << "1005,00" << "1005,00"
        << QStringList(10, QStringLiteral("100,50"))
        << (QStringList(9, QStringLiteral("100,00")) << QStringLiteral("105,00"));
    // Each place to the cent would pay 1.015,01.
    QTest::newRow("1.015,00 in 33,3/33,3/33,4") << 1 << 0 << 0 << "1015,00" << "" << "" << QStringList{"33,3", "33,3", "33,4"}
                                                << "1015,00" << "1015,00" << QStringList{"338,00", "338,00", "339,00"}
                                                << QStringList{"340,00", "340,00", "335,00"};
    // With nobody entered the pool is zero, and every place, exact or rounded, is zero as well.
    QTest::newRow("no players") << 0 << 0 << 0 << "10,00" << "10,00" << "10,00" << QStringList{"100"} << "0,00"
                                << "0,00" << QStringList{"0,00"} << QStringList{"0,00"};
    // A share that cannot be read counts as 0 % and its place gets nothing, while the other shares
    // still apply to the pool of 10 × 10 = 100,00.
    QTest::newRow("unreadable share") << 10 << 0 << 0 << "10" << "0" << "0" << QStringList{"60", "viel", "40"}
                                      << "100,00" << "100,00" << QStringList{"60,00", "0,00", "40,00"}
                                      << QStringList{"60,00", "0,00", "40,00"};
    // Shares below 100 %: the places add up to that share of the pool.
    QTest::newRow("240,00 in 50/30") << 24 << 0 << 0 << "10,00" << "" << "" << QStringList{"50", "30"} << "240,00"
                                     << "192,00" << QStringList{"120,00", "72,00"} << QStringList{"120,00", "72,00"};
    // The paid total is 80 % of 1.001,00 = 800,80. The first place is 500,50 cut to 500,00, and
    // the last takes 800,80 − 500,00 = 300,80.
    QTest::newRow("1.001,00 in 50/30") << 1 << 0 << 0 << "1001,00" << "" << "" << QStringList{"50", "30"} << "1001,00"
                                       << "800,80" << QStringList{"500,50", "300,30"}
                                       << QStringList{"500,00", "300,80"};
    // 66,666... of the pool is 66,67; the places to the cent give 66,66.
    QTest::newRow("100,01 in 33,33/33,33") << 1 << 0 << 0 << "100,01" << "" << "" << QStringList{"33,33", "33,33"}
                                           << "100,01" << "66,67" << QStringList{"33,33", "33,34"}
                                           << QStringList{"35,00", "31,67"};
}

// Empty re-buy and add-on texts parse to 0, as the "empty" row of moneyTexts expects.
void TestPrizeTable::prizes()
{
    QFETCH(int, players);
    QFETCH(int, rebuys);
    QFETCH(int, addons);
    QFETCH(QString, buyIn);
    QFETCH(QString, reBuy);
    QFETCH(QString, addOn);
    QFETCH(QStringList, shares);
    QFETCH(QString, pool);
    QFETCH(QString, paid);
    QFETCH(QStringList, exact);
    QFETCH(QStringList, rounded);
    const qint64 p = PrizeTable::Pool(players, rebuys, addons, Money::parse(buyIn), Money::parse(reBuy), Money::parse(addOn));
    QCOMPARE(Money::format(p), pool);
    const QList<qint64> e = PrizeTable::Exact(p, shares);
    const QList<qint64> r = PrizeTable::Rounded(p, shares);
    // Both lists must add up to exactly the paid total, so the last place has to absorb every
    // difference left by rounding, in the exact list as well as the rounded one.
    QCOMPARE(Money::format(std::accumulate(e.begin(), e.end(), qint64(0))), paid);
    QCOMPARE(Money::format(std::accumulate(r.begin(), r.end(), qint64(0))), paid);
    QCOMPARE(formatted(e), exact);
    QCOMPARE(formatted(r), rounded);
}

// RoundFive drops the cents and then rounds the whole money up to the next multiple of five.
// 120,99 becomes 120 and stays there, 121,00 becomes 125, and 0,99 becomes 0.
void TestPrizeTable::roundFive_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("123,40") << qint64(12340) << qint64(12500);
    QTest::newRow("120,99") << qint64(12099) << qint64(12000);
    QTest::newRow("121,00") << qint64(12100) << qint64(12500);
    QTest::newRow("0,99") << qint64(99) << qint64(0);
}

void TestPrizeTable::roundFive()
{
    QFETCH(qint64, amount);
    QFETCH(qint64, expected);
    QCOMPARE(PrizeTable::RoundFive(amount), expected);
}

// Only blank entries at the end are dropped; an entry of just spaces counts as blank, and blanks
// in the middle stay. Of the four entries kept, "100", "", "50", "25", three carry points.
void TestPrizeTable::pointsAndTrailingPlaces()
{
    QCOMPARE(PrizeTable::TrimTrailingEmpty({"50", "50", "", ""}), QStringList({"50", "50"}));
    QCOMPARE(PrizeTable::TrimTrailingEmpty({"", "10", "", " "}), QStringList({"", "10"}));
    QCOMPARE(PrizeTable::TrimTrailingEmpty({"", ""}), QStringList());
    const QStringList points = PrizeTable::TrimTrailingEmpty({"100", "", "50", "25", "", ""});
    QCOMPARE(points.size(), 4);
    QCOMPARE(PrizeTable::CountWithPoints(points), 3);
}

// The total is buy-in chips times all entrants, plus re-buy chips times rebuys, plus add-on chips
// times add-ons. The average is that total divided by the active players, or 0 when nobody is
// active.
void TestPrizeTable::chips_data()
{
    QTest::addColumn<qint64>("buyIn");
    QTest::addColumn<qint64>("reBuy");
    QTest::addColumn<qint64>("addOn");
    QTest::addColumn<int>("all");
    QTest::addColumn<int>("rebuys");
    QTest::addColumn<int>("addons");
    QTest::addColumn<int>("active");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("average");
    const auto row = [](const char* name, qint64 buyIn, qint64 reBuy, qint64 addOn, int all, int rebuys, int addons,
                        int active, qint64 total, qint64 average) {
        QTest::newRow(name) << buyIn << reBuy << addOn << all << rebuys << addons << active << total << average;
    };
    // 10000 × 20 + 5000 × 3 + 8000 × 2 = 231000 chips, and 231000 / 12 active = 19250.
    row("players out count with their buy-in", 10000, 5000, 8000, 20, 3, 2, 12, 231000, 19250);
    row("nobody in", 10000, 0, 0, 4, 0, 0, 0, 40000, 0);
    row("buy-in chips unset", 0, 5000, 0, 5, 2, 0, 5, 10000, 2000);
    row("beyond 32 bits is exact", 2000000000, 0, 0, 2, 0, 0, 2, Q_INT64_C(4000000000), 2000000000);
    // 9999999999 × (65535 + 65535 + 65535) = 9999999999 × 196605 = 1966049999803395. This fits in
    // 64 bits, so it must come out exact.
    row("the largest buy-in the editor takes, every counter full", Q_INT64_C(9999999999), Q_INT64_C(9999999999),
        Q_INT64_C(9999999999), 65535, 65535, 65535, 1, Q_INT64_C(1966049999803395), Q_INT64_C(1966049999803395));
    // The true sum, 2 × max, does not fit. The row expects the total to stop at the qint64
    // maximum, while the average is still the true sum over four, 2 × max / 4 = max / 2.
    row("beyond 64 bits is held", std::numeric_limits<qint64>::max(), 0, 0, 2, 0, 0, 4,
        std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() / 2);
}

void TestPrizeTable::chips()
{
    QFETCH(qint64, buyIn);
    QFETCH(qint64, reBuy);
    QFETCH(qint64, addOn);
    QFETCH(int, all);
    QFETCH(int, rebuys);
    QFETCH(int, addons);
    QFETCH(int, active);
    QFETCH(qint64, total);
    QFETCH(qint64, average);
    const ChipStatus s = ChipStatus::compute(buyIn, reBuy, addOn, all, rebuys, addons, active);
    QCOMPARE(s.total, total);
    QCOMPARE(s.average, average);
}

// Creates the application object that the locale and the test runner need, then runs every slot of
// the class.
QTEST_MAIN(TestPrizeTable)
#include "tst_prizetable.moc"
