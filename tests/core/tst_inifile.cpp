/*
 * Tests IniFile and the colour text conversions. A saved file keeps comments, blank lines,
 * sections it does not know and the spelling of names as written, while lookups ignore case. New
 * keys go at the end of their section and new sections at the end of the file. A missing file
 * reads as empty, and a save that cannot write returns false with an error text. ReadInteger and
 * ReadColor fall back to the given default on any text they cannot read, and colour values hold
 * red in the low byte, which ColorToQColor swaps into QColor order.
 */
#include "core/colors.h"
#include "core/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// QVERIFY returns only from this helper, so a failed open records the failure but the calling test
// carries on.
void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A file that cannot be opened gives an empty array, which fails any comparison with expected text
// that is not empty.
QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsForeignSectionsAndExactNames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("brelvantix.ini"));
        const QByteArray before = "; written by hand\n"
                                  "[Dialog Distribution]\n"
                                  "Left=10\n"
                                  "Some Key With Spaces = a value \n"
                                  "\n"
                                  "[Web-Server]\n"
                                  "Port=8888\n"
                                  "IP-Address=10.0.0.2\n"
                                  "[Playing Dealers]\n"
                                  "# kept\n"
                                  "Dealer 1=yes\n";
        writeText(path, before);

        IniFile ini(path);
        // Sections come back in file order with the spelling they have in the file.
        QCOMPARE(ini.Sections(), QStringList({"Dialog Distribution", "Web-Server", "Playing Dealers"}));
        // Section and key match without regard to case, and the value comes back without the
        // spaces around it, although the line itself is written back unchanged.
        QCOMPARE(ini.ReadString("dialog distribution", "SOME KEY WITH SPACES", "-"), QStringLiteral("a value"));
        // An existing key is changed in its place and keeps the spelling "Port" from the file.
        ini.WriteString("web-server", "port", "9000");
        ini.WriteString("Main Colors", "clFontFlex", "clLime");
        // A new key in an existing section goes after that section's last key, before the blank
        // line that ends it, as "Top=20" shows below.
        ini.WriteString("Dialog Distribution", "Top", "20");
        QVERIFY(ini.UpdateFile());

        // The section that did not exist is added at the end, after one blank line.
        const QByteArray after = "; written by hand\n"
                                 "[Dialog Distribution]\n"
                                 "Left=10\n"
                                 "Some Key With Spaces = a value \n"
                                 "Top=20\n"
                                 "\n"
                                 "[Web-Server]\n"
                                 "Port=9000\n"
                                 "IP-Address=10.0.0.2\n"
                                 "[Playing Dealers]\n"
                                 "# kept\n"
                                 "Dealer 1=yes\n"
                                 "\n"
                                 "[Main Colors]\n"
                                 "clFontFlex=clLime\n";
        QCOMPARE(readText(path), after);

        // Reading the written file again checks that the saved text parses back to the same
        // sections, keys and values.
        const IniFile again(path);
        QCOMPARE(again.Sections(), QStringList({"Dialog Distribution", "Web-Server", "Playing Dealers", "Main Colors"}));
        QCOMPARE(again.Keys("Dialog Distribution"), QStringList({"Left", "Some Key With Spaces", "Top"}));
        QCOMPARE(again.ReadString("Web-Server", "Port", ""), QStringLiteral("9000"));
    }

    void missingFileReadsEmptyAndIsCreatedOnSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.ini"));
        IniFile ini(path);
        QVERIFY(ini.Sections().isEmpty());
        QCOMPARE(ini.ReadInteger("Name", "ShortLength", 3), 3);
        QVERIFY(!ini.ValueExists("Name", "ShortLength"));
        ini.WriteInteger("Name", "ShortLength", 5);
        QVERIFY(ini.UpdateFile());
        // A file that was empty gets no blank line before its first section.
        QCOMPARE(readText(path), QByteArray("[Name]\nShortLength=5\n"));
    }

    void failedWriteKeepsTheOldFileAndReportsIt()
    {
        QTemporaryDir dir;
        // The folder does not exist inside the temporary folder, so the save cannot create the
        // file.
        IniFile ini(dir.filePath(QStringLiteral("no/such/folder/x.ini")));
        ini.WriteString("A", "b", "c");
        QVERIFY(!ini.UpdateFile());
        QVERIFY(!ini.errorString().isEmpty());
    }

    void valuesStayOnOneLineAndCrLfFilesRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("crlf.ini"));
        // The file starts with a UTF-8 byte order mark and ends its lines with CR LF; neither may
        // become part of a section or key name.
        writeText(path, "\xEF\xBB\xBF[Coins]\r\nCoin1=5\r\nCoin2=Zehn\r\n");
        IniFile ini(path);
        QCOMPARE(ini.ReadString("Coins", "Coin2", ""), QStringLiteral("Zehn"));
        ini.WriteString("Coins", "Coin3", "line1\nline2");
        QVERIFY(ini.UpdateFile());
        const IniFile again(path);
        // The newline inside the value was written as a space, so the value stayed on one line:
        // "line1\nline2" reads back as "line1 line2".
        QCOMPARE(again.ReadString("Coins", "Coin3", ""), QStringLiteral("line1 line2"));
        QCOMPARE(again.Keys("Coins"), QStringList({"Coin1", "Coin2", "Coin3"}));
    }

    void deleteKeyAndEraseSection()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.ini"));
        writeText(path, "[A]\nx=1\ny=2\n[B]\nz=3\n");
        IniFile ini(path);
        // Names match without regard to case: "a" and "X" remove x=1 from section [A], and "b"
        // removes all of [B].
        ini.DeleteKey("a", "X");
        ini.EraseSection("b");
        // toText gives the file's text without writing it, so no save is needed here.
        QCOMPARE(ini.toText(), QStringLiteral("[A]\ny=2\n"));
    }

    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "12" << 12;
        QTest::newRow("spaces around") << "  7 " << 7;
        QTest::newRow("negative") << "-4" << -4;
        // Both "$" and "0x" mark hex: "$1F" is 31 and "0x10" is 16.
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("0x hex") << "0x10" << 16;
        QTest::newRow("word gives default") << "abc" << 99;
        // Text that is not wholly a number, or that does not fit in an int like "99999999999",
        // gives the default 99.
        QTest::newRow("trailing junk gives default") << "12abc" << 99;
        QTest::newRow("empty gives default") << "" << 99;
        QTest::newRow("decimal comma gives default") << "1,5" << 99;
        QTest::newRow("too big gives default") << "99999999999" << 99;
        QTest::newRow("lone dollar gives default") << "$" << 99;
    }
    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("i.ini"));
        writeText(path, "[S]\nk=" + text.toUtf8() + "\n");
        QCOMPARE(IniFile(path).ReadInteger("S", "k", 99), expected);
    }

    void readColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("expected");
        // Colour values keep red in the low byte: clLime is 0x00FF00 and clRed is 0x0000FF.
        QTest::newRow("name") << "clLime" << quint32(0x00FF00);
        QTest::newRow("name any case") << "CLLIME" << quint32(0x00FF00);
        QTest::newRow("red is low byte") << "clRed" << quint32(0x0000FF);
        QTest::newRow("dollar hex") << "$00123456" << quint32(0x123456);
        QTest::newRow("decimal") << "255" << quint32(0xFF);
        QTest::newRow("system colour name") << "clBtnFace" << quint32(0x8000000F);
        // Read as a signed 32-bit number, -2147483643 is 2^32 - 2147483643 = 0x80000005, a system
        // colour with the high bit set.
        QTest::newRow("negative decimal is a system colour") << "-2147483643" << quint32(0x80000005);
        QTest::newRow("clNone") << "clNone" << quint32(0x1FFFFFFF);
        QTest::newRow("unknown name gives default") << "green" << quint32(0xABCDEF);
        QTest::newRow("html form gives default") << "#FF0000" << quint32(0xABCDEF);
        QTest::newRow("bad hex gives default") << "$00GG00" << quint32(0xABCDEF);
        QTest::newRow("empty gives default") << "" << quint32(0xABCDEF);
        // A value above 32 bits, like "$100000000", gives the default instead of being cut down.
        QTest::newRow("above 32 bits gives default") << "$100000000" << quint32(0xABCDEF);
    }
    void readColor()
    {
        QFETCH(QString, text);
        QFETCH(quint32, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.ini"));
        writeText(path, "[Main Colors]\nclFontFlex=" + text.toUtf8() + "\n");
        // The default 0xABCDEF is a colour that no row expects except the rows that should fail to
        // read.
        QCOMPARE(IniFile(path).ReadColor("main colors", "CLFONTFLEX", 0xABCDEF), TColor(expected));
    }

    void colorText_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("clBlack") << quint32(0) << "clBlack";
        QTest::newRow("clYellow") << quint32(0x00FFFF) << "clYellow";
        QTest::newRow("clAqua") << quint32(0xFFFF00) << "clAqua";
        QTest::newRow("clMoneyGreen") << quint32(0xC0DCC0) << "clMoneyGreen";
        // A colour without a name is written as "$" and eight hex digits; 0x80000019 is written
        // the same way because no system colour name matches it.
        QTest::newRow("no name") << quint32(0x123456) << "$00123456";
        QTest::newRow("clDefault") << quint32(0x20000000) << "clDefault";
        QTest::newRow("clWindow") << quint32(0x80000005) << "clWindow";
        QTest::newRow("unused system index") << quint32(0x80000019) << "$80000019";
    }
    void colorText()
    {
        QFETCH(quint32, color);
        QFETCH(QString, text);
        // Each row is checked in both directions: colour to text, then text back to the same
        // colour with ok set.
        QCOMPARE(ColorToString(color), text);
        bool ok = false;
        QCOMPARE(StringToColor(text, &ok), TColor(color));
        QVERIFY(ok);
    }

    void qcolorConversionSwapsRedAndBlue()
    {
        QCOMPARE(ColorToQColor(clRed), QColor(255, 0, 0));
        // QColor takes red first, so 0x123456 becomes red 0x56, green 0x34 and blue 0x12.
        QCOMPARE(ColorToQColor(0x123456), QColor(0x56, 0x34, 0x12));
        QCOMPARE(QColorToColor(QColor(0x56, 0x34, 0x12)), TColor(0x123456));
        // clNone maps to a fully transparent colour and clDefault to an invalid QColor, while a
        // system colour maps to a valid one.
        QCOMPARE(ColorToQColor(clNone).alpha(), 0);
        QVERIFY(!ColorToQColor(clDefault).isValid());
        QVERIFY(ColorToQColor(0x8000000F).isValid());
    }
};

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
