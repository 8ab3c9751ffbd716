/*
 * Checks CsvWriter in three steps. Field turns one value into a CSV cell. Format joins rows of
 * cells with commas and ends each row with LF. Write stores Format's bytes in a file, creating
 * missing folders and returning an Outcome whose ok() and error() tell success or the reason for
 * failure.
 */
#include "scoring/csvwriter.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCsvWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A cell gets quotes when it holds a comma, a quote or a line break, or when it starts or ends
    // with whitespace. Inner quotes are doubled, and CR LF or a lone CR becomes LF.
    void field_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain text") << QVariant(QStringLiteral("Ott")) << QByteArray("Ott");
        QTest::newRow("a comma quotes") << QVariant(QStringLiteral("Müller, Hans")) << QByteArray("\"Müller, Hans\"");
        QTest::newRow("a quote is doubled") << QVariant(QStringLiteral("Bo \"Jo\"")) << QByteArray("\"Bo \"\"Jo\"\"\"");
        QTest::newRow("a leading space quotes") << QVariant(QStringLiteral(" Bo")) << QByteArray("\" Bo\"");
        QTest::newRow("a trailing tab quotes") << QVariant(QStringLiteral("Bo\t")) << QByteArray("\"Bo\t\"");
        QTest::newRow("inner space stays plain") << QVariant(QStringLiteral("van Dyk")) << QByteArray("van Dyk");
        QTest::newRow("LF quotes") << QVariant(QStringLiteral("a\nb")) << QByteArray("\"a\nb\"");
        QTest::newRow("CR LF becomes LF") << QVariant(QStringLiteral("a\r\nb")) << QByteArray("\"a\nb\"");
        QTest::newRow("a lone CR becomes LF") << QVariant(QStringLiteral("a\rb")) << QByteArray("\"a\nb\"");
        // Text starting with = + - or @ gets a leading apostrophe so a spreadsheet reads it as
        // text. The prefix is added before quoting, so "-Ott, Al" is quoted with the apostrophe
        // inside.
        QTest::newRow("formula =") << QVariant(QStringLiteral("=SUM(A1)")) << QByteArray("'=SUM(A1)");
        QTest::newRow("formula +") << QVariant(QStringLiteral("+1")) << QByteArray("'+1");
        QTest::newRow("formula - with a comma") << QVariant(QStringLiteral("-Ott, Al")) << QByteArray("\"'-Ott, Al\"");
        QTest::newRow("formula @") << QVariant(QStringLiteral("@x")) << QByteArray("'@x");
        QTest::newRow("umlauts as UTF-8") << QVariant(QStringLiteral("Jürgen Öß")) << QStringLiteral("Jürgen Öß").toUtf8();
        // The formula guard applies only to text: the integer -105 is written plainly, with no
        // apostrophe.
        QTest::newRow("an integer is plain") << QVariant(qint64(-105)) << QByteArray("-105");
        // NULL and empty text both give an empty cell without quotes, so the file cannot tell them
        // apart.
        QTest::newRow("NULL is empty") << QVariant() << QByteArray();
        QTest::newRow("empty text is empty") << QVariant(QString()) << QByteArray();
    }
    void field()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(CsvWriter::Field(value), expected);
    }

    void rowsEndWithLfAndNoHeader()
    {
        // Format takes a list of rows, each a list of QVariants; cells are joined by Field's
        // rules.
        const QByteArray out = CsvWriter::Format({{1, QStringLiteral("Müller, Hans"), 105}, {2, QStringLiteral("Zoe"), 3}});
        QCOMPARE(out, QStringLiteral("1,\"Müller, Hans\",105\n2,Zoe,3\n").toUtf8());
        // There is no UTF-8 byte order mark and no header line, and no rows give no bytes at all.
        QVERIFY(!out.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(CsvWriter::Format({}), QByteArray());
    }

    void writeCreatesTheFolderAndReplacesTheFile()
    {
        QTemporaryDir dir;
        // Neither "a" nor "b" exists inside the fresh temporary folder, so Write has to create
        // both.
        const QString file = dir.path() + QStringLiteral("/a/b/x.csv");
        const Outcome first = CsvWriter::Write(file, {{1, QStringLiteral("Ott"), 5}});
        QVERIFY2(first.ok(), qPrintable(first.error()));
        // The second Write replaces the file rather than appending, so only its row is read back.
        QVERIFY(CsvWriter::Write(file, {{2, QStringLiteral("Bo"), 6}}).ok());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("2,Bo,6\n"));
    }

    void aFolderThatCannotBeMadeIsReported()
    {
        QTemporaryDir dir;
        QFile blocker(dir.path() + QStringLiteral("/export"));
        // A plain file named "export" stops the folder from being created.
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        const Outcome written = CsvWriter::Write(dir.path() + QStringLiteral("/export/x.csv"), {{1}});
        QVERIFY(!written.ok());
        // The error text names the folder that could not be made.
        QVERIFY2(written.error().contains(QStringLiteral("export")), qPrintable(written.error()));
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"
