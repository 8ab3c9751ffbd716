#include "core/constants.h"

#include <QtTest>
#include <limits>

class TestConstants : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("upper M bound, 255 digits") << 2147483640 << 255 << "2147,483640" + QString(249, '0') + "M";
        QTest::newRow("999999, 6 digits") << 999999 << 6 << "999,999000K";
        QTest::newRow("1999999, 5 digits rounds up") << 1999999 << 5 << "2,00000M";
        QTest::newRow("2147483647 above bound") << 2147483647 << 2 << "2147483647";
        QTest::newRow("negative") << -20000 << 2 << "-20000";
        QTest::newRow("zero") << 0 << 1 << "0";
    }
    void intToStrF()
    {
        QFETCH(int, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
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
        QTest::newRow("ten digits, rounding carries") << Q_INT64_C(9999999999) << 1 << "10000,0M";
        QTest::newRow("ten digits, exact decimals") << Q_INT64_C(9999999999) << 6 << "9999,999999M";
        QTest::newRow("twenty thousand million") << Q_INT64_C(19999999998) << 2 << "20000,00M";
        QTest::newRow("64-bit top, no digits") << std::numeric_limits<qint64>::max() << 0 << "9223372036855M";
        QTest::newRow("64-bit top, two digits") << std::numeric_limits<qint64>::max() << 2 << "9223372036854,78M";
        QTest::newRow("below 32 bits stays plain") << Q_INT64_C(-3000000000) << 2 << "-3000000000";
    }
    void intToStrF64()
    {
        QFETCH(qint64, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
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
        QTest::newRow("pnHelp has no delimiter") << pnHelp << "/opt/bx/Help";
        QTest::newRow("pnHTML") << pnHTML << "/opt/bx/html/";
        QTest::newRow("pnImages") << pnImages << "/opt/bx/html/img/";
        QTest::newRow("pnCSS") << pnCSS << "/opt/bx/html/styles/";
        QTest::newRow("pnJS") << pnJS << "/opt/bx/html/scripts/";
        QTest::newRow("pnTemp") << pnTemp << "/opt/bx/Temp/";
        QTest::newRow("pnUpdate") << pnUpdate << "/opt/bx/updates/";
        QTest::newRow("pnZip") << pnZip << "/opt/bx/updates/zip/";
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
        SetDirectoryNames(QStringLiteral("/x/y/Brelvantix.exe"));
        QCOMPARE(fnIniFile, QStringLiteral("Brelvantix.ini"));
        QCOMPARE(pnApp, QStringLiteral("/x/y/"));
        SetDirectoryNames(QStringLiteral("/opt/bx/brelvantix"));
    }

    void ipAddressIsIPv4OrEmpty()
    {
        const QString ip = GetIPAddress();
        if (!ip.isEmpty()) {
            QHostAddress a(ip);
            QCOMPARE(a.protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY(!a.isLoopback());
        }
    }

public:
    TestConstants() { SetDirectoryNames(QStringLiteral("/opt/bx/brelvantix")); }
};

QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
