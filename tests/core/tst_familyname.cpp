/*
 * Checks that FamilyName::Shortened in C++ and the SQL expression from FamilyName::Sql, bound with
 * FamilyName::Params, give the same text and the same nullness for each data row. Each row empties
 * a one-column People table in a scratch SQLite file, inserts the name and selects the expression.
 * Separate tests cover Combined, which joins family and first name for export, and LengthSetting,
 * which reads the cut length from an ini file written fresh for each row.
 */
#include "core/db.h"
#include "core/familyname.h"
#include "core/inifile.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// The shortened family name is computed in code (the seating) and in SQL (the
// lists and reports); both must give the same answer for every case.
class TestFamilyName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The database file lives in m_dir, so the directory must exist before m_db opens it.
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("names.sqlite")));
        m_db.exec(QStringLiteral("CREATE TABLE People (Name TEXT)"));
    }

    void codeAndSqlAgree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");

        // The rows set the rule: a name of at most n characters stays whole, and a longer one
        // keeps n characters plus a full stop. A negative n shows the whole name, while n = 0
        // leaves only the stop, or an empty name empty.
        QTest::newRow("shorter than n stays whole") << "Li" << 3 << "Li";
        QTest::newRow("exactly n stays whole") << "Ott" << 3 << "Ott";
        QTest::newRow("longer than n keeps n and a full stop") << "Maier" << 3 << "Mai.";
        QTest::newRow("NULL stays NULL") << QString() << 3 << QString();
        QTest::newRow("empty stays empty") << "" << 3 << "";
        // "Müller" is six characters but seven UTF-8 bytes, so n = 6 keeps it whole only if
        // characters, not bytes, are counted.
        QTest::newRow("an umlaut is one character: six of seven bytes fit 6") << "Müller" << 6 << "Müller";
        QTest::newRow("an umlaut is one character: cut at 3") << "Müller" << 3 << "Mül.";
        QTest::newRow("sharp s at the cut") << "Weißmann" << 4 << "Weiß.";
        // 𝔄 is two UTF-16 units in a QString, yet it counts as one character, so n = 1 keeps it
        // whole.
        QTest::newRow("a letter outside the BMP is one character") << "𝔄bel" << 1 << "𝔄.";
        // Here the u plus a separate combining diaeresis count as two characters, so n = 2 keeps
        // "Mu" and cuts the mark.
        QTest::newRow("a combining mark counts on its own") << "Mu\u0308ller" << 2 << "Mu.";
        QTest::newRow("n = 0 keeps the full stop alone") << "Müller" << 0 << ".";
        QTest::newRow("n = 0 leaves an empty name empty") << "" << 0 << "";
        QTest::newRow("n < 0 shows the whole name") << "Müller" << -1 << "Müller";
        QTest::newRow("n = 1") << "Müller" << 1 << "M.";
        QTest::newRow("n above the length stays whole") << "Ott" << 50 << "Ott";
    }
    void codeAndSqlAgree()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(QString, expected);

        const QString code = FamilyName::Shortened(name, n);
        QCOMPARE(code, expected);
        // QString comparison treats null and empty as equal, so nullness is checked on its own.
        QCOMPARE(code.isNull(), expected.isNull());

        m_db.exec(QStringLiteral("DELETE FROM People"));
        m_db.exec(QStringLiteral("INSERT INTO People (Name) VALUES (?)"),
                  {name.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(name)});
        DbParams params = FamilyName::Params(n);
        const auto row = m_db.one(
            QStringLiteral("SELECT %1 AS Name FROM People").arg(FamilyName::Sql(QStringLiteral("Name"))), params);
        QVERIFY(row.has_value());
        const QVariant sql = row->value(0);
        QCOMPARE(sql.isNull(), expected.isNull());
        QCOMPARE(sql.toString(), expected);
    }

    void combinedExportForm_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("preName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << QVariant("Müller") << QVariant("Hans") << "Müller, Hans";
        QTest::newRow("shortened family name") << QVariant("Mül.") << QVariant("Hans") << "Mül., Hans";
        // An invalid QVariant counts as no name, so the other name appears alone without a comma.
        QTest::newRow("no family name: the first name") << QVariant() << QVariant("Hans") << "Hans";
        QTest::newRow("no first name: the family name") << QVariant("Müller") << QVariant() << "Müller";
    }
    void combinedExportForm()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, preName);
        QTEST(FamilyName::Combined(name, preName), "expected");
    }

    void lengthSetting_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("expected");
        // 3 is the fallback when the file is missing, when the value is not a number, or when the
        // key sits in another section.
        QTest::newRow("no file: 3") << QByteArray() << 3;
        QTest::newRow("set") << QByteArray("[Name]\nShortLength=5\n") << 5;
        QTest::newRow("section and key in any case") << QByteArray("[name]\nshortlength=7\n") << 7;
        QTest::newRow("not a number: 3") << QByteArray("[Name]\nShortLength=drei\n") << 3;
        QTest::newRow("another section's key does not count") << QByteArray("[Playerlist]\nShortLength=9\n") << 3;
    }
    void lengthSetting()
    {
        QFETCH(QByteArray, file);
        const QString path = m_dir.filePath(QStringLiteral("options.ini"));
        // The previous row's file is removed first so that the "no file" row really finds no file.
        QFile::remove(path);
        if (!file.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        QTEST(FamilyName::LengthSetting(IniFile(path)), "expected");
    }

private:
    QTemporaryDir m_dir;
    Db m_db{QStringLiteral("familyname-test")};
};

QTEST_GUILESS_MAIN(TestFamilyName)
#include "tst_familyname.moc"
