/*
 * Checks pasFormat, which fills a percent-style pattern from a QVariantList, against a table of
 * patterns and their exact expected text. initTestCase switches the number format language to
 * German before any row runs, so the %f and %n rows expect a decimal comma and dot grouping.
 * cleanupTestCase puts the default QLocale back at the end. The rows cover plain and indexed
 * arguments, width, precision and star arguments, each conversion, missing or unknown input, and
 * numbers too large to honour, which must stay in the text as written.
 */
#include "core/pasformat.h"
#include "core/polocalizer.h"

#include <QLocale>
#include <QtTest>

class TestPasFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // German formatting makes the decimal comma and the dot used for grouping visible, so the rows
    // can tell locale-aware output from plain C formatting.
    void initTestCase() { TPOLocalizer::DoUpdateFormatSettings(QStringLiteral("de")); }
    // Resets the process default QLocale to the system locale once all slots have run.
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    // Each row is a pattern, the arguments it consumes and the exact text expected; format() runs
    // once per row.
    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << "Keine Platzhalter" << QVariantList{} << "Keine Platzhalter";
        QTest::newRow("%s") << "Fehler: %s" << QVariantList{"x"} << "Fehler: x";
        QTest::newRow("two %s in order") << "App: %s  Update: %s" << QVariantList{"1.0", "1.1"} << "App: 1.0  Update: 1.1";
        QTest::newRow("%0:s") << "Fehler beim Laden: %0:s" << QVariantList{"Blinds"} << "Fehler beim Laden: Blinds";
        QTest::newRow("index reused") << "%0:s-%1:s-%0:s" << QVariantList{"a", "b"} << "a-b-a";
        // An explicit index also moves the running position: %1:s takes "b", and the following
        // plain %s takes the next one, "c", not the first.
        QTest::newRow("index then next") << "%1:s %s" << QVariantList{"a", "b", "c"} << "b c";
        QTest::newRow("%d") << "Tisch %d" << QVariantList{7} << "Tisch 7";
        QTest::newRow("%D upper case") << "Platz %D" << QVariantList{3} << "Platz 3";
        QTest::newRow("%d negative") << "%d" << QVariantList{-42} << "-42";
        QTest::newRow("%.3d zero pads") << "%.3d" << QVariantList{7} << "007";
        // Precision on %d is a minimum digit count with the sign outside the padding: -12 at .5
        // becomes -00012.
        QTest::newRow("%.5d negative") << "%.5d" << QVariantList{-12} << "-00012";
        QTest::newRow("%5d width") << "[%5d]" << QVariantList{42} << "[   42]";
        QTest::newRow("%-5d left") << "[%-5d]" << QVariantList{42} << "[42   ]";
        QTest::newRow("%-10s") << "[%-10s]" << QVariantList{"abc"} << "[abc       ]";
        QTest::newRow("%10s") << "[%10s]" << QVariantList{"abc"} << "[       abc]";
        QTest::newRow("%.2s cuts") << "%.2s" << QVariantList{"abcdef"} << "ab";
        // The star takes the width from the argument list: 4 is consumed as the width, then 9 is
        // printed right-aligned in four characters.
        QTest::newRow("%*d star width") << "[%*d]" << QVariantList{4, 9} << "[   9]";
        // %% gives one percent sign and consumes no argument, so %d still receives 5.
        QTest::newRow("%%") << "100%% sicher, %d%%" << QVariantList{5} << "100% sicher, 5%";
        QTest::newRow("%x") << "%x" << QVariantList{255} << "FF";
        QTest::newRow("%.4x") << "%.4x" << QVariantList{255} << "00FF";
        // A negative value in hex shows its 32-bit two's complement, eight F digits for -1.
        QTest::newRow("%x negative") << "%x" << QVariantList{-1} << "FFFFFFFF";
        QTest::newRow("%f default two places, comma") << "%f" << QVariantList{1234.5} << "1234,50";
        // 2.25 to one decimal is expected as 2,3, so the half rounds upward here.
        QTest::newRow("%.1f") << "%.1f" << QVariantList{2.25} << "2,3";
        QTest::newRow("%.0f") << "%.0f" << QVariantList{2.4} << "2";
        // %n adds grouping: 1234567.891 becomes 1.234.567,89 with the default two decimals.
        QTest::newRow("%n thousands") << "%n" << QVariantList{1234567.891} << "1.234.567,89";
        QTest::newRow("%.0n") << "%.0n" << QVariantList{1500} << "1.500";
        QTest::newRow("%u") << "%u" << QVariantList{12} << "12";
        QTest::newRow("%s with a number") << "%s" << QVariantList{12} << "12";
        QTest::newRow("%d with numeric text") << "%d" << QVariantList{"12"} << "12";
        // A placeholder past the end of the arguments becomes empty text rather than an error.
        QTest::newRow("missing argument is empty") << "a%sb%sc" << QVariantList{"X"} << "aXbc";
        // An unknown conversion is copied as written and uses no argument, so the %s that follows
        // still gets "a".
        QTest::newRow("unknown conversion kept") << "%z %s" << QVariantList{"a"} << "%z a";
        QTest::newRow("percent at end kept") << "50%" << QVariantList{} << "50%";
        QTest::newRow("line breaks in args") << "a:%sb:%s" << QVariantList{"\r\n", "x"} << "a:\r\nb:x";
        QTest::newRow("unicode") << "Änderungen: %0:s" << QVariantList{"Größe"} << "Änderungen: Größe";

        // A number no text needs (a slip in a translation) keeps the specifier
        // as written and uses no argument; nothing is padded to gigabytes and
        // no reader overflows.
        QTest::newRow("width of 1000 pads") << "[%1000s]" << QVariantList{"abc"} << "[" + QString(997, ' ') + "abc]";
        // 1000 is still accepted as a precision: 999 zeros plus the digit 7 make 1000 digits.
        QTest::newRow("precision of 1000 pads") << "%.1000d" << QVariantList{7} << QString(999, '0') + "7";
        // 1001 is past the limit; the kept specifier consumes nothing, so the later %s receives
        // "abc".
        QTest::newRow("width of 1001 kept") << "[%1001s]%s" << QVariantList{"abc"} << "[%1001s]abc";
        QTest::newRow("huge width kept") << "[%300000000s]" << QVariantList{"abc"} << "[%300000000s]";
        QTest::newRow("huge left width kept") << "[%-300000000s]" << QVariantList{"abc"} << "[%-300000000s]";
        QTest::newRow("huge precision kept") << "%.300000000f|%s" << QVariantList{"abc"} << "%.300000000f|abc";
        QTest::newRow("width past 32 bits kept") << "%99999999999d" << QVariantList{7} << "%99999999999d";
        // 4294967296 is 2^32, which would become 0 if cut to 32 bits; it must stay as written
        // instead of acting as width 0.
        QTest::newRow("width wrapping to 0 kept") << "%4294967296d" << QVariantList{7} << "%4294967296d";
        QTest::newRow("precision past 32 bits kept") << "%.99999999999d" << QVariantList{7} << "%.99999999999d";
        QTest::newRow("precision of 64 digits kept")
            << "%.9999999999999999999999999999999999999999999999999999999999999999s" << QVariantList{"abc"}
            << "%.9999999999999999999999999999999999999999999999999999999999999999s";
        // An argument index past 32 bits is kept as written and uses no argument, so the plain %s
        // still takes "a".
        QTest::newRow("index past 32 bits kept") << "%99999999999:s|%s" << QVariantList{"a"} << "%99999999999:s|a";
        QTest::newRow("index wrapping to 0 kept") << "%4294967296:s|%s" << QVariantList{"a"} << "%4294967296:s|a";
        // Star values above the limit are treated like written ones: the whole specifier stays and
        // nothing is printed for it.
        QTest::newRow("huge star width kept") << "[%*d]" << QVariantList{300000000, 9} << "[%*d]";
        QTest::newRow("star width past 32 bits kept") << "[%*d]" << QVariantList{qlonglong(4294967300LL), 9} << "[%*d]";
        QTest::newRow("huge star precision kept") << "[%.*s]" << QVariantList{300000000, "x"} << "[%.*s]";
    }
    // Compares the whole result string, so stray padding or a leftover argument fails the row.
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        QCOMPARE(pasFormat(pattern, args), expected);
    }

    // Only the language changes between the two checks: %f switches only its decimal separator,
    // while %n also switches grouping. The test ends on German again, the setting initTestCase
    // made.
    void numbersFollowTheLanguage()
    {
        TPOLocalizer::DoUpdateFormatSettings(QStringLiteral("en"));
        QCOMPARE(pasFormat(QStringLiteral("%f|%n"), {1234.5, 1234.5}), QStringLiteral("1234.50|1,234.50"));
        TPOLocalizer::DoUpdateFormatSettings(QStringLiteral("de"));
        QCOMPARE(pasFormat(QStringLiteral("%f|%n"), {1234.5, 1234.5}), QStringLiteral("1234,50|1.234,50"));
    }
};

// Builds a test main without a GUI application.
QTEST_GUILESS_MAIN(TestPasFormat)
#include "tst_pasformat.moc"
