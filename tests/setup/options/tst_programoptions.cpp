// The program options window with the real main-event clock window, on two
// offscreen screens: previews reach the clock at once and Cancel gives back
// exactly what it had; Save writes the INI, the Settings row and the keyring.
#include "app/wiresetup.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/inifile.h"
#include "core/mailpassword.h"
#include "core/polocalizer.h"
#include "core/memorypasswordstore.h"
#include "core/updatesource.h"
#include "setup/widgets/colorbox.h"
#include "setup/options/frmsetup.h"
#include "setup/options/mailaccountpage.h"
#include "setup/options/rsprogramoptions.h"
#include "support/filecheck.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"
#include "support/testprogramfolder.h"
#include "support/writefailures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

// Truncates the file and writes `text`. A QVERIFY failure here is recorded but returns only from
// this helper.
void writeFile(const QString& file, const QByteArray& text)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}


// setCurrentIndex alone doesn't emit activated, so the helper emits it itself. Code connected to
// activated then runs as if the user had picked the entry. A text missing from the box fails with
// that text as message.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}

// Entries are looked up by their data, the colour as qint64, not by their caption, so this works
// in either language.
void chooseColor(ColorBox* box, TColor color)
{
    const int i = box->findData(QVariant(qint64(color)));
    QVERIFY(i >= 0);
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}

// The update page is driven by plain fields: `offered` answers DownloadNecessary, `ready` answers
// UpdatePossible, `notes` is the path returned as WhatsNewFile, and `downloads` counts
// DownloadNewVersion calls. The repository version "0.2.0" shows up in the version label test.
class FakeUpdateSource : public UpdateSource {
public:
    bool offered = false, ready = false;
    QString notes;
    int downloads = 0;
    bool CheckForUpdate() override { return true; }
    QString AppVersion() const override { return QStringLiteral("0.1.0"); }
    QString RepoVersion() const override { return QStringLiteral("0.2.0"); }
    bool DownloadNecessary() const override { return offered; }
    void DownloadNewVersion() override { ++downloads; }
    bool UpdatePossible() const override { return ready; }
    QString WhatsNewFile() const override { return notes; }
};

// A password store that never holds anything: Read reports NotFound, Write fails with "locked" and
// Remove returns a default Result.
class NoKeyring : public PasswordStore {
public:
    Result Read(const QString&) override { return {Status::NotFound, {}, {}}; }
    Result Write(const QString&, const QString&) override { return {Status::Failed, {}, QStringLiteral("locked")}; }
    Result Remove(const QString&) override { return {}; }
};

// A program folder with a database, a game and the main clock showing it.
struct Fixture {
    // Scripted answers for the program's message boxes, starting from mrOK. The tests read the
    // recorded texts() and requests(), and queue further answers.
    MsgDialogScript answers{mrOK};
    RecordingSoundPlayer sounds;
    TestProgramFolder folder;
    // Members are built in declaration order: the folder before its database, the database before
    // `db`, the store before `passwords`. Moving these lines can bind a reference or pointer to a
    // member not yet built.
    TdmBrelvantix* dm = folder.openDatabase();
    Db& db = dm->db();
    MemoryPasswordStore store;
    MailPassword passwords{&store};
    std::unique_ptr<TfrmTimerSmall> clock;
    std::unique_ptr<TfrmSetup> setup;

    Fixture()
    {
        // The INI starts with a width in "Dialog Distribution", which a save must keep, and a
        // black main background, which Cancel must restore.
        writeFile(pnApp + fnIniFile, "[Dialog Distribution]\nWidth=812\n\n[Main Colors]\nclMainBack=clBlack\n");
        // The game gets a copy of the preset blinds (rows of csPresetBlindsID with ID_Game
        // replaced), so the clock has levels to show.
        const int game = TestGame("Freitag").add(db);
        db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn) "
                               "SELECT ?, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn FROM Blinds "
                               "WHERE ID_Game = ?"),
                {game, csPresetBlindsID});
        clock = std::make_unique<TfrmTimerSmall>();
        // The timer is off, so the clock doesn't tick while the tests compare its state.
        clock->engine().SetTimerEnabled(false);
        clock->SetID(game);
        clock->show();
        setup = std::make_unique<TfrmSetup>();
        setup->MainClock = clock.get();
        setup->Passwords = &passwords;
        // Wires the window's preview signals to the clock. Previews reaching the clock at once
        // depend on this connection.
        ConnectSetupToMainClock(*setup, *clock);
    }
    // The window, which holds a raw pointer to the clock in MainClock, is destroyed before the
    // clock is hidden and freed.
    ~Fixture()
    {
        setup.reset();
        clock->hide();
    }
    // Unlike part, this returns nullptr for a missing name, so callers that need the box must
    // QVERIFY it.
    ColorBox* colorBox(const char* name) { return setup->findChild<ColorBox*>(QLatin1String(name)); }
    // A part of the window, by its object name.
    template <class T>
    T* part(const char* name) const
    {
        // A missing widget ends the whole run with qFatal and its name, instead of a null
        // dereference deeper in a test.
        T* found = setup->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("The options window has no %s.", name);
        return found;
    }
    QString ini() const
    {
        QFile f(pnApp + fnIniFile);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
};
}

class TestProgramOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // main sets up two offscreen screens; the monitor tests rely on the second one being there.
    void twoScreens() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void previewReachesTheClockAndCancelGivesItBack()
    {
        Fixture fx;
        // A hash of the INI before any preview; Cancel must leave the file byte for byte as it
        // was.
        const QByteArray iniBefore = fileHash(pnApp + fnIniFile);
        QCOMPARE(fx.clock->MonitorTimer, 0);
        const QScreen* firstScreen = fx.clock->screen();
        fx.setup->show();

        chooseColor(fx.colorBox("cbMainBack"), clRed);
        QCOMPARE(fx.clock->clMainBack, clRed);
        // The preview reaches the clock's widgets too: its blind panel is painted red, not only
        // the stored colour changed.
        QCOMPARE(fx.clock->pnlBlind->palette().color(fx.clock->pnlBlind->backgroundRole()), QColor(Qt::red));
        choose(fx.part<QComboBox>("cbBlind"), QStringLiteral("Horn"));
        // The "Horn" entry stands for the file BX-Sound_13.wav. The clock and its engine must both
        // hold it, since either can play the sound.
        QCOMPARE(fx.clock->fnSoundNewLevel, QStringLiteral("BX-Sound_13.wav"));
        QCOMPARE(fx.clock->engine().fnSoundNewLevel, QStringLiteral("BX-Sound_13.wav"));
        // Button id 1 is the second screen. Clicking it moves the clock to
        // QGuiApplication::screens().at(1) at once.
        QAbstractButton* second = fx.part<QButtonGroup>("monitorButtons")->button(1);
        QVERIFY(second);
        second->click();
        QCOMPARE(fx.clock->MonitorTimer, 1);
        QCOMPARE(fx.clock->screen(), QGuiApplication::screens().at(1));

        // Cancel hides the window and sets back every previewed value: colour, panel, both sound
        // fields and the screen.
        fx.setup->bbnCancelClick();
        QVERIFY(!fx.setup->isVisible());
        QCOMPARE(fx.clock->clMainBack, clBlack);
        QCOMPARE(fx.clock->pnlBlind->palette().color(fx.clock->pnlBlind->backgroundRole()), QColor(Qt::black));
        QCOMPARE(fx.clock->fnSoundNewLevel, QString(cfnSoundNewLevel));
        QCOMPARE(fx.clock->engine().fnSoundNewLevel, QString(cfnSoundNewLevel));
        QCOMPARE(fx.clock->MonitorTimer, 0);
        QCOMPARE(fx.clock->screen(), firstScreen);
        QCOMPARE(fileHash(pnApp + fnIniFile), iniBefore);
    }

    // Cancel returns the clock to the state it had when the window opened (monitor 1, set by the
    // clock's own menu), not to the INI's monitor 0.
    void cancelReturnsTheClockToWhereItWasNotToTheIni()
    {
        // The clock's own menu moved it to the second screen; the INI says the first.
        Fixture fx;
        fx.clock->OnChangeMonitor(1);
        fx.setup->show();
        fx.part<QButtonGroup>("monitorButtons")->button(0)->click();
        QCOMPARE(fx.clock->MonitorTimer, 0);
        fx.setup->bbnCancelClick();
        QCOMPARE(fx.clock->MonitorTimer, 1);
        QCOMPARE(fx.clock->screen(), QGuiApplication::screens().at(1));
    }

    // Filling the window sends six OnChangeSound signals, yet the clock keeps the file its own INI
    // gave it. A file missing from the list is shown by name in the combo box.
    void fillingNeverChangesWhatTheClockPlays()
    {
        Fixture fx;
        // The INI is replaced after the fixture wrote it, and LoadIniSettings makes the clock read
        // the new sound before the window opens.
        writeFile(pnApp + fnIniFile, "[Sounds Main]\nNewLevel=eigener.wav\n");
        fx.clock->LoadIniSettings();
        QSignalSpy sent(fx.setup.get(), &TfrmSetup::OnChangeSound);
        fx.setup->show();
        QCOMPARE(sent.size(), 6);
        QCOMPARE(fx.part<QComboBox>("cbBlind")->currentText(), QStringLiteral("eigener.wav"));
        QCOMPARE(fx.clock->fnSoundNewLevel, QStringLiteral("eigener.wav"));
        fx.setup->bbnCancelClick();
        QCOMPARE(fx.clock->fnSoundNewLevel, QStringLiteral("eigener.wav"));
    }

    void saveWritesTheIniAndKeepsOtherSections()
    {
        Fixture fx;
        fx.setup->show();
        ColorBox* back = fx.colorBox("cbMainBack");
        back->PickCustom = [](TColor) { return std::optional<TColor>(0x00123456); };
        // The last entry is the custom one: activating it calls PickCustom, which here returns
        // 0x00123456, and the preview shows that value at once.
        const int custom = back->count() - 1;
        back->setCurrentIndex(custom);
        Q_EMIT back->activated(custom);
        QCOMPARE(fx.clock->clMainBack, TColor(0x00123456));
        fx.part<QLineEdit>("edtCoin1")->setText(QStringLiteral("12,5"));
        // A name length of 0 is saved as 1, both in the INI and in the OnChangeNameLength signal
        // checked below.
        fx.part<QLineEdit>("dneNameLength")->setText(QStringLiteral("0"));
        choose(fx.part<QComboBox>("cbLanguage"), QString(rsEnglish));
        // Choosing English retranslates the open window at once, before any save.
        QCOMPARE(fx.setup->windowTitle(), QStringLiteral("Settings"));
        QSignalSpy coins(fx.setup.get(), &TfrmSetup::OnChangeCoin);
        QSignalSpy length(fx.setup.get(), &TfrmSetup::OnChangeNameLength);

        // The INI stores the custom colour as "$00123456", the coin text unchanged with its comma,
        // and the language as "en". The width in "Dialog Distribution" survives because the save
        // leaves other sections alone.
        QVERIFY(fx.setup->bbnSaveClick());
        IniFile ini(pnApp + fnIniFile);
        QCOMPARE(ini.ReadString("Main Colors", "clMainBack", {}), QStringLiteral("$00123456"));
        QCOMPARE(ini.ReadString("Coins", "Coin1", {}), QStringLiteral("12,5"));
        QCOMPARE(ini.ReadString("Name", "ShortLength", {}), QStringLiteral("1"));
        QCOMPARE(ini.ReadString("Language", "Country", {}), QStringLiteral("en"));
        QCOMPARE(ini.ReadString("Dialog Distribution", "Width", {}), QStringLiteral("812"));
        QCOMPARE(coins.size(), 1);
        // Each signal is sent once, and its second argument carries the saved value.
        QCOMPARE(coins[0][1].toString(), QStringLiteral("12,5"));
        QCOMPARE(length.size(), 1);
        QCOMPARE(length[0][1].toInt(), 1);
        // The translation is switched back to German, so the tests that follow see German texts.
        fx.setup->POLocalizer->Localize(QStringLiteral("de"), pnPoFiles);
    }

    // The caption follows the language, and the INI keeps the colour's constant name. A custom
    // colour is stored as "$" plus its hex value, for example 0x00336699 as "$00336699", and shown
    // as "#996633": the low byte 0x99 is the red part.
    void colourBoxesShowASwatchBesideTheName_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<uint>("color");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("red, main clock") << "cbStatBack" << uint(clRed) << false << "Rot"
                                         << "Main Colors" << "clStatBack" << "clRed";
        QTest::newRow("money green, single clock") << "cbMainBackSingle" << uint(clMoneyGreen) << false << "Blassgrün"
                                                   << "Single Colors" << "clMainBack" << "clMoneyGreen";
        QTest::newRow("sky blue, in English") << "cbFontFlex" << uint(clSkyBlue) << true << "Sky blue"
                                              << "Main Colors" << "clFontFlex" << "clSkyBlue";
        QTest::newRow("a custom colour") << "cbMenuBack" << 0x00336699u << false << "#996633"
                                         << "Main Colors" << "clMenuBack" << "$00336699";
    }
    void colourBoxesShowASwatchBesideTheName()
    {
        QFETCH(QString, box);
        QFETCH(uint, color);
        QFETCH(bool, english);
        QFETCH(QString, caption);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        Fixture fx;
        fx.setup->show();
        // The window must be exposed before grab() can paint the box.
        QVERIFY(QTest::qWaitForWindowExposed(fx.setup.get()));
        if (english)
            choose(fx.part<QComboBox>("cbLanguage"), QString(rsEnglish));
        ColorBox* b = fx.colorBox(qPrintable(box));
        QVERIFY(b);
        // Colours in the list are chosen directly; any other colour goes through the custom entry
        // and PickCustom.
        if (b->findData(QVariant(qint64(color))) >= 0) {
            chooseColor(b, TColor(color));
        } else {
            b->PickCustom = [color](TColor) { return std::optional<TColor>(TColor(color)); };
            const int custom = b->count() - 1;
            b->setCurrentIndex(custom);
            Q_EMIT b->activated(custom);
        }
        QCOMPARE(b->color(), TColor(color));

        // The name, and beside it a swatch of that colour: in the entry's icon ...
        const QColor swatch = ColorToQColor(TColor(color));
        QCOMPARE(b->currentText(), caption);
        // The swatch is read at the middle of a 16 x 12 pixmap of the current entry's icon.
        const QImage icon = b->itemIcon(b->currentIndex()).pixmap(QSize(16, 12)).toImage();
        QCOMPARE(icon.pixelColor(icon.width() / 2, icon.height() / 2), swatch);
        // ... and on the screen, left of the name.
        const QImage shown = b->grab().toImage();
        // Pixels of exactly the swatch colour are counted in the left quarter of the painted box;
        // 60 or more mean a swatch is drawn left of the name.
        int swatchPixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width() / 4; ++x)
                swatchPixels += shown.pixelColor(x, y) == swatch;
        QVERIFY2(swatchPixels >= 60, qPrintable(QString::number(swatchPixels)));

        // The INI keeps the colour's constant (or value), whatever the language.
        QVERIFY(fx.setup->bbnSaveClick());
        QCOMPARE(IniFile(pnApp + fnIniFile).ReadString(section, key, {}), stored);
        if (english)
            fx.setup->POLocalizer->Localize(QStringLiteral("de"), pnPoFiles);
    }

    // The window's Save writes the monitor the user chose (1), even though the clock wrote 0 to
    // the INI after the window was opened.
    void userChangesWinOverWhatAClockWroteMeanwhile()
    {
        Fixture fx;
        fx.setup->show();
        fx.part<QButtonGroup>("monitorButtons")->button(1)->click();
        // The clock closes meanwhile and writes its monitor (0).
        fx.clock->MonitorTimer = 0;
        // Marks the key as changed, so the clock's SaveIniSettings writes it.
        fx.clock->MarkIniChanged(IniSection::DialogTimer, QStringLiteral("Monitor"));
        QVERIFY(fx.clock->SaveIniSettings());
        QVERIFY(fx.setup->bbnSaveClick());
        QCOMPARE(IniFile(pnApp + fnIniFile).ReadString("Dialog Timer", "Monitor", {}), QStringLiteral("1"));
    }

    void cancelSwitchesTheLanguageBack()
    {
        Fixture fx;
        fx.setup->show();
        choose(fx.part<QComboBox>("cbLanguage"), QString(rsEnglish));
        // The resource strings change at once: rsFrmSetup already reads "Settings" before any
        // save.
        QCOMPARE(QString(rsFrmSetup), QStringLiteral("Settings"));
        fx.setup->bbnCancelClick();
        // Cancel brings back German, and no "Country" key is written: the default "none" comes
        // back.
        QCOMPARE(fx.setup->windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(IniFile(pnApp + fnIniFile).ReadString("Language", "Country", QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    // Each of these port texts must stop the save.
    void invalidPortKeepsTheWindowOpen_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("zero") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("too large") << "65536";
    }
    void invalidPortKeepsTheWindowOpen()
    {
        QFETCH(QString, port);
        Fixture fx;
        const QByteArray iniBefore = fileHash(pnApp + fnIniFile);
        fx.setup->show();
        fx.part<QLineEdit>("dnePort")->setText(port);
        // Earlier messages are cleared, so texts() holds only what this save shows.
        fx.answers.clear();
        // Save returns false, the window stays open with exactly one message, rsMsgInvalidPort,
        // and the INI keeps its bytes.
        QVERIFY(!fx.setup->bbnSaveClick());
        QVERIFY(fx.setup->isVisible());
        QCOMPARE(fx.answers.texts(), QStringList{QString(rsMsgInvalidPort)});
        QCOMPARE(fileHash(pnApp + fnIniFile), iniBefore);
        fx.setup->bbnCancelClick();
    }

    // The INI asks for monitor 3 but only two screens exist. The list shows two buttons, checks
    // the first, and labels the second with the size of the second screen set up in main (1280 x
    // 1024).
    void monitorListFollowsTheScreens()
    {
        Fixture fx;
        writeFile(pnApp + fnIniFile, "[Dialog Timer]\nMonitor=3\n");
        fx.setup->show();
        QCOMPARE(fx.part<QButtonGroup>("monitorButtons")->buttons().size(), 2);
        QCOMPARE(fx.part<QButtonGroup>("monitorButtons")->checkedId(), 0);
        QCOMPARE(fx.part<QButtonGroup>("monitorButtons")->button(1)->text(), QStringLiteral("Bildschirm 2 (1280 x 1024)"));
        fx.setup->bbnCancelClick();
    }

    // In the one-line layout the three labels sit in rows 0 to 2. In the two-line layout there are
    // six rows, with the labels in rows 0, 2 and 4, so "Nachname:" moves from row 1 to row 2.
    void mailPageShowsTheStoredRow()
    {
        Fixture fx;
        fx.setup->show();
        QCOMPARE(fx.part<QLineEdit>("edtUsername")->text(), QStringLiteral("turnier.anmeldung@example.com"));
        QVERIFY(fx.part<QRadioButton>("rbnPOP3")->isChecked());
        QVERIFY(!fx.part<QLineEdit>("edtServerInAdressIMAP")->isEnabled());
        QCOMPARE(fx.part<QLineEdit>("dneServerOutPort")->text(), QStringLiteral("587"));
        QVERIFY(fx.part<QRadioButton>("rbnMailOneLine")->isChecked());
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->columnCount(), 2);
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->item(0, 0)->text(), QStringLiteral("Vorname:"));
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->item(1, 0)->text(), QStringLiteral("Nachname:"));
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->item(2, 0)->text(), QStringLiteral("E-Mail:"));
        // Even with a password stored, the field shows empty here.
        QVERIFY(fx.part<QLineEdit>("edtPassword")->text().isEmpty());
        fx.setup->bbnCancelClick();
        // Stored with two lines per field, shown with two lines.
        fx.db.exec(QStringLiteral("UPDATE Settings SET EMail_Lines_Filter = 2"));
        fx.setup->show();
        QVERIFY(fx.part<QRadioButton>("rbnMailTwoLines")->isChecked());
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->rowCount(), 6);
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->item(2, 0)->text(), QStringLiteral("Nachname:"));
        fx.setup->bbnCancelClick();
    }

    void settingsRowFromTheWindow()
    {
        Fixture fx;
        // With no Settings row at all, Save must insert one, with ID_Setting 1.
        fx.db.exec(QStringLiteral("DELETE FROM Settings"));
        fx.setup->show();
        fx.part<QLineEdit>("edtUsername")->setText(QStringLiteral("anmeldung@club.example"));
        // A cleared SMTP port is saved as NULL, not 0.
        fx.part<QLineEdit>("dneServerOutPort")->clear();
        fx.part<QRadioButton>("rbnPOP3")->setChecked(true);
        // Labels typed in the one-line layout survive two lines and back.
        fx.part<QRadioButton>("rbnMailOneLine")->setChecked(true);
        // Labels typed in rows 0 and 2 of the one-line layout land in rows 0 and 4 of the two-line
        // layout.
        fx.part<QTableWidget>("sgMailFields")->item(0, 0)->setText(QStringLiteral("Vorname ="));
        fx.part<QTableWidget>("sgMailFields")->item(2, 0)->setText(QStringLiteral("Mail ="));
        fx.part<QRadioButton>("rbnMailTwoLines")->setChecked(true);
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->rowCount(), 6);
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->item(0, 0)->text(), QStringLiteral("Vorname ="));
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->item(4, 0)->text(), QStringLiteral("Mail ="));
        // The row under each label (here row 1) holds the field's value line and is locked: it
        // isn't even selectable.
        QVERIFY(fx.part<MailAccountPage>("tsMail")->IsCellLocked(1, 0));
        QVERIFY(!(fx.part<QTableWidget>("sgMailFields")->item(1, 0)->flags() & Qt::ItemIsSelectable));
        fx.part<QRadioButton>("rbnMailOneLine")->setChecked(true);
        // A second switch to one line and back still keeps the typed labels.
        fx.part<QRadioButton>("rbnMailTwoLines")->setChecked(true);
        QCOMPARE(fx.part<QTableWidget>("sgMailFields")->item(4, 0)->text(), QStringLiteral("Mail ="));

        QVERIFY(fx.setup->bbnSaveClick());
        const auto rows = fx.db.rows(QStringLiteral("SELECT * FROM Settings"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("ID_Setting").toInt(), 1);
        QCOMPARE(rows[0].value("Username").toString(), QStringLiteral("anmeldung@club.example"));
        QVERIFY(rows[0].value("SMTP_Port").isNull());
        QCOMPARE(rows[0].value("POP3").toInt(), 1);
        QCOMPARE(rows[0].value("EMail_Lines_Filter").toInt(), 2);
        QCOMPARE(rows[0].value("EMail_Forname_Filter").toString(), QStringLiteral("Vorname ="));
        QCOMPARE(rows[0].value("EMail_Adress_Filter").toString(), QStringLiteral("Mail ="));
    }

    void failedSettingsWriteKeepsEverythingTyped()
    {
        Fixture fx;
        const QByteArray iniBefore = fileHash(pnApp + fnIniFile);
        fx.setup->show();
        fx.part<QLineEdit>("edtUsername")->setText(QStringLiteral("neu@club.example"));
        // Every UPDATE on Settings now throws DbError; the hook is removed right after the save so
        // the checks below can read the table.
        fx.db.beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE Settings")))
                throw DbError(QStringLiteral("database is locked"));
        };
        fx.answers.clear();
        QVERIFY(!fx.setup->bbnSaveClick());
        fx.db.beforeExec = nullptr;
        QVERIFY(fx.setup->isVisible());
        // The message is "Save Settings error:" followed directly by the database's text. What was
        // typed stays in the window, the INI keeps its bytes and the row keeps the old user name.
        QCOMPARE(fx.answers.texts(), QStringList{QStringLiteral("Save Settings error:database is locked")});
        QCOMPARE(fx.part<QLineEdit>("edtUsername")->text(), QStringLiteral("neu@club.example"));
        QCOMPARE(fileHash(pnApp + fnIniFile), iniBefore);
        QVERIFY(fx.db.value(QStringLiteral("SELECT Username FROM Settings")).toString() != "neu@club.example");
        fx.setup->bbnCancelClick();
    }

    // "Sichern" stores the options file and the Settings row together or not
    // at all: the file first, then the row; when the row cannot be stored the
    // file is put back byte for byte. The window stays open with what was typed.
    void saveStoresAllOrNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("options file cannot be written") << "ini";
        QTest::newRow("database locked by another program") << "lock";
        QTest::newRow("Settings row refused by the database") << "trigger";
    }
    // Each failure is set up inside the inner block. The read-only folder and the lock are
    // released when their unique_ptr leaves the block, and the trigger is dropped right after. The
    // retry below then meets no obstacle.
    void saveStoresAllOrNothing()
    {
        QFETCH(QString, failure);
        Fixture fx;
        fx.setup->show();
        fx.part<QLineEdit>("edtUsername")->setText(QStringLiteral("neu@club.example"));
        // "7er" is not a number, yet it is saved as typed.
        fx.part<QLineEdit>("edtCoin1")->setText(QStringLiteral("7er"));
        const QString iniBefore = fileContent(pnApp + fnIniFile);
        const QStringList rowBefore = dumpTables(fx.db, {QStringLiteral("Settings")});
        fx.answers.clear();
        {
            std::unique_ptr<ReadOnlyFolder> readOnly;
            std::unique_ptr<DatabaseLock> lock;
            if (failure == QLatin1String("ini")) {
                readOnly = std::make_unique<ReadOnlyFolder>(pnApp);
                QVERIFY(readOnly->isReadOnly());
            } else if (failure == QLatin1String("lock")) {
                lock = std::make_unique<DatabaseLock>(fx.db.fileName());
                QVERIFY(lock->isHeld());
            } else {
                // The trigger rejects every UPDATE on Settings with the text "Zeile gesperrt",
                // which the message must contain.
                fx.db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Settings "
                                          "BEGIN SELECT RAISE(ABORT, 'Zeile gesperrt'); END"));
            }
            QVERIFY(!fx.setup->bbnSaveClick());
        }
        fx.db.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));

        // Exactly one error message per failed save. An INI failure names fnIniFile; a database
        // failure starts with "Save Settings error:".
        QCOMPARE(fx.answers.requests().size(), 1);
        QCOMPARE(fx.answers.requests().first().type, mtError);
        const QString text = fx.answers.requests().first().text;
        if (failure == QLatin1String("ini"))
            QVERIFY2(text.startsWith(QStringLiteral("Änderungen konnten nicht gespeichert werden: %1\n").arg(fnIniFile)),
                     qPrintable(text));
        else
            QVERIFY2(text.startsWith(QStringLiteral("Save Settings error:"))
                         && text.contains(failure == QLatin1String("lock") ? QStringLiteral("database is locked")
                                                                            : QStringLiteral("Zeile gesperrt")),
                     qPrintable(text));
        // Both the INI text and the dumped Settings table must equal their state before the save:
        // all or nothing.
        QCOMPARE(fileContent(pnApp + fnIniFile), iniBefore);
        QCOMPARE(dumpTables(fx.db, {QStringLiteral("Settings")}), rowBefore);
        QVERIFY(fx.setup->isVisible());
        QCOMPARE(fx.part<QLineEdit>("edtUsername")->text(), QStringLiteral("neu@club.example"));
        QCOMPARE(fx.part<QLineEdit>("edtCoin1")->text(), QStringLiteral("7er"));

        // Once both can be written, both are.
        QVERIFY(fx.setup->bbnSaveClick());
        // The successful retry adds no message; requests() still holds the single error.
        QCOMPARE(fx.answers.requests().size(), 1);
        QCOMPARE(fx.db.value(QStringLiteral("SELECT Username FROM Settings")).toString(),
                 QStringLiteral("neu@club.example"));
        QCOMPARE(IniFile(pnApp + fnIniFile).ReadString("Coins", "Coin1", {}), QStringLiteral("7er"));
    }

    // The password is kept only in the store, under "mail/" plus the user name. The Password
    // column is empty and no file in the program folder or in HOME holds it.
    void passwordLivesInTheStoreOnly()
    {
        Fixture fx;
        const QString secret = QStringLiteral("Zugang#2024!");
        fx.setup->show();
        fx.part<QLineEdit>("edtUsername")->setText(QStringLiteral("anna"));
        fx.part<QLineEdit>("edtPassword")->clear();
        QTest::keyClicks(fx.part<QLineEdit>("edtPassword"), secret);
        QVERIFY(fx.setup->bbnSaveClick());
        QCOMPARE(fx.store.entries(), (QHash<QString, QString>{{"mail/anna", secret}}));
        QCOMPARE(fx.db.value(QStringLiteral("SELECT Password FROM Settings")).toString(), QString());
        // The files are searched while the database is disconnected; it is reconnected before the
        // window is used again.
        fx.dm->DisconnectDatabase();
        QCOMPARE(filesHolding(fx.folder.path(), secret), QStringList());
        QCOMPARE(filesHolding(qEnvironmentVariable("HOME"), secret), QStringList());
        fx.dm->ConnectDatabase();

        // Shown again: the field holds no password, only that one is stored.
        fx.setup->show();
        // Shown again, the field holds a non-empty text that is not the password itself.
        QVERIFY(fx.part<QLineEdit>("edtPassword")->text() != secret);
        QVERIFY(!fx.part<QLineEdit>("edtPassword")->text().isEmpty());
        // A new user name takes the password with it.
        fx.part<QLineEdit>("edtUsername")->setText(QStringLiteral("bert"));
        QVERIFY(fx.setup->bbnSaveClick());
        QCOMPARE(fx.store.entries(), (QHash<QString, QString>{{"mail/bert", secret}}));
        // An emptied field removes it.
        fx.setup->show();
        // Emptying the field, as the typed empty string from TypedPassword, removes the entry on
        // save.
        fx.part<QLineEdit>("edtPassword")->selectAll();
        QTest::keyClick(fx.part<QLineEdit>("edtPassword"), Qt::Key_Delete);
        QVERIFY(fx.setup->bbnSaveClick());
        QVERIFY(fx.store.entries().isEmpty());
    }

    // The store refuses to write, so the save still succeeds but shows rsNoKeyring. The password
    // is then kept by MailPassword for the run: Get returns it twice without calling Ask.
    void withoutKeyringThePasswordLastsTheRun()
    {
        Fixture fx;
        NoKeyring none;
        MailPassword passwords(&none);
        int asked = 0;
        passwords.Ask = [&](const QString&) -> std::optional<QString> { ++asked; return std::nullopt; };
        fx.setup->Passwords = &passwords;
        fx.setup->show();
        fx.part<QLineEdit>("edtUsername")->setText(QStringLiteral("anna"));
        QTest::keyClicks(fx.part<QLineEdit>("edtPassword"), QStringLiteral("Zugang#2024!"));
        fx.answers.clear();
        QVERIFY(fx.setup->bbnSaveClick());
        QCOMPARE(fx.answers.texts(), QStringList{QString(rsNoKeyring)});
        QCOMPARE(passwords.Get(QStringLiteral("anna")), std::optional<QString>(QStringLiteral("Zugang#2024!")));
        QCOMPARE(passwords.Get(QStringLiteral("anna")), std::optional<QString>(QStringLiteral("Zugang#2024!")));
        QCOMPARE(asked, 0);
        fx.dm->DisconnectDatabase();
        QCOMPARE(filesHolding(fx.folder.path(), QStringLiteral("Zugang#2024!")), QStringList());
        fx.dm->ConnectDatabase();
    }

    void passwordFoundInTheDatabaseMovesToTheStore()
    {
        Fixture fx;
        // A password left in the Settings row is moved into the store when the window is shown,
        // and the column is emptied.
        fx.db.exec(QStringLiteral("UPDATE Settings SET Username = 'anna', Password = 'alt#1'"));
        fx.setup->show();
        QCOMPARE(fx.store.entries(), (QHash<QString, QString>{{"mail/anna", "alt#1"}}));
        QCOMPARE(fx.db.value(QStringLiteral("SELECT Password FROM Settings")).toString(), QString());
        fx.setup->bbnCancelClick();
    }

    // yesFirst is how many questions get Yes before the key; only the database reset asks twice.
    void yesNoQuestionsAnswerNoToAStrayEnter_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("yesFirst"); // questions answered Yes before the key
        QTest::addColumn<int>("key");
        QTest::newRow("colour reset, Enter") << "colours" << 0 << int(Qt::Key_Return);
        QTest::newRow("colour reset (single), Enter") << "colours single" << 0 << int(Qt::Key_Return);
        QTest::newRow("sound reset, Enter") << "sounds" << 0 << int(Qt::Key_Return);
        QTest::newRow("sound reset (single), keypad Enter") << "sounds single" << 0 << int(Qt::Key_Enter);
        QTest::newRow("sound reset, Escape") << "sounds" << 0 << int(Qt::Key_Escape);
        QTest::newRow("database reset, Enter at the first question") << "database" << 0 << int(Qt::Key_Return);
        QTest::newRow("database reset, Enter at the second question") << "database" << 1 << int(Qt::Key_Return);
        QTest::newRow("database reset, Escape at the second question") << "database" << 1 << int(Qt::Key_Escape);
    }
    void yesNoQuestionsAnswerNoToAStrayEnter()
    {
        QFETCH(QString, question);
        QFETCH(int, yesFirst);
        QFETCH(int, key);
        Fixture fx;
        // The clock is hidden because, as the update-page rows show, the database reset is enabled
        // only when the clock isn't shown.
        fx.clock->hide();
        fx.setup->show();
        // Something the reset would undo.
        chooseColor(fx.colorBox("cbFontStatic"), clRed);
        chooseColor(fx.colorBox("cbFontStaticSingle"), clRed);
        choose(fx.part<QComboBox>("cbBlind"), QStringLiteral("Horn"));
        choose(fx.part<QComboBox>("cbBlindSingle"), QStringLiteral("Horn"));
        const QByteArray databaseBefore = fileHash(fx.dm->databaseFile());
        QSignalSpy deleted(fx.setup.get(), &TfrmSetup::OnDeleteDB);

        // The real boxes: the director presses Yes on the first `yesFirst`
        // questions, then the key on the next one. A box after that (the key
        // was taken for Yes) is recorded and closed with Escape.
        MsgDialogService::setResponder({});
        // The role of each box's default button, in the order the boxes appear; the last one must
        // be NoRole.
        QList<QMessageBox::ButtonRole> defaults;
        QPointer<QTimer> stray;
        const auto record = [&defaults](QMessageBox* box) {
            defaults << (box->defaultButton() ? box->buttonRole(box->defaultButton()) : QMessageBox::InvalidRole);
        };
        // The handler for the next box is armed before Yes is clicked, because the click lets the
        // code go on to the following question, which opens at once.
        std::function<void(int)> answer = [&](int yesLeft) {
            onNextModal<QMessageBox>(fx.setup.get(), [&, yesLeft](QMessageBox* box) {
                record(box);
                if (yesLeft > 0) {
                    answer(yesLeft - 1);
                    for (QAbstractButton* b : box->buttons())
                        if (box->buttonRole(b) == QMessageBox::YesRole)
                            QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
                // If another box opens after the key was pressed (the key was taken as Yes), it is
                // recorded and closed with Escape, so the test can't hang.
                stray = onNextModal<QMessageBox>(fx.setup.get(), [&](QMessageBox* next) {
                    record(next);
                    QTest::keyClick(next, Qt::Key_Escape);
                });
                // The key goes where the director's key goes: to the focused button.
                QWidget* target = box->focusWidget() ? box->focusWidget() : box;
                // The key goes to the focused button, as a real key press would.
                QTest::keyClick(target, Qt::Key(key));
            });
        };
        answer(yesFirst);
        if (question == QLatin1String("colours"))
            fx.part<QPushButton>("bbnResetColors")->click();
        else if (question == QLatin1String("colours single"))
            fx.part<QPushButton>("bbnResetColorsSingle")->click();
        else if (question == QLatin1String("sounds"))
            fx.part<QPushButton>("bbnResetSounds")->click();
        else if (question == QLatin1String("sounds single"))
            fx.part<QPushButton>("bbnResetSoundsSingle")->click();
        else
            fx.part<QPushButton>("bbnDeleteDB")->click();

        // Deletes the stray handler's timer if it never fired; the QPointer is null if it is
        // already gone.
        delete stray;
        // Exactly yesFirst + 1 boxes appeared. None of the resets happened: colours, sounds, the
        // database file and OnDeleteDB are all unchanged.
        QCOMPARE(defaults.size(), yesFirst + 1);
        QCOMPARE(defaults.last(), QMessageBox::NoRole);
        QCOMPARE(fx.colorBox("cbFontStatic")->color(), clRed);
        QCOMPARE(fx.colorBox("cbFontStaticSingle")->color(), clRed);
        QCOMPARE(fx.part<QComboBox>("cbBlind")->currentText(), QStringLiteral("Horn"));
        QCOMPARE(fx.part<QComboBox>("cbBlindSingle")->currentText(), QStringLiteral("Horn"));
        QCOMPARE(deleted.size(), 0);
        QCOMPARE(fileHash(fx.dm->databaseFile()), databaseBefore);
        fx.setup->bbnCancelClick();
    }

    void databaseResetAsksTwice_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("no at the first question") << int(mrNo) << int(mrYes);
        QTest::newRow("no at the second question") << int(mrYes) << int(mrNo);
    }
    void databaseResetAsksTwice()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        Fixture fx;
        fx.clock->hide();
        fx.setup->show();
        // UpdateActions recomputes which actions are enabled. With the clock hidden, the reset is
        // enabled.
        fx.setup->UpdateActions();
        QVERIFY(fx.part<QAction>("actDeleteDB")->isEnabled());
        const QByteArray before = fileHash(fx.dm->databaseFile());
        QSignalSpy deleted(fx.setup.get(), &TfrmSetup::OnDeleteDB);
        // Two queued answers: a No at either question stops the reset before anything is deleted.
        fx.answers.queue(first);
        fx.answers.queue(second);
        fx.part<QAction>("actDeleteDB")->trigger();
        QCOMPARE(deleted.size(), 0);
        QCOMPARE(fileHash(fx.dm->databaseFile()), before);
        fx.setup->bbnCancelClick();
    }

    void databaseResetStartsAfresh()
    {
        Fixture fx;
        fx.clock->hide();
        // A stored password for the user of the Settings row must be gone after the reset.
        fx.store.Write(MailPasswordKey(QStringLiteral("turnier.anmeldung@example.com")), QStringLiteral("x"));
        fx.setup->show();
        QSignalSpy deleted(fx.setup.get(), &TfrmSetup::OnDeleteDB);
        fx.answers.clear();
        fx.answers.queue(mrYes);
        fx.answers.queue(mrYes);
        fx.part<QAction>("actDeleteDB")->trigger();
        QCOMPARE(deleted.size(), 1);
        // Three messages: the two questions and a final one that names the ".bak" backup. The
        // Games table is then empty.
        QCOMPARE(fx.answers.texts().size(), 3);
        QVERIFY(fx.answers.texts().last().contains(QStringLiteral(".bak")));
        QCOMPARE(fx.db.value(QStringLiteral("SELECT count(*) FROM Games")).toInt(), 0);
        QVERIFY(fx.store.entries().isEmpty());
        fx.setup->bbnCancelClick();
    }

    void failedDatabaseResetRaisesNothing()
    {
        Fixture fx;
        fx.clock->hide();
        fx.setup->show();
        // The reset fails at its Swap step. No OnDeleteDB is sent, the last message is "Fehler: "
        // with the error text, and the game "Freitag" is still in the database.
        fx.setup->ResetStepHook = [](DatabaseReset::Step s) {
            if (s == DatabaseReset::Step::Swap)
                throw DbError(QStringLiteral("injected"));
        };
        QSignalSpy deleted(fx.setup.get(), &TfrmSetup::OnDeleteDB);
        fx.answers.clear();
        fx.answers.queue(mrYes);
        fx.answers.queue(mrYes);
        fx.part<QAction>("actDeleteDB")->trigger();
        QCOMPARE(deleted.size(), 0);
        QCOMPARE(fx.answers.texts().last(), QStringLiteral("Fehler: injected"));
        QCOMPARE(fx.db.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Freitag"));
        fx.setup->bbnCancelClick();
    }

    void updatePageEnabling_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("clockShown");
        QTest::addColumn<bool>("downloadStarted");
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("install");
        QTest::addColumn<bool>("reset");
        // Download is enabled only when offered and not yet started. Install is enabled only when
        // ready and the clock is hidden, as the "ready, clock shown" row has it. The reset is
        // enabled only when the clock is hidden.
        QTest::newRow("nothing offered") << false << false << false << false << false << false << true;
        QTest::newRow("offered") << true << false << false << false << true << false << true;
        QTest::newRow("offered, download started") << true << false << false << true << false << false << true;
        QTest::newRow("ready") << false << true << false << false << false << true << true;
        QTest::newRow("ready, clock shown") << false << true << true << false << false << false << false;
        QTest::newRow("offered, clock shown") << true << false << true << false << true << false << false;
    }
    void updatePageEnabling()
    {
        QFETCH(bool, offered);
        QFETCH(bool, ready);
        QFETCH(bool, clockShown);
        QFETCH(bool, downloadStarted);
        QFETCH(bool, download);
        QFETCH(bool, install);
        QFETCH(bool, reset);
        FakeUpdateSource source;
        source.offered = offered;
        source.ready = ready;
        UpdateSource* before = Updater;
        // The global Updater is swapped for the fake and restored after the block, once the
        // Fixture is destroyed.
        Updater = &source;
        {
            Fixture fx;
            if (!clockShown)
                fx.clock->hide();
            fx.setup->show();
            if (downloadStarted) {
                // A started download is counted by the fake, and UpdateActions then disables the
                // Download action.
                fx.part<QAction>("actDownload")->trigger();
                QCOMPARE(source.downloads, 1);
            }
            fx.setup->UpdateActions();
            QCOMPARE(fx.part<QAction>("actDownload")->isEnabled(), download);
            QCOMPARE(fx.part<QAction>("actUpdateApp")->isEnabled(), install);
            QCOMPARE(fx.part<QAction>("actDeleteDB")->isEnabled(), reset);
            fx.setup->bbnCancelClick();
        }
        Updater = before;
    }

    void downloadCanBeStartedAgainOnlyAfterItFailed_data()
    {
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<bool>("downloadAfter");
        QTest::addColumn<bool>("installAfter");
        QTest::newRow("failed: Download again") << false << true << false;
        QTest::newRow("finished: Update, no second download") << true << false << true;
    }
    void downloadCanBeStartedAgainOnlyAfterItFailed()
    {
        QFETCH(bool, succeeded);
        QFETCH(bool, downloadAfter);
        QFETCH(bool, installAfter);
        FakeUpdateSource source;
        source.offered = true;
        UpdateSource* before = Updater;
        Updater = &source;
        {
            Fixture fx;
            fx.clock->hide();
            fx.setup->show();
            fx.part<QTabWidget>("pclSetup")->setCurrentWidget(fx.part<QWidget>("tsGeneral"));
            fx.part<QTabWidget>("pclGeneral")->setCurrentWidget(fx.part<QWidget>("tsUpdate"));
            QVERIFY(fx.part<QPushButton>("bbnDownload")->isEnabled());
            QTest::mouseClick(fx.part<QPushButton>("bbnDownload"), Qt::LeftButton);
            QCOMPARE(source.downloads, 1);
            // Clicking Download disables the button until the updater reports back.
            QVERIFY(!fx.part<QPushButton>("bbnDownload")->isEnabled());
            // The updater reports the end of the download as it does (its own
            // offer is open again after a failure, gone after a success).
            source.offered = !succeeded;
            source.ready = succeeded;
            // After a failure the offer is open again and Download is enabled. After a success
            // Install is enabled and Download stays off.
            Q_EMIT source.OnUpdatePossible(&source, succeeded);
            QCOMPARE(fx.part<QPushButton>("bbnDownload")->isEnabled(), downloadAfter);
            QCOMPARE(fx.part<QPushButton>("bbnUpdateApp")->isEnabled(), installAfter);
            if (downloadAfter) {
                QTest::mouseClick(fx.part<QPushButton>("bbnDownload"), Qt::LeftButton);
                QCOMPARE(source.downloads, 2);
                QVERIFY(!fx.part<QPushButton>("bbnDownload")->isEnabled());
            }
            fx.setup->bbnCancelClick();
        }
        Updater = before;
    }

    void updatePageShowsTheNotes()
    {
        FakeUpdateSource source;
        source.offered = true;
        UpdateSource* before = Updater;
        Updater = &source;
        {
            Fixture fx;
            source.notes = fx.folder.path() + QStringLiteral("updates/whatsnew.txt");
            fx.setup->show();
            fx.part<QTabWidget>("pclSetup")->setCurrentWidget(fx.part<QWidget>("tsGeneral"));
            fx.part<QTabWidget>("pclGeneral")->setCurrentWidget(fx.part<QWidget>("tsUpdate"));
            // The notes file doesn't exist yet, so the page shows a German notice with its path.
            QCOMPARE(fx.part<QPlainTextEdit>("mmoWhatsNew")->toPlainText(),
                     QStringLiteral("Für das Update liegt keine Beschreibung vor.\nPfad: ") + source.notes);
            QCOMPARE(fx.part<QLabel>("lblRepoVersion")->text(), QStringLiteral("Update-Version: 0.2.0"));
            writeFile(source.notes, "Neu: Fernsteuerung\n");
            // After the file is written, ShowUpdatePage reloads the notes and shows the file's
            // text.
            fx.setup->ShowUpdatePage();
            QCOMPARE(fx.part<QPlainTextEdit>("mmoWhatsNew")->toPlainText(), QStringLiteral("Neu: Fernsteuerung\n"));
            fx.setup->bbnCancelClick();
        }
        Updater = before;
    }

    void helpFollowsThePageInFront()
    {
        Fixture fx;
        fx.setup->show();
        fx.part<QTabWidget>("pclSetup")->setCurrentWidget(fx.part<QWidget>("tsGeneral"));
        fx.part<QTabWidget>("pclGeneral")->setCurrentWidget(fx.part<QWidget>("tsMail"));
        // The help keyword follows the inner tab in front: mail under General, sounds under the
        // timer panel.
        QCOMPARE(fx.setup->HelpKeyword, QStringLiteral("HTML/setupgeneralmail.html"));
        fx.part<QTabWidget>("pclSetup")->setCurrentWidget(fx.part<QWidget>("tsTimerPanel"));
        fx.part<QTabWidget>("pclTimerPanel")->setCurrentWidget(fx.part<QWidget>("tsSounds"));
        QCOMPARE(fx.setup->HelpKeyword, QStringLiteral("HTML/setuptimersounds.html"));
        QVERIFY(QFile::exists(pnHelp + QStringLiteral("/setuptimersounds.html")));
        fx.setup->bbnCancelClick();
    }

    void everyFieldIsNamedByItsLabel()
    {
        Fixture fx;
        QStringList unnamed;
        // Every line edit, combo box and colour box must have a non-blank accessible name.
        for (QWidget* w : fx.setup->findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<ColorBox*>(w))
                continue;
            // The editors inside a combo box and the cell editors of a table or list view are
            // skipped.
            if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractItemView*>(w->parentWidget())
                || (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())))
                continue; // the edit inside a combo box, a grid's cell editor
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QCOMPARE(fx.part<QLabel>("lblPort")->buddy(), static_cast<QWidget*>(fx.part<QLineEdit>("dnePort")));
        // A field of the single column is named by its row label with the column label in
        // parentheses, for example "<lblBlind> (<lblSoundSingle>)".
        QCOMPARE(QAccessible::queryAccessibleInterface(fx.part<QComboBox>("cbBlindSingle"))->text(QAccessible::Name),
                 fx.part<QLabel>("lblBlind")->text().trimmed() + QStringLiteral(" (") + fx.part<QLabel>("lblSoundSingle")->text().trimmed()
                     + QLatin1Char(')'));
    }
};

// Two screens side by side, and a HOME of the test's own (checked for secrets).
int main(int argc, char** argv)
{
    // A temporary HOME, so the password search in HOME looks only at files this run created.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString config = home.path() + QStringLiteral("/screens.json");
    QFile f(config);
    f.open(QIODevice::WriteOnly);
    // Two screens side by side: S1 at 1920 x 1080, and S2 at 1280 x 1024 starting at x = 1920.
    // S2's size is what the monitor label shows.
    f.write(R"({"screens": [{"name": "S1", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},
                             {"name": "S2", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}]})");
    f.close();
    // The platform is read when the QApplication is built, so the variable must be set before the
    // next line.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    TestProgramOptions test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programoptions.moc"
