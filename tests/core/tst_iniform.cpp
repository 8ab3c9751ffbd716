/*
 * Checks how TIniForm loads its options from the program's INI file and writes them back, through
 * a small subclass whose screen count each test picks. Each test starts in a fresh
 * TestProgramFolder and may write raw INI text with writeIni. It then calls LoadIniSettings before
 * any SaveIniSettings and checks the window's fields, or reads the saved file back through
 * IniFile. The cases cover defaults without a file, the fixed order of a first save, lenient
 * parsing of names and bad values, the monitor index, keeping sections TIniForm doesn't own,
 * merging changes from two windows that loaded at different times, and how Play hands sound paths
 * on.
 */
#include "core/colors.h"
#include "core/constants.h"
#include "core/inifile.h"
#include "core/iniform.h"
#include "core/soundeffectplayer.h"
#include "support/recordingsoundplayer.h"
#include "support/testprogramfolder.h"

#include <QFile>
#include <QtTest>

namespace {
// Concrete window for the tests: LocalizeForm does nothing, and ScreenCount returns m_screens, so
// the monitor cases can pretend to have one to three screens without real displays.
class IniWindow : public TIniForm {
public:
    explicit IniWindow(int screens = 1) : m_screens(screens) {}
    void LocalizeForm() override {}
    int m_screens;

protected:
    int ScreenCount() const override { return m_screens; }
};

// Built from pnApp on each call, so it follows a later SetDirectoryNames, as in
// unwritableFileIsReported.
QString iniPath()
{
    return pnApp + fnIniFile;
}

// QVERIFY inside a helper returns only from the helper, so a failed open records the failure while
// the calling test goes on. The QFile closes when f leaves scope, so the text is on disk before
// LoadIniSettings reads it.
void writeIni(const QByteArray& text)
{
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readIni()
{
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestIniForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no file, loading fills every field with its default and must not create the file, which
    // the last check confirms.
    void noFileGivesDefaults()
    {
        TestProgramFolder folder(false);
        IniWindow w;
        w.LoadIniSettings();
        QCOMPARE(w.clFontStatic, clWhite);
        QCOMPARE(w.clFontFlex, clYellow);
        QCOMPARE(w.clMainBack, clBlack);
        QCOMPARE(w.clMenuBack, clSilver);
        QCOMPARE(w.clPriceBack, clYellow);
        QCOMPARE(w.clFontStaticSingle, clWhite);
        QCOMPARE(w.clFontFlexSingle, clRed);
        QCOMPARE(w.clStatBackSingle, clAqua);
        QCOMPARE(w.clMainBackSingle, clGreen);
        QCOMPARE(w.clTopBackSingle, clGreen);
        // The main and single sound sets differ only in NewLevel: BX-Sound_2.wav against
        // BX-Sound_1.wav.
        QCOMPARE(QStringList({w.fnSoundNewLevel, w.fnSoundLastMinute, w.fnSoundLastSecond}),
                 QStringList({"BX-Sound_2.wav", "BX-Sound_4.wav", "BX-Sound_3.wav"}));
        QCOMPARE(QStringList({w.fnSoundNewLevelSingle, w.fnSoundLastMinuteSingle, w.fnSoundLastSecondSingle}),
                 QStringList({"BX-Sound_1.wav", "BX-Sound_4.wav", "BX-Sound_3.wav"}));
        QCOMPARE(QStringList({w.sCoin1, w.sCoin2, w.sCoin3}), QStringList({"5", "10", "20"}));
        QCOMPARE(w.iNameLength, 3);
        QCOMPARE(w.MonitorTimer, 0);
        QCOMPARE(w.sPort, QStringLiteral("8888"));
        QCOMPARE(w.sLang, QStringLiteral("de"));
        QCOMPARE(w.sIPAddress, GetIPAddress());
        QVERIFY(!QFile::exists(iniPath()));
    }

    void firstSaveWritesEverySectionInOrder()
    {
        TestProgramFolder folder(false);
        IniWindow w;
        w.LoadIniSettings();
        // Set before saving because the address written comes from this field, while loading never
        // takes it from the file.
        w.sIPAddress = QStringLiteral("192.168.1.7");
        QVERIFY(w.SaveIniSettings());
        const IniFile ini(iniPath());
        // A first save into an empty folder writes all nine sections in this order. Single Colors
        // holds seven keys against the nine of Main Colors, and a colour that has a name is
        // written as that name, such as clYellow.
        QCOMPARE(ini.Sections(), QStringList({"Dialog Timer", "Sounds Main", "Sounds Single", "Web-Server", "Coins",
                                              "Name", "Main Colors", "Single Colors", "Language"}));
        QCOMPARE(ini.Keys("Sounds Main"), QStringList({"NewLevel", "LastMinute", "LastSecond"}));
        QCOMPARE(ini.Keys("Web-Server"), QStringList({"Port", "IP-Address"}));
        QCOMPARE(ini.Keys("Main Colors"), QStringList({"clFontStatic", "clFontFlex", "clStatFont", "clStatBack",
                                                        "clMainBack", "clTopBack", "clMenuBack", "clPriceBack",
                                                        "clPriceFont"}));
        QCOMPARE(ini.Keys("Single Colors").size(), 7);
        QCOMPARE(ini.ReadString("Main Colors", "clFontFlex", ""), QStringLiteral("clYellow"));
        QCOMPARE(ini.ReadString("Single Colors", "clStatBack", ""), QStringLiteral("clAqua"));
        QCOMPARE(ini.ReadString("Web-Server", "IP-Address", ""), QStringLiteral("192.168.1.7"));
        QCOMPARE(ini.ReadString("Language", "Country", ""), QStringLiteral("de"));
    }

    // Section and key names match regardless of case ("main colors", "CLFONTFLEX"). "$00123456" is
    // read as the colour 0x123456, an empty sound name stays empty instead of taking the default,
    // and UTF-8 text such as "Fünfzig" survives.
    void fileValuesAreRead()
    {
        TestProgramFolder folder(false);
        writeIni("[main colors]\nCLFONTFLEX=clLime\nclStatBack=$00123456\n"
                 "[Sounds Single]\nNewLevel=BX-Sound_9.wav\nLastMinute=\n"
                 "[Coins]\nCoin2=Fünfzig\n[Name]\nShortLength=5\n"
                 "[Web-Server]\nPort=9090\nIP-Address=1.2.3.4\n[Language]\nCountry=en\n");
        IniWindow w;
        w.LoadIniSettings();
        QCOMPARE(w.clFontFlex, clLime);
        QCOMPARE(w.clStatBack, TColor(0x123456));
        QCOMPARE(w.fnSoundNewLevelSingle, QStringLiteral("BX-Sound_9.wav"));
        QCOMPARE(w.fnSoundLastMinuteSingle, QString()); // empty stays empty
        QCOMPARE(w.sCoin2, QStringLiteral("Fünfzig"));
        QCOMPARE(w.iNameLength, 5);
        QCOMPARE(w.sPort, QStringLiteral("9090"));
        QCOMPARE(w.sIPAddress, GetIPAddress()); // never read from the file
        QCOMPARE(w.sLang, QStringLiteral("en"));

        // A colour without a name goes back as its dollar text.
        w.clFontFlex = 0x00ABCDEF;
        // 0x00ABCDEF is saved as "$00ABCDEF", upper-case with the $00 prefix, while clStatBack's
        // file text comes back unchanged.
        QVERIFY(w.SaveIniSettings());
        QCOMPARE(IniFile(iniPath()).ReadString("Main Colors", "clStatBack", ""), QStringLiteral("$00123456"));
        QCOMPARE(IniFile(iniPath()).ReadString("Main Colors", "clFontFlex", ""), QStringLiteral("$00ABCDEF"));
        QCOMPARE(IniFile(iniPath()).ReadString("Web-Server", "IP-Address", ""), GetIPAddress());
    }

    // Values that don't parse fall back to defaults. "zwei" and "3,5" become 0 and 3, while the
    // unknown name "weiss" and the bad hex "$GG" become the colour defaults. An empty single
    // clMenuBack becomes clSilver, unlike an empty sound name, which stays empty.
    void corruptValuesReadAsDefaults()
    {
        TestProgramFolder folder(false);
        writeIni("[Dialog Timer]\nMonitor=zwei\n[Name]\nShortLength=3,5\n"
                 "[Main Colors]\nclFontStatic=weiss\nclFontFlex=$GG\nclMainBack=clNavy\n"
                 "[Single Colors]\nclMenuBack=\n[Language]\nCountry=en\n");
        IniWindow w(2);
        w.LoadIniSettings();
        QCOMPARE(w.MonitorTimer, 0);
        QCOMPARE(w.iNameLength, 3);
        QCOMPARE(w.clFontStatic, clWhite);
        QCOMPARE(w.clFontFlex, clYellow);
        QCOMPARE(w.clMenuBackSingle, clSilver);
        // Keys after the bad ones are still read.
        QCOMPARE(w.clMainBack, clNavy);
        QCOMPARE(w.sLang, QStringLiteral("en"));
    }

    // The rows fit one rule: a Monitor value from 0 to one below the screen count is kept, and
    // anything else becomes 0. So "1" survives with two screens but not with one, and "2" survives
    // only with three.
    void monitorIndex_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("screens");
        QTest::addColumn<int>("expected");
        QTest::newRow("2 of two monitors") << "2" << 2 << 0;
        QTest::newRow("1 of two monitors") << "1" << 2 << 1;
        QTest::newRow("1 of one monitor") << "1" << 1 << 0;
        QTest::newRow("2 of three monitors") << "2" << 3 << 2;
        QTest::newRow("negative") << "-1" << 3 << 0;
    }
    void monitorIndex()
    {
        QFETCH(QString, value);
        QFETCH(int, screens);
        QFETCH(int, expected);
        TestProgramFolder folder(false);
        writeIni("[Dialog Timer]\nMonitor=" + value.toUtf8() + "\n");
        IniWindow w(screens);
        w.LoadIniSettings();
        QCOMPARE(w.MonitorTimer, expected);
    }

    // Sections TIniForm doesn't know, such as "Dialog Distribution" and "Version", keep their keys
    // and their place at the front. The known Web-Server section is updated where it stands
    // instead of being appended again.
    void saveKeepsForeignSections()
    {
        TestProgramFolder folder(false);
        writeIni("[Dialog Distribution]\nColumns=4\n[Version]\nProgram=0.1.0\n[Web-Server]\nPort=8888\n");
        IniWindow w;
        w.LoadIniSettings();
        w.sPort = QStringLiteral("9000");
        QVERIFY(w.SaveIniSettings());
        const IniFile ini(iniPath());
        QCOMPARE(ini.Sections().mid(0, 3), QStringList({"Dialog Distribution", "Version", "Web-Server"}));
        QCOMPARE(ini.ReadString("Dialog Distribution", "Columns", ""), QStringLiteral("4"));
        QCOMPARE(ini.ReadString("Version", "Program", ""), QStringLiteral("0.1.0"));
        QCOMPARE(ini.ReadString("Web-Server", "Port", ""), QStringLiteral("9000"));
    }

    // A window that read the options before another window changed them writes
    // back only its own changes.
    void staleWindowDoesNotOverwriteOthersChanges()
    {
        TestProgramFolder folder(false);
        IniWindow options(2), clock(2);
        options.LoadIniSettings();
        QVERIFY(options.SaveIniSettings());
        // clock loads after the first save, so it starts from the same file values options read.
        clock.LoadIniSettings();

        options.sLang = QStringLiteral("en");
        options.sPort = QStringLiteral("9000");
        options.sCoin1 = QStringLiteral("25");
        options.clFontFlex = clLime;
        QVERIFY(options.SaveIniSettings());

        // clock still holds the old language, port, coin and colour. If its save wrote every field
        // it would undo all four changes from options, so only its changed MonitorTimer may reach
        // the file.
        clock.MonitorTimer = 1;
        QVERIFY(clock.SaveIniSettings());

        IniWindow fresh(2);
        fresh.LoadIniSettings();
        QCOMPARE(fresh.MonitorTimer, 1);
        QCOMPARE(fresh.sLang, QStringLiteral("en"));
        QCOMPARE(fresh.sPort, QStringLiteral("9000"));
        QCOMPARE(fresh.sCoin1, QStringLiteral("25"));
        QCOMPARE(fresh.clFontFlex, clLime);

        // Saving again leaves the other window's later changes alone, both ways.
        options.sCoin1 = QStringLiteral("30");
        // options now holds a stale MonitorTimer of 0 and clock a stale sCoin1 of "5"; neither
        // save may restore them.
        QVERIFY(options.SaveIniSettings());
        QVERIFY(clock.SaveIniSettings());
        fresh.LoadIniSettings();
        QCOMPARE(fresh.MonitorTimer, 1);
        QCOMPARE(fresh.sCoin1, QStringLiteral("30"));

        // When both changed the same option, the one changed in the file first stays.
        options.LoadIniSettings();
        clock.LoadIniSettings();
        // Both windows reloaded "en", and options writes "de" first. clock then changes to "fr",
        // but the file no longer holds the "en" clock read, so its change is dropped and "de"
        // stays.
        options.sLang = QStringLiteral("de");
        QVERIFY(options.SaveIniSettings());
        clock.sLang = QStringLiteral("fr");
        QVERIFY(clock.SaveIniSettings());
        fresh.LoadIniSettings();
        QCOMPARE(fresh.sLang, QStringLiteral("de"));
    }

    // A value the window sets by its own act is written even when it went back
    // to what the window read, after another window had changed it.
    void markedOptionIsAlwaysWritten()
    {
        TestProgramFolder folder(false);
        IniWindow options(2), clock(2);
        options.LoadIniSettings();
        QVERIFY(options.SaveIniSettings());
        clock.LoadIniSettings();
        options.MonitorTimer = 1;
        QVERIFY(options.SaveIniSettings());
        // Going to 1 and back to 0 ends at the value clock loaded, so without a mark its save sees
        // no change and keeps the 1 from options.
        clock.MonitorTimer = 1; // told by the options window, then moved back by the user
        clock.MonitorTimer = 0;
        QVERIFY(clock.SaveIniSettings());
        IniWindow fresh(2);
        fresh.LoadIniSettings();
        QCOMPARE(fresh.MonitorTimer, 1); // unmarked: looks unchanged, so left alone
        // The key is given in lower case while the file key is "Monitor", so the mark is expected
        // to match regardless of case.
        clock.MarkIniChanged(IniSection::DialogTimer, QStringLiteral("monitor"));
        QVERIFY(clock.SaveIniSettings());
        fresh.LoadIniSettings();
        QCOMPARE(fresh.MonitorTimer, 0);
        QCOMPARE(fresh.sLang, QStringLiteral("de"));
    }

    // Only the Language section exists. The save keeps its "en" and adds each missing section and
    // key with its default, as Coin3 and the single clFontFlex show.
    void missingKeysAreFilledIn()
    {
        TestProgramFolder folder(false);
        writeIni("[Language]\nCountry=en\n");
        IniWindow w;
        w.LoadIniSettings();
        QVERIFY(w.SaveIniSettings());
        const IniFile ini(iniPath());
        QCOMPARE(ini.ReadString("Language", "Country", ""), QStringLiteral("en"));
        QCOMPARE(ini.ReadString("Coins", "Coin3", ""), QStringLiteral("20"));
        QCOMPARE(ini.ReadString("Single Colors", "clFontFlex", ""), QStringLiteral("clRed"));
    }

    void unwritableFileIsReported()
    {
        TestProgramFolder folder(false);
        // Points pnApp at folders that don't exist. Loading finds no file, and the save is
        // expected to report false rather than create the folders.
        SetDirectoryNames(folder.path() + QStringLiteral("missing/folder/brelvantix"));
        IniWindow w;
        w.LoadIniSettings();
        QVERIFY(!w.SaveIniSettings());
    }

    void playGoesThroughThePlayer()
    {
        TestProgramFolder folder(false);
        RecordingSoundPlayer sounds;
        IniWindow w;
        w.LoadIniSettings();
        w.Play(w.fnSoundNewLevel);
        w.Play(QString());
        w.Play(QStringLiteral("does-not-exist.wav"));
        // Play prefixes pnSounds, skips an empty name and passes a name on without checking that
        // the file exists.
        QCOMPARE(sounds.played(), QStringList({pnSounds + "BX-Sound_2.wav", pnSounds + "does-not-exist.wav"}));
    }

    // Without an audio device (as here) or with one, play returns at once.
    void realPlayerIsSilentOnBadFiles()
    {
        // Unlike the false variant, this folder is expected to contain the program's sound files,
        // as the first check confirms.
        TestProgramFolder folder;
        QVERIFY(QFile::exists(pnSounds + cfnSoundNewLevel));
        QFile junk(pnSounds + QStringLiteral("junk.wav"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a wave file");
        junk.close();
        SoundEffectPlayer player;
        // No result is checked. The case passes when a real file, a replacing one, a missing file,
        // a non-wave file and a folder neither crash nor block.
        player.play(pnSounds + cfnSoundNewLevel);
        player.play(pnSounds + cfnSoundLastMinute); // cuts off the first
        player.play(pnSounds + QStringLiteral("missing.wav"));
        player.play(pnSounds + QStringLiteral("junk.wav"));
        player.play(pnSounds); // a folder
        player.stop();
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestIniForm)
#include "tst_iniform.moc"
