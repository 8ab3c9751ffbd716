// The pages of the program options window on their own: each gives back the
// options it was filled with, and each keeps its own rules for what is typed.
#include "core/colors.h"
#include "core/iniform.h"
#include "setup/options/captionspage.h"
#include "setup/options/colorspage.h"
#include "setup/options/languagepage.h"
#include "setup/options/mailaccountpage.h"
#include "setup/options/monitorpage.h"
#include "setup/options/soundcatalogue.h"
#include "setup/options/soundspage.h"
#include "setup/options/webserverpage.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {
// LocalizeForm is overridden with an empty body, so an Options is only a holder of option values
// that the pages fill from and save into.
class Options : public TIniForm {
public:
    void LocalizeForm() override {}
};

// What the window edits of the options, one entry per option.
QStringList edited(const TIniForm& o)
{
    // One string per option, in a fixed order, so that comparing the lists for the filled and the
    // saved options points at the option that differs by its position.
    QStringList list;
    // Colours go in as qint64 numbers, so a standard constant and a custom value compare the same
    // way, for example 0x00336699 becomes "3368601".
    for (TColor c : {o.clFontStatic, o.clFontFlex, o.clStatFont, o.clStatBack, o.clMainBack, o.clTopBack, o.clMenuBack,
                     o.clPriceBack, o.clPriceFont, o.clFontStaticSingle, o.clFontFlexSingle, o.clStatFontSingle,
                     o.clStatBackSingle, o.clMainBackSingle, o.clTopBackSingle, o.clMenuBackSingle})
        list << QString::number(qint64(c));
    // After the sixteen colours come the six sound files, the name length, the monitor, the three
    // coins, the language, the web server port and the IP address.
    list << o.fnSoundNewLevel << o.fnSoundLastMinute << o.fnSoundLastSecond << o.fnSoundNewLevelSingle
         << o.fnSoundLastMinuteSingle << o.fnSoundLastSecondSingle << QString::number(o.iNameLength)
         << QString::number(o.MonitorTimer) << o.sCoin1 << o.sCoin2 << o.sCoin3 << o.sLang << o.sPort << o.sIPAddress;
    return list;
}

// The mail row as strings, in column order, so QCOMPARE on two rows reports the differing field.
QStringList fields(const SettingsRow& r)
{
    // An absent port becomes "NULL" and not "0", so a port that was never set can't match one
    // saved as zero.
    const auto port = [](const std::optional<int>& p) { return p ? QString::number(*p) : QStringLiteral("NULL"); };
    return {r.Username,          QString::number(r.POP3), r.Mail_In_Adress,         port(r.Mail_In_Port),
            r.IMAP_Adress,       port(r.IMAP_Port),       QString::number(r.IMAP_Delete_Mails),
            r.SMTP_Adress,       port(r.SMTP_Port),       r.SMTP_SenderName,        r.SMTP_ReplyTo,
            r.EMail_Subject_Filter, QString::number(r.EMail_Lines_Filter), r.EMail_Forname_Filter,
            r.EMail_Name_Filter, r.EMail_Adress_Filter};
}
}

class TestOptionsPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The third row starts with MonitorTimer 3 and expects MonitorPage::Load to turn it into 0, as
    // its name says, for a screen no longer connected.
    void pagesGiveBackWhatTheyWereFilledWith_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("monitor");
        QTest::addColumn<int>("monitorAfter");
        QTest::newRow("German, standard colour, first screen") << false << uint(clRed) << "horn.wav" << 0 << 0;
        QTest::newRow("English, custom colour") << true << 0x00336699u << "eigener.wav" << 0 << 0;
        QTest::newRow("a screen no longer connected: the first") << false << uint(clBlack) << "a.wav" << 3 << 0;
    }
    // Some options are set on `in`; the rest keep their defaults in both `in` and `out`. The round
    // trip therefore holds only if every page saves each option it shows, including the untouched
    // ones.
    void pagesGiveBackWhatTheyWereFilledWith()
    {
        QFETCH(bool, english);
        QFETCH(uint, color);
        QFETCH(QString, sound);
        QFETCH(int, monitor);
        QFETCH(int, monitorAfter);
        Options in;
        in.clFontStatic = color;
        in.clPriceFont = TColor(clBlue);
        in.clMenuBackSingle = color;
        in.fnSoundNewLevel = sound;
        in.fnSoundLastSecondSingle = QStringLiteral("zweiter.wav");
        in.iNameLength = 7;
        in.MonitorTimer = monitor;
        in.sCoin1 = QStringLiteral("12,5");
        in.sCoin3 = QStringLiteral("100");
        in.sLang = english ? QStringLiteral("en") : QStringLiteral("de");
        in.sPort = QStringLiteral("8089");
        in.sIPAddress = QStringLiteral("192.168.1.20");

        ColorsPage colors;
        SoundsPage sounds;
        MonitorPage monitors;
        CaptionsPage captions;
        LanguagePage language;
        WebServerPage server;
        // The language page is localized to the language under test before it is filled; Shows is
        // checked against the same code at the end.
        language.Localize(in.sLang);
        SoundCatalogue catalogue;
        // Both flags true fill the main column and the single column of colours and sounds. The
        // next test shows what each flag alone does.
        colors.Load(in, true, true);
        sounds.Load(in, catalogue, true, true);
        monitors.Load(in);
        // MonitorPage::Load corrects `in` itself, so the corrected monitor is checked here, and
        // edited(in) below already holds it.
        QCOMPARE(in.MonitorTimer, monitorAfter);
        captions.Load(in);
        language.Load(in);
        server.Load(in);

        // A fresh Options, so every value compared below must have been written by one of the Save
        // calls.
        Options out;
        colors.Save(out);
        sounds.Save(out, catalogue);
        monitors.Save(out);
        captions.Save(out);
        language.Save(out);
        server.Save(out);
        QCOMPARE(edited(out), edited(in));
        // The language page, localized above, must report the language it was filled with.
        QVERIFY(language.Shows(in.sLang));
    }

    // The two flags of ColorsPage::Load choose which column is filled: (true, false) fills only
    // the main column, (false, true) only the single column.
    void coloursOfOneColumnAreFilledAlone()
    {
        Options in;
        in.clStatBack = TColor(clRed);
        in.clStatBackSingle = TColor(clGreen);
        ColorsPage colors;
        // Only the main column is filled; the single column keeps whatever the page started with.
        colors.Load(in, true, false);
        Options out;
        out.clStatBackSingle = TColor(clYellow);
        colors.Save(out);
        QCOMPARE(out.clStatBack, TColor(clRed));
        // The single column was never filled from `in`, so what Save writes there can't be `in`'s
        // green. Save writes the column anyway, whatever it holds.
        QVERIFY(out.clStatBackSingle != TColor(clGreen));
        // A second Load fills only the single column. The main column still holds red from the
        // first Load, and the next Save keeps it.
        colors.Load(in, false, true);
        colors.Save(out);
        QCOMPARE(out.clStatBackSingle, TColor(clGreen));
    }

    // The text is put in sPort as typed. A port of -1 means Port() must give no value: "0", "",
    // "65536" and "80a" are refused, while a leading space is accepted.
    void webServerPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port"); // -1: refused
        QTest::newRow("a port") << "8080" << 8080;
        QTest::newRow("a space before it") << " 8080" << 8080;
        QTest::newRow("the lowest") << "1" << 1;
        QTest::newRow("the highest") << "65535" << 65535;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("too large") << "65536" << -1;
        QTest::newRow("not a number") << "80a" << -1;
    }
    void webServerPort()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        Options o;
        o.sPort = text;
        WebServerPage page;
        page.Load(o);
        // PortText hands back the text exactly as loaded, leading space included; only Port()
        // reads a number from it.
        QCOMPARE(page.PortText(), text);
        const std::optional<quint16> typed = page.Port();
        // The test checks has_value against whether the expected port is non-negative, so a
        // refused text must give an empty optional and not 0.
        QCOMPARE(typed.has_value(), port >= 0);
        if (typed)
            QCOMPARE(int(*typed), port);
    }

    // The options start at 5 before Save, so a page that left the name length unsaved would show
    // up as 5.
    void nameLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("saved"); // from 5 before
        QTest::newRow("a length") << "7" << 7;
        QTest::newRow("zero counts as one") << "0" << 1;
        QTest::newRow("empty counts as one") << "" << 1;
    }
    void nameLength()
    {
        QFETCH(QString, text);
        QFETCH(int, saved);
        CaptionsPage page;
        // The field is found by its object name; renaming the widget makes this QVERIFY fail.
        auto* field = page.findChild<QLineEdit*>(QStringLiteral("dneNameLength"));
        QVERIFY(field);
        field->setText(text);
        // CorrectNameLength runs between typing and Save. With it, "0" and "" are both saved as 1,
        // and "7" stays 7.
        page.CorrectNameLength();
        Options o;
        o.iNameLength = 5;
        page.Save(o);
        QCOMPARE(o.iNameLength, saved);
    }

    // EMail_Lines_Filter is 1 in the POP3 row and 2 in the IMAP row, so both line layouts go
    // through Load and Save.
    void mailPageGivesBackTheRow_data()
    {
        QTest::addColumn<bool>("pop3");
        QTest::addColumn<int>("lines");
        QTest::newRow("POP3, one line per field") << true << 1;
        QTest::newRow("IMAP, two lines per field") << false << 2;
    }
    // IMAP_Port is never set, so it must come back empty ("NULL" in fields), while the POP3 and
    // SMTP ports must come back as set.
    void mailPageGivesBackTheRow()
    {
        QFETCH(bool, pop3);
        QFETCH(int, lines);
        SettingsRow row;
        row.Username = QStringLiteral("anmeldung@club.example");
        row.POP3 = pop3;
        row.Mail_In_Adress = QStringLiteral("pop.club.example");
        row.Mail_In_Port = 995;
        row.IMAP_Adress = QStringLiteral("imap.club.example");
        row.IMAP_Delete_Mails = true;
        row.SMTP_Adress = QStringLiteral("smtp.club.example");
        row.SMTP_Port = 587;
        row.SMTP_SenderName = QStringLiteral("Turnierleitung");
        row.SMTP_ReplyTo = QStringLiteral("leitung@club.example");
        row.EMail_Subject_Filter = QStringLiteral("Anmeldung");
        row.EMail_Lines_Filter = lines;
        row.EMail_Forname_Filter = QStringLiteral("Vorname:");
        row.EMail_Name_Filter = QStringLiteral("Nachname:");
        row.EMail_Adress_Filter = QStringLiteral("E-Mail:");
        MailAccountPage page;
        // The second argument is false, which, as the next test shows, leaves the password field
        // empty.
        page.Load(row, false);
        QCOMPARE(fields(page.Save()), fields(row));
        // Only the chosen server's fields can be typed in.
        auto* imap = page.findChild<QLineEdit*>(QStringLiteral("edtServerInAdressIMAP"));
        QVERIFY(imap);
        // The IMAP address field can be edited only when POP3 is not chosen.
        QCOMPARE(imap->isEnabled(), !pop3);
    }

    // TypedPassword tells apart three states. nullopt means nothing was typed, so the stored
    // password stays. A string means a new password. An empty string means the field was emptied.
    void passwordIsHandedOutOnlyWhenTyped()
    {
        MailAccountPage page;
        // With true the field shows a non-empty text although no password is handed out. The test
        // checks that TypedPassword is still nullopt afterwards.
        page.Load(SettingsRow(), true);
        auto* field = page.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        QVERIFY(field);
        QVERIFY(!field->text().isEmpty());
        QCOMPARE(page.TypedPassword(), std::nullopt);
        // selectAll first, so the typed keys replace the shown text rather than add to it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("geheim"));
        QCOMPARE(page.TypedPassword(), std::optional<QString>(QStringLiteral("geheim")));
        // PasswordStored returns the page to "nothing typed"; TypedPassword gives nullopt until
        // the user types again.
        page.PasswordStored();
        QCOMPARE(page.TypedPassword(), std::nullopt);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(page.TypedPassword(), std::optional<QString>(QString()));
        // Loading again with false empties the field and also forgets the deletion typed before
        // it.
        page.Load(SettingsRow(), false);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(page.TypedPassword(), std::nullopt);
    }
};

QTEST_MAIN(TestOptionsPages)
#include "tst_optionspages.moc"
