/*
 * Tests translation end to end. PoFile parses .po text into entries, and PoLoader picks the .po
 * files for a language and swaps the program's resource strings from German to it. TPOLocalizer
 * carries a switch to every open window and nested frame, to the number format, to Qt's own dialog
 * texts and to the layout direction. Language and locale are global, so cleanup puts everything
 * back to German and left-to-right after each test. CaptionWindow and its frames count how often
 * they are asked to refill their texts.
 */
#include "core/constants.h"
#include "core/pofile.h"
#include "core/poform.h"
#include "core/poframe.h"
#include "core/poloader.h"
#include "core/polocalizer.h"
#include "core/rscore.h"
#include "core/translation.h"
#include "support/testprogramfolder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A failed open ends only this helper, not the test, so later checks then report the missing
// translation.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Calls LocalizeFrame from its own constructor, where its override is already in force; a call
// from TPoFrame's constructor would reach the base version instead.
class InnerFrame : public TPoFrame {
public:
    explicit InnerFrame(QWidget* owner) : TPoFrame(owner) { LocalizeFrame(); }
    void LocalizeFrame() override { ++calls; }
    int calls = 0;
};

// Gives the window a frame nested in a frame, so a switch can be checked to reach both levels
// exactly once.
class OuterFrame : public TPoFrame {
public:
    explicit OuterFrame(QWidget* owner) : TPoFrame(owner), inner(new InnerFrame(this)) { LocalizeFrame(); }
    void LocalizeFrame() override { ++calls; }
    InnerFrame* inner;
    int calls = 0;
};

class CaptionWindow : public TPoForm {
public:
    // Fills the texts once in the current language, then zeroes all three counters, so later
    // counts measure language switches only.
    explicit CaptionWindow(QWidget* owner = nullptr) : TPoForm(owner)
    {
        lblClose = new QLabel(this);
        frame = new OuterFrame(this);
        LocalizeForm();
        calls = 0;
        frame->calls = frame->inner->calls = 0;
    }
    // Reads the rs strings each time it runs, so the texts follow whichever translation is
    // current.
    void LocalizeForm() override
    {
        ++calls;
        setWindowTitle(rsFrmAboutBrelvantix);
        lblClose->setText(rsBtnClose);
    }
    QLabel* lblClose;
    OuterFrame* frame;
    int calls = 0;
};
}

class TestLocalizer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt runs this after every test function, so a test that switched to English or right-to-left
    // can't leak into the next.
    void cleanup()
    {
        TPOLocalizer::DoUpdateFormatSettings(QStringLiteral("de"));
        PoLoader::applyLanguage(QStringLiteral("de"), QString(), false);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void trickyPoEntries()
    {
        const QString text = QString::fromUtf8(
            "# header\n"
            "msgid \"\"\n"
            "msgstr \"\"\n"
            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\n"
            "#: unit.rsplain\n"
            "msgctxt \"rsPlain\"\n"
            "msgid \"Schließen\"\n"
            "msgstr \"Close\"\n"
            "\n"
            "msgctxt \"rsMulti\"\n"
            "msgid \"\"\n"
            "\"Erste Zeile\\n\"\n"
            "\"zweite \\\"Zeile\\\"\"\n"
            "msgstr \"\"\n"
            "\"First line\\n\"\n"
            "\"second \\\"line\\\"\\t\\\\end\"\n"
            "\n"
            "#, fuzzy, c-format\n"
            "msgctxt \"rsFuzzy\"\n"
            "msgid \"Unsicher\"\n"
            "msgstr \"Unsure\"\n"
            "\n"
            "msgctxt \"rsEmpty\"\n"
            "msgid \"Leer\"\n"
            "msgstr \"\"\n"
            "\n"
            "#~ msgctxt \"rsOld\"\n"
            "#~ msgid \"Alt\"\n"
            "#~ msgstr \"Old\"\n"
            "\n"
            "msgid \"Ohne Kontext\"\n"
            "msgstr \"Without context\"\n"
            "msgctxt \"rsNoBlankLine\"\n"
            "msgid \"Oktal \\303\\244 und hex \\xc3\\xb6\"\n"
            "msgstr \"Octal \\303\\244 and hex \\xc3\\xb6\"\n"
            "\n"
            "msgctxt \"unit.rsDotted\"\n"
            "msgid \"Eine Datei\"\n"
            "msgid_plural \"%d Dateien\"\n"
            "msgstr[0] \"One file\"\n"
            "msgstr[1] \"%d files\"\n");
        const PoFile po = PoFile::fromText(text);
        const auto& e = po.entries();
        QCOMPARE(e.size(), 5);
        QCOMPARE(e[0].context, QStringLiteral("rsPlain"));
        QCOMPARE(e[0].msgid, QStringLiteral("Schließen"));
        QCOMPARE(e[0].msgstr, QStringLiteral("Close"));
        QCOMPARE(e[1].msgid, QStringLiteral("Erste Zeile\nzweite \"Zeile\""));
        QCOMPARE(e[1].msgstr, QStringLiteral("First line\nsecond \"line\"\t\\end"));
        QCOMPARE(e[2].context, QString());
        QCOMPARE(e[2].msgstr, QStringLiteral("Without context"));
        QCOMPARE(e[3].context, QStringLiteral("rsNoBlankLine"));
        // Octal and hex escapes are taken as bytes and decoded together as UTF-8 into the
        // characters expected here.
        QCOMPARE(e[3].msgid, QStringLiteral("Oktal ä und hex ö"));
        QCOMPARE(e[4].context, QStringLiteral("unit.rsDotted"));
        QCOMPARE(e[4].msgstr, QStringLiteral("One file"));
    }

    void lookupByNameThenByGermanText()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.en.po"), "msgctxt \"rsBtnClose\"\nmsgid \"Schließen\"\nmsgstr \"Close\"\n\n"
                                           "msgctxt \"other.rsErrorIDnotNull\"\nmsgid \"x\"\nmsgstr \"ID must not be zero!\"\n");
        writeFile(dir.filePath("b.en.po"), "msgid \"Hilfe\"\nmsgstr \"Help\"\n");
        writeFile(dir.filePath("c.fr.po"), "msgctxt \"rsBtnClose\"\nmsgid \"Schließen\"\nmsgstr \"Fermer\"\n");
        // Files are chosen by the language part of their name, so only a.en.po and b.en.po count
        // for "en".
        QCOMPARE(PoLoader::filesForLanguage("en", dir.path()).size(), 2);
        QVERIFY(PoLoader::applyLanguage("en", dir.path(), false));
        QCOMPARE(QString(rsBtnClose), QStringLiteral("Close"));
        // The context "other.rsErrorIDnotNull" still finds rsErrorIDnotNull although its msgid is
        // "x", so lookup by name ignores the dotted prefix and the German text.
        QCOMPARE(QString(rsErrorIDnotNull), QStringLiteral("ID must not be zero!"));
        // b.en.po has no context, so rsHelpTitle is expected to be found through its German msgid.
        QCOMPARE(QString(rsHelpTitle), QStringLiteral("Help"));
        QCOMPARE(QString(rsRightsReserved), QStringLiteral("Alle Rechte vorbehalten.")); // no entry: German

        // A region without files falls back to its language.
        QVERIFY(PoLoader::applyLanguage("fr_CA", dir.path(), false));
        QCOMPARE(QString(rsBtnClose), QStringLiteral("Fermer"));
        // A language without files leaves the German texts.
        QVERIFY(!PoLoader::applyLanguage("it", dir.path(), false));
        // The failed switch to "it" returned false and, although French was active, reset the
        // texts to German.
        QCOMPARE(QString(rsBtnClose), QStringLiteral("Schließen"));
        // Succeeds although the folder holds no German file, and the current language keeps the
        // full code with its region.
        QVERIFY(PoLoader::applyLanguage("de_AT", dir.path(), false));
        QCOMPARE(Translation::current().language(), QStringLiteral("de_AT"));
    }

    void switchingLanguageRefillsOpenAndNewWindows()
    {
        TestProgramFolder folder;
        CaptionWindow open;
        QCOMPARE(open.windowTitle(), QStringLiteral("Über Brelvantix"));

        // A switch started from one window reaches every open window. The window built afterwards
        // shows English because its constructor reads the texts already switched.
        open.POLocalizer->Localize(QStringLiteral("en"), pnPoFiles);
        QCOMPARE(open.windowTitle(), QStringLiteral("About Brelvantix"));
        QCOMPARE(open.lblClose->text(), QStringLiteral("Close"));
        CaptionWindow later;
        QCOMPARE(later.lblClose->text(), QStringLiteral("Close"));
        // Every window and each nested frame was asked exactly once.
        QCOMPARE(open.calls, 1);
        QCOMPARE(open.frame->calls, 1);
        QCOMPARE(open.frame->inner->calls, 1);

        // Started from later, the switch still updates open. open counts two calls while later
        // counts one, since later's constructor call was zeroed.
        later.POLocalizer->Localize(QStringLiteral("de"), pnPoFiles);
        QCOMPARE(open.windowTitle(), QStringLiteral("Über Brelvantix"));
        QCOMPARE(later.lblClose->text(), QStringLiteral("Schließen"));
        QCOMPARE(open.calls, 2);
        QCOMPARE(later.calls, 1);
        QCOMPARE(later.frame->inner->calls, 1);
        CaptionWindow afterwards;
        QCOMPARE(afterwards.windowTitle(), QStringLiteral("Über Brelvantix"));
    }

    void windowDestroyedByAHandlerIsSkipped()
    {
        TestProgramFolder folder;
        // The killer is asked first and deletes a window (with its frames) that
        // is still to be asked.
        CaptionWindow killer;
        auto* doomed = new CaptionWindow;
        // doomed's frames go with it as its children. The test expects the localizer to skip them
        // and still reach killer, which then reads English.
        QObject::connect(killer.POLocalizer, &TPOLocalizer::OnLocalize, &killer, [&] { delete doomed; doomed = nullptr; });
        killer.POLocalizer->Localize(QStringLiteral("en"), pnPoFiles);
        QVERIFY(!doomed);
        QCOMPARE(killer.lblClose->text(), QStringLiteral("Close"));
    }

    void decimalSeparatorFollowsTheLanguage()
    {
        TestProgramFolder folder;
        CaptionWindow w;
        w.POLocalizer->Localize(QStringLiteral("de"), pnPoFiles);
        QCOMPARE(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
        w.POLocalizer->Localize(QStringLiteral("en"), pnPoFiles);
        QCOMPARE(QLocale().toString(1.5, 'f', 1), QStringLiteral("1.5"));
        w.POLocalizer->Localize(QStringLiteral("de"), pnPoFiles);
        QCOMPARE(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
        QCOMPARE(QLocale().toDouble(QStringLiteral("2,25")), 2.25);
        // An unknown code leaves the default locale at the system locale.
        w.POLocalizer->Localize(QStringLiteral("xx"), pnPoFiles);
        QCOMPARE(QLocale(), QLocale::system());
    }

    // The expected strings come from Qt's own translations. de_AT gets the German ones, and an
    // unknown language gets Qt's built-in English.
    void qtOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("firstPage");
        QTest::newRow("German") << "de" << "Abbrechen" << "Datei&name:" << "Erste Seite";
        QTest::newRow("Austrian German falls back to German") << "de_AT" << "Abbrechen" << "Datei&name:"
                                                              << "Erste Seite";
        QTest::newRow("English") << "en" << "Cancel" << "File &name:" << "First page";
        QTest::newRow("unknown language: Qt's English") << "xx" << "Cancel" << "File &name:" << "First page";
    }
    void qtOwnTextsFollowTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, cancel);
        QFETCH(QString, fileName);
        QFETCH(QString, firstPage);
        TestProgramFolder folder;
        CaptionWindow w;
        // Start from the other language, so that every row is a switch.
        const bool german = cancel == QStringLiteral("Abbrechen");
        w.POLocalizer->Localize(german ? QStringLiteral("en") : QStringLiteral("de"), pnPoFiles);
        QFileDialog files;
        // The non-native dialog builds real child widgets, so its "fileNameLabel" can be found
        // with findChild.
        files.setOption(QFileDialog::DontUseNativeDialog);
        auto* nameLabel = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        QVERIFY(nameLabel);
        QCOMPARE(nameLabel->text(), german ? QStringLiteral("File &name:") : QStringLiteral("Datei&name:"));
        QDialogButtonBox before(QDialogButtonBox::Cancel);
        QCOMPARE(before.button(QDialogButtonBox::Cancel)->text(),
                 german ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));

        w.POLocalizer->Localize(lang, pnPoFiles);
        // A box made after the switch has the new text at once. Boxes that already existed change
        // only after the posted LanguageChange events are processed. QTRY_COMPARE waits for that
        // by running the event loop until the values match or its timeout passes.
        QDialogButtonBox after(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(after.button(QDialogButtonBox::Cancel)->text(), cancel);
        // Open dialogs follow once Qt's posted language change reached them.
        QTRY_COMPARE(nameLabel->text(), fileName);
        QTRY_COMPARE(before.button(QDialogButtonBox::Cancel)->text(), cancel);

        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        QStringList actions;
        for (const QAction* a : preview.findChildren<QAction*>())
            actions << a->text();
        // On failure, the message lists every action text found in the preview.
        QVERIFY2(actions.contains(firstPage), qPrintable(actions.join(QStringLiteral(" | "))));
    }

    // The rows check that case and the separator ("-" or "_") don't matter, and that a bare
    // language maps to one fixed region, as pt and zh show. They also check that the first and
    // last table rows are found, and that unknown, empty, three-part and space-led codes give
    // 0x0800.
    void lcidTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("lcid");
        QTest::newRow("DE_at") << "DE_at" << 0x0C07;
        QTest::newRow("de_de") << "de_de" << 0x0407;
        QTest::newRow("de") << "de" << 0x0407;
        QTest::newRow("en") << "en" << 0x0409;
        QTest::newRow("en-US") << "en-US" << 0x0409;
        QTest::newRow("en_GB") << "en_GB" << 0x0809;
        QTest::newRow("pt is Brazil") << "pt" << 0x0416;
        QTest::newRow("pt-pt") << "pt-pt" << 0x0816;
        QTest::newRow("zh is China") << "zh" << 0x0804;
        QTest::newRow("zh-tw") << "zh-tw" << 0x0404;
        QTest::newRow("sr") << "sr" << 0x081A;
        QTest::newRow("az") << "az" << 0x042C;
        QTest::newRow("sv-se like sv") << "sv-se" << 0x041D;
        QTest::newRow("es-ve") << "es_VE" << 0x200A;
        QTest::newRow("first row") << "af" << 0x0436;
        QTest::newRow("last row") << "zu" << 0x0435;
        QTest::newRow("xx") << "xx" << 0x0800;
        QTest::newRow("empty") << "" << 0x0800;
        QTest::newRow("three parts") << "de-de-x" << 0x0800;
        QTest::newRow("spaces are not trimmed") << " de" << 0x0800;
    }
    void lcidTable()
    {
        QFETCH(QString, code);
        QFETCH(int, lcid);
        // Converted to int to match the column type in QCOMPARE.
        QCOMPARE(int(TPOLocalizer::GetLCIDFromLangCode(code)), lcid);
    }

    // Matching uses the language part regardless of case and must be exact, so "arx" does not
    // count as "ar".
    void readingDirection_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ar") << "ar" << true;
        QTest::newRow("he_IL") << "he_IL" << true;
        QTest::newRow("FA-ir") << "FA-ir" << true;
        QTest::newRow("ur") << "ur" << true;
        QTest::newRow("de") << "de" << false;
        QTest::newRow("en") << "en" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("arx is not ar") << "arx" << false;
    }
    void readingDirection()
    {
        QFETCH(QString, code);
        QFETCH(bool, rtl);
        QCOMPARE(TPOLocalizer::IsRightToLeftLang(code), rtl);
        // Also sets the application's layout direction, which cleanup restores to left-to-right.
        TPOLocalizer::UpdateBiDiMode(code);
        QCOMPARE(QGuiApplication::layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    }
};

QTEST_MAIN(TestLocalizer)
#include "tst_localizer.moc"
