/*
 * Checks the shared helpers of core/constants.h and core/ipaddress.h with table-driven Qt tests.
 * It covers how IntToStrF shortens large 32- and 64-bit counts with K or M and a comma as decimal
 * mark, the folder and file names SetDirectoryNames derives from the program path, and how
 * ChooseIPAddress picks one address from a list of interfaces. The constructor sets the program
 * path to /opt/bx/brelvantix before QTest runs any slot, so the expected paths are fixed, and the
 * slot that changes that path sets it back. The interface cases are built from compact text rows,
 * while the last slot holds the real machine's interfaces against the same chooser.
 */
#include "core/constants.h"
#include "core/ipaddress.h"

#include <QHostAddress>
#include <QtTest>
#include <algorithm>
#include <limits>

class TestConstants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin the thresholds. Below 10000 a value stays plain. From 10000 it is divided by a
    // thousand and gets a K, from 1000000 by a million and gets an M, and it is rounded half up to
    // the given number of decimals, so 15000 with one digit gives 15.0, written "15,0K". 999999
    // stays in K as "1000,0K" even though rounding reaches a thousand, while 1999999 with five
    // digits rounds up to "2,00000M".
    void intToStrF_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("below 10000") << 9999 << 2 << "9999";
        QTest::newRow("10000 no digits") << 10000 << 0 << "10K";
        QTest::newRow("15000 one digit") << 15000 << 1 << "15,0K";
        QTest::newRow("15000 no digits") << 15000 << 0 << "15K";
        QTest::newRow("12500 rounds half up") << 12500 << 0 << "13K";
        QTest::newRow("999999 one digit") << 999999 << 1 << "1000,0K";
        QTest::newRow("1000000") << 1000000 << 0 << "1M";
        QTest::newRow("2500000 two digits") << 2500000 << 2 << "2,50M";
        QTest::newRow("2147483640 upper M bound") << 2147483640 << 0 << "2147M";
        QTest::newRow("upper M bound, 10 digits") << 2147483640 << 10 << "2147,4836400000M";
        QTest::newRow("upper M bound, 5 digits rounds") << 2147483640 << 5 << "2147,48364M";
        // 2147483640 / 1000000 = 2147.48364, so the first six decimals are "483640" and the other
        // 249 places are zeros, with no rounding noise at 255 decimals.
        QTest::newRow("upper M bound, 255 digits") << 2147483640 << 255 << "2147,483640" + QString(249, '0') + "M";
        QTest::newRow("999999, 6 digits") << 999999 << 6 << "999,999000K";
        QTest::newRow("1999999, 5 digits rounds up") << 1999999 << 5 << "2,00000M";
        // 2147483647 and negative values stay plain, while 2147483640 is still shortened.
        QTest::newRow("2147483647 above bound") << 2147483647 << 2 << "2147483647";
        QTest::newRow("negative") << -20000 << 2 << "-20000";
        QTest::newRow("zero") << 0 << 1 << "0";
    }
    void intToStrF()
    {
        QFETCH(int, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        // digits travels through the table as int and is narrowed to std::uint8_t for the call, so
        // every digit count in the table has to stay within 0..255.
        QCOMPARE(IntToStrF(value, static_cast<std::uint8_t>(digits)), expected);
    }

    // Chip statistics are 64-bit: within 32 bits they read as above, beyond
    // in millions.
    void intToStrF64_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("within 32 bits as before") << Q_INT64_C(2500000) << 2 << "2,50M";
        QTest::newRow("32-bit top as before") << Q_INT64_C(2147483647) << 2 << "2147483647";
        QTest::newRow("just beyond 32 bits") << Q_INT64_C(2147483648) << 2 << "2147,48M";
        // 9999999999 / 1000000 = 9999.999999; at one decimal this rounds to 10000.0, carrying into
        // the integer part.
        QTest::newRow("ten digits, rounding carries") << Q_INT64_C(9999999999) << 1 << "10000,0M";
        QTest::newRow("ten digits, exact decimals") << Q_INT64_C(9999999999) << 6 << "9999,999999M";
        QTest::newRow("twenty thousand million") << Q_INT64_C(19999999998) << 2 << "20000,00M";
        // qint64's maximum 9223372036854775807 is 9223372036854.775807 million, so with no digits
        // it rounds to ...855M and with two digits to ...854,78M.
        QTest::newRow("64-bit top, no digits") << std::numeric_limits<qint64>::max() << 0 << "9223372036855M";
        QTest::newRow("64-bit top, two digits") << std::numeric_limits<qint64>::max() << 2 << "9223372036854,78M";
        // Negative values stay plain, even those below the 32-bit range.
        QTest::newRow("below 32 bits stays plain") << Q_INT64_C(-3000000000) << 2 << "-3000000000";
    }
    void intToStrF64()
    {
        QFETCH(qint64, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        // The value is fetched as qint64, so the call gets the full 64-bit value rather than an
        // int.
        QCOMPARE(IntToStrF(value, static_cast<std::uint8_t>(digits)), expected);
    }

    void directoryNames_data()
    {
        QTest::addColumn<QString>("global");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pnApp") << pnApp << "/opt/bx/";
        QTest::newRow("pnSounds") << pnSounds << "/opt/bx/Sounds/";
        QTest::newRow("pnDatabase") << pnDatabase << "/opt/bx/DataBase/";
        QTest::newRow("pnReports") << pnReports << "/opt/bx/Reports/";
        QTest::newRow("pnManual") << pnManual << "/opt/bx/Manual/";
        QTest::newRow("pnFonts") << pnFonts << "/opt/bx/Fonts/";
        QTest::newRow("pnPoFiles") << pnPoFiles << "/opt/bx/Languages/";
        QTest::newRow("pnExport") << pnExport << "/opt/bx/export/";
        // Unlike the other paths, pnHelp has no trailing separator, so anything appended to it has
        // to bring its own.
        QTest::newRow("pnHelp has no delimiter") << pnHelp << "/opt/bx/Help";
        QTest::newRow("pnHTML") << pnHTML << "/opt/bx/html/";
        QTest::newRow("pnImages") << pnImages << "/opt/bx/html/img/";
        QTest::newRow("pnCSS") << pnCSS << "/opt/bx/html/styles/";
        QTest::newRow("pnJS") << pnJS << "/opt/bx/html/scripts/";
        QTest::newRow("pnTemp") << pnTemp << "/opt/bx/Temp/";
        QTest::newRow("pnUpdate") << pnUpdate << "/opt/bx/updates/";
        QTest::newRow("pnZip") << pnZip << "/opt/bx/updates/zip/";
        // The ini name comes from the program file name "brelvantix" with ".ini" added, not from a
        // folder.
        QTest::newRow("fnIniFile") << fnIniFile << "brelvantix.ini";
    }
    void directoryNames()
    {
        QFETCH(QString, global);
        QFETCH(QString, expected);
        QCOMPARE(global, expected);
    }

    void iniFileNameDropsOnlyLastExtension()
    {
        // With a name that has an extension, only ".exe" is replaced and the case of the name is
        // kept; pnApp is the folder with its trailing slash.
        SetDirectoryNames(QStringLiteral("/x/y/Brelvantix.exe"));
        QCOMPARE(fnIniFile, QStringLiteral("Brelvantix.ini"));
        QCOMPARE(pnApp, QStringLiteral("/x/y/"));
        // Sets back the program path the constructor set, so slots that run later still see
        // /opt/bx/.
        SetDirectoryNames(QStringLiteral("/opt/bx/brelvantix"));
    }

    // Interfaces in a compact form: "up loopback: 127.0.0.1", "down: 10.0.0.2",
    // "up: fe80::1 192.168.1.5" (the addresses in the interface's order).
    void chooseIPAddress_data()
    {
        QTest::addColumn<QStringList>("interfaces");
        QTest::addColumn<QString>("expected");
        const QString lo = QStringLiteral("up loopback: 127.0.0.1 ::1");
        // When no address qualifies, the result is the empty string.
        QTest::newRow("no interface") << QStringList() << "";
        QTest::newRow("only the loopback") << QStringList{lo} << "";
        QTest::newRow("the loopback is passed over") << QStringList{lo, "up: 10.0.0.2"} << "10.0.0.2";
        QTest::newRow("an interface that is down is passed over")
            << QStringList{lo, "down: 10.0.0.2", "up: 192.168.1.5"} << "192.168.1.5";
        QTest::newRow("IPv6 only is passed over") << QStringList{"up: fe80::1 2001:db8::5", "up: 172.16.0.9"}
                                                  << "172.16.0.9";
        QTest::newRow("IPv4 after IPv6 on one interface") << QStringList{"up: fe80::1 192.168.1.5"} << "192.168.1.5";
        QTest::newRow("IPv4 mapped into IPv6 is no IPv4") << QStringList{"up: ::ffff:10.0.0.7"} << "";
        QTest::newRow("a loopback address elsewhere is passed over") << QStringList{"up: 127.0.0.2 10.1.1.1"}
                                                                     << "10.1.1.1";
        QTest::newRow("the first interface's first address wins")
            << QStringList{"up: 10.0.0.1 10.0.0.2", "up: 192.168.1.5"} << "10.0.0.1";
        // The loopback flag rules out the whole interface, even an address outside 127.x.
        QTest::newRow("a loopback interface with another address") << QStringList{"up loopback: 10.9.9.9"} << "";
        QTest::newRow("nothing up") << QStringList{"down loopback: 127.0.0.1", "down: 10.0.0.2"} << "";
        // "up:" gives an interface that is up with an empty address list, and the chooser has to
        // step over it.
        QTest::newRow("no addresses") << QStringList{"up:", "up: 10.0.0.3"} << "10.0.0.3";
    }
    void chooseIPAddress()
    {
        QFETCH(QStringList, interfaces);
        QList<NetworkInterfaceAddresses> list;
        for (const QString& text : interfaces) {
            // The flags are everything before the first colon. section(':', 1) without an end
            // takes all the rest, later colons included, so IPv6 addresses such as fe80::1 stay
            // whole.
            const QString flags = text.section(QLatin1Char(':'), 0, 0);
            NetworkInterfaceAddresses itf;
            itf.up = flags.startsWith(QLatin1String("up"));
            itf.loopback = flags.contains(QLatin1String("loopback"));
            // SkipEmptyParts drops the empty piece left by the space after the colon, and it gives
            // an empty list for "up:".
            itf.addresses = text.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            list.append(itf);
        }
        // QTEST reads the current row's "expected" column itself, so no QFETCH is needed for it.
        QTEST(ChooseIPAddress(list), "expected");
    }

    // The machine's interfaces reach the chooser: every machine has its
    // loopback interface, and the address shown is one of an interface
    // that is up and no loopback.
    void machineAddressComesFromItsInterfaces()
    {
        const QList<NetworkInterfaceAddresses> interfaces = MachineInterfaces();
        QVERIFY(std::any_of(interfaces.begin(), interfaces.end(),
                            [](const NetworkInterfaceAddresses& itf) { return itf.loopback; }));
        for (const NetworkInterfaceAddresses& itf : interfaces) {
            if (itf.loopback && itf.up)
                QVERIFY(itf.addresses.contains(QStringLiteral("127.0.0.1")));
        }
        const QString ip = GetIPAddress();
        QCOMPARE(ip, ChooseIPAddress(interfaces));
        // An empty result is accepted. Any other result has to be IPv4 and has to belong to an
        // interface that is up and is no loopback.
        if (!ip.isEmpty()) {
            QCOMPARE(QHostAddress(ip).protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY(std::any_of(interfaces.begin(), interfaces.end(), [&](const NetworkInterfaceAddresses& itf) {
                return itf.up && !itf.loopback && itf.addresses.contains(ip);
            }));
        }
    }

public:
    // Runs once when QTest builds the test object, before any slot; directoryNames expects exactly
    // these values.
    TestConstants() { SetDirectoryNames(QStringLiteral("/opt/bx/brelvantix")); }
};

QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
