/*
 * Tests RegistrationParser against mails built in memory, with no network or files. It covers
 * reading the name fields from body text, matching the subject after decoding, turning the Date
 * header into local time, deriving a message key, walking MIME bodies, converting HTML to text
 * with the full named-reference table, and staying within size and depth limits. The helpers build
 * the Keys and an RFC 822 mail from parts, and each case creates its own parser. initTestCase
 * fixes the time zone before any case runs, because every expected date string is a Berlin local
 * time.
 */
#include "mail/htmlentities.h"
#include "mail/registrationparser.h"
#include "mail/rsregistration.h"

#include <QtTest>
#include <ctime>

namespace {
// Every case uses these Keys. The rows below show that key matching is case-sensitive and must
// include the colon. oneLine=true reads the value from the rest of the key's line, and false reads
// it from the following line.
RegistrationParser::Keys keys(bool oneLine = true)
{
    RegistrationParser::Keys k;
    k.subject = QStringLiteral("Turnier-Anmeldung");
    k.forename = QStringLiteral("Vorname:");
    k.name = QStringLiteral("Nachname:");
    k.email = QStringLiteral("E-Mail:");
    k.oneLine = oneLine;
    return k;
}

// Fixed fetch time. It is the expected dateTime whenever the Date header is unreadable or missing,
// which shows that Parse falls back to this argument.
const QDateTime kFetchTime(QDate(2025, 1, 2), QTime(3, 4, 5));

// extraHeaders goes between Message-ID and MIME-Version, so it must end in its own CRLF. The Date
// literal here is the exact text that dateTime() replaces, and the Message-ID is the key that
// missingDateAndMessageId expects.
QByteArray mail(const QByteArray& subject, const QByteArray& contentType, const QByteArray& body,
                const QByteArray& extraHeaders = {})
{
    return "From: a@example.org\r\nTo: t@example.com\r\nSubject: " + subject
           + "\r\nDate: Sat, 09 Mar 2024 18:05:31 +0100\r\nMessage-ID: <abc@example.org>\r\n" + extraHeaders
           + "MIME-Version: 1.0\r\nContent-Type: " + contentType + "\r\n\r\n" + body;
}
}

class TestRegistrationParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Setting TZ and then calling tzset makes local-time conversion follow Berlin rules, +0100
        // in March and +0200 in July, as the dateTime rows expect. Without it, results would
        // depend on the machine running the test.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void extraction_data()
    {
        QTest::addColumn<bool>("oneLine");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("preName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        // Blanks around the value are dropped ("   Max  " gives "Max"), and an absent key gives an
        // empty string rather than an error.
        QTest::newRow("one line, blanks around")
            << true << "Vorname:   Max  \nNachname: Muster\nE-Mail: max@example.org" << "Max" << "Muster"
            << "max@example.org";
        // The key may sit after other words on its line, and no blank is needed after the colon
        // ("Nachname:Muster").
        QTest::newRow("key after other words") << true << "Mein Vorname: Max\nDer Nachname:Muster" << "Max"
                                               << "Muster" << "";
        // The first occurrence of a key wins; a later repeat does not overwrite it.
        QTest::newRow("first of two keys wins") << true << "Vorname: Max\nVorname: Moritz" << "Max" << "" << "";
        // In one-line mode the value runs to the end of the line, so preName takes "Max Nachname:
        // Muster" while name is still found from its own key in that same line.
        QTest::newRow("two keys on one line, one-line mode")
            << true << "Vorname: Max Nachname: Muster" << "Max Nachname: Muster" << "Muster" << "";
        QTest::newRow("wrong case") << true << "vorname: Max\nNACHNAME: Muster" << "" << "" << "";
        QTest::newRow("next line") << false << "Vorname:\n  Max \nNachname:\nMuster\nE-Mail:\nm@x.de" << "Max"
                                   << "Muster" << "m@x.de";
        // A key on the last line has no following line, so its value stays empty.
        QTest::newRow("next line, key on the last line") << false << "Nachname:\nMuster\nVorname:" << ""
                                                         << "Muster" << "";
        // Both keys sit on one line, so in next-line mode each takes the following line "Max".
        QTest::newRow("next line, two keys on one line")
            << false << "Vorname: Nachname:\nMax" << "Max" << "Max" << "";
        // The CR of a CRLF line end does not become part of the value.
        QTest::newRow("CR LF lines") << true << "Vorname: Max\r\nNachname: Muster\r\n" << "Max" << "Muster" << "";
    }
    void extraction()
    {
        QFETCH(bool, oneLine);
        QFETCH(QString, body);
        // Calls ExtractFields directly, skipping Parse, so only the body-text rules are tested
        // here.
        RegistrationParser parser(keys(oneLine));
        RegistrationParser::Result r;
        parser.ExtractFields(body, r);
        QTEST(r.preName, "preName");
        QTEST(r.name, "name");
        QTEST(r.email, "email");
    }

    void subject_data()
    {
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain") << QByteArray("Turnier-Anmeldung") << true;
        // Subject matching works on the decoded header. The Q and B encoded rows are expected to
        // match the plain key.
        QTest::newRow("RFC 2047 Q") << QByteArray("=?UTF-8?Q?Turnier-Anmeldung?=") << true;
        QTest::newRow("RFC 2047 B") << QByteArray("=?ISO-8859-1?B?VHVybmllci1Bbm1lbGR1bmc=?=") << true;
        // Two encoded words on folded lines are joined without the folding whitespace, giving the
        // key exactly.
        QTest::newRow("folded") << QByteArray("=?UTF-8?Q?Turnier-?=\r\n =?UTF-8?Q?Anmeldung?=") << true;
        // The comparison is exact: a trailing blank, a change of case or a "Re:" prefix each
        // prevent a match.
        QTest::newRow("trailing blank") << QByteArray("Turnier-Anmeldung ") << false;
        QTest::newRow("lower case") << QByteArray("turnier-anmeldung") << false;
        QTest::newRow("reply") << QByteArray("Re: Turnier-Anmeldung") << false;
    }
    void subject()
    {
        QFETCH(QByteArray, subject);
        RegistrationParser parser(keys());
        const auto r = parser.Parse(mail(subject, "text/plain", "Vorname: Max\r\n"), kFetchTime);
        // A subject that does not match is not an error; only isRegistration changes.
        QVERIFY(r.error.isEmpty());
        QTEST(r.isRegistration, "matches");
    }

    void dateTime_data()
    {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QString>("expected");
        // The result has the form "yyyy-MM-dd / HH:mm:ss" in local time. For example, 17:05:31
        // +0000 on 9 March becomes 18:05:31 under the Berlin winter offset.
        QTest::newRow("+0100") << QByteArray("Sat, 09 Mar 2024 18:05:31 +0100") << "2024-03-09 / 18:05:31";
        QTest::newRow("same instant +0000") << QByteArray("Sat, 09 Mar 2024 17:05:31 +0000")
                                            << "2024-03-09 / 18:05:31";
        // In July the summer offset applies, so 10:00 UTC becomes 12:00.
        QTest::newRow("summer time") << QByteArray("Mon, 01 Jul 2024 10:00:00 +0000") << "2024-07-01 / 12:00:00";
        QTest::newRow("unreadable: fetch time") << QByteArray("gestern abend") << "2025-01-02 / 03:04:05";
    }
    void dateTime()
    {
        QFETCH(QByteArray, date);
        RegistrationParser parser(keys());
        QByteArray raw = mail("Turnier-Anmeldung", "text/plain", "x");
        // Swaps the Date literal built by mail() for the row's value.
        raw.replace("Sat, 09 Mar 2024 18:05:31 +0100", date);
        QTEST(parser.Parse(raw, kFetchTime).dateTime, "expected");
    }
    void missingDateAndMessageId()
    {
        RegistrationParser parser(keys());
        // This mail has neither a Date nor a Message-ID header.
        const QByteArray raw = "Subject: Turnier-Anmeldung\r\n\r\nVorname: Max\r\n";
        const auto r = parser.Parse(raw, kFetchTime);
        QCOMPARE(r.dateTime, QStringLiteral("2025-01-02 / 03:04:05"));
        // With no Message-ID, the key is "sha256:" followed by the lowercase hex SHA-256 of the
        // whole raw mail.
        QCOMPARE(r.key, QStringLiteral("sha256:")
                            + QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toHex()));
        // A different mail without Message-ID gets a different key.
        QVERIFY(parser.Parse(raw + "Nachname: Muster\r\n", kFetchTime).key != r.key);
        // With a Message-ID, the key is its value without the angle brackets.
        QCOMPARE(parser.Parse(mail("Turnier-Anmeldung", "text/plain", "x"), kFetchTime).key,
                 QStringLiteral("abc@example.org"));
    }

    // Sender and subject name a mail to the director, decoded, on one line.
    void senderAndSubject_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("subject");
        // The sender is the decoded From value, including both display name and address.
        QTest::newRow("plain") << QByteArray("From: Max Muster <max@example.org>\r\nSubject: Frage zum Turnier\r\n")
                               << "Max Muster <max@example.org>" << "Frage zum Turnier";
        QTest::newRow("encoded words")
            << QByteArray("From: =?ISO-8859-1?Q?J=FCrgen_M=FCller?= <j@example.org>\r\n"
                          "Subject: =?UTF-8?B?QW5tZWxkdW5nIGbDvHIgSsO8cmdlbg==?=\r\n")
            << "Jürgen Müller <j@example.org>" << "Anmeldung für Jürgen";
        // A folded Subject is unfolded into "eins zwei" with a single blank.
        QTest::newRow("folded subject") << QByteArray("From: a@example.org\r\nSubject: eins\r\n zwei\r\n")
                                        << "a@example.org" << "eins zwei";
        // The encoded CR and LF inside the subject each become a blank, giving two blanks between
        // the words.
        QTest::newRow("line breaks inside") << QByteArray("From: a@example.org\r\nSubject: =?UTF-8?Q?eins=0D=0Azwei?=\r\n")
                                            << "a@example.org" << "eins  zwei";
        // A missing header gives an empty string.
        QTest::newRow("no subject") << QByteArray("From: a@example.org\r\n") << "a@example.org" << "";
        QTest::newRow("no sender") << QByteArray("Subject: Hallo\r\n") << "" << "Hallo";
    }
    void senderAndSubject()
    {
        QFETCH(QByteArray, headers);
        RegistrationParser parser(keys());
        // The body holds a key, so this is a complete registration mail.
        const auto whole = parser.Parse(headers + "\r\nVorname: Max\r\n", kFetchTime);
        QVERIFY(whole.error.isEmpty());
        QTEST(whole.sender, "sender");
        QTEST(whole.subject, "subject");
        // The header alone, as a server gives it for a mail too large to load.
        const auto header = parser.Parse(headers + "\r\n", kFetchTime);
        QTEST(header.sender, "sender");
        QTEST(header.subject, "subject");
    }

    void body_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("preName");
        QTest::addColumn<QString>("name");
        // The ISO-8859-1 quoted-printable part is decoded to umlauts before the fields are read.
        QTest::newRow("ISO-8859-1 quoted-printable")
            << QByteArray("text/plain; charset=ISO-8859-1\r\nContent-Transfer-Encoding: quoted-printable")
            << QByteArray("Vorname: J=FCrgen\r\nNachname: M=FCller\r\n") << "Jürgen" << "Müller";
        // With a charset name it does not know, the parser still yields the UTF-8 reading that the
        // row expects.
        QTest::newRow("unknown charset, UTF-8 bytes") << QByteArray("text/plain; charset=x-unknown")
                                                      << QByteArray("Vorname: J\xc3\xbcrgen\r\n") << "Jürgen" << "";
        // With no charset and bytes that are not valid UTF-8, the expected "Jürgen €" shows a
        // windows-1252 reading.
        QTest::newRow("no charset, windows-1252 bytes") << QByteArray("text/plain")
                                                        << QByteArray("Vorname: J\xfcrgen \x80\r\n") << "Jürgen €"
                                                        << "";
        // In multipart/alternative the first text part is used even when it is HTML; the later
        // plain part (Paul) is not read.
        QTest::newRow("HTML part first")
            << QByteArray("multipart/alternative; boundary=b")
            << QByteArray("--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Vorname: Hanna</p>"
                          "<p>Nachname: Html</p>\r\n--b\r\nContent-Type: text/plain\r\n\r\nVorname: Paul\r\n--b--\r\n")
            << "Hanna" << "Html";
        // With the plain part first, only it is read, so the Nachname that would come from the
        // HTML part stays empty.
        QTest::newRow("plain part first")
            << QByteArray("multipart/alternative; boundary=b")
            << QByteArray("--b\r\nContent-Type: text/plain\r\n\r\nVorname: Paul\r\n--b\r\nContent-Type: text/html\r\n"
                          "\r\n<p>Vorname: Hanna</p>\r\n--b--\r\n")
            << "Paul" << "";
        // A part marked as an attachment is skipped. With no other text, preName carries
        // rsNoTextFound while isRegistration stays true.
        QTest::newRow("attachment only")
            << QByteArray("multipart/mixed; boundary=b")
            << QByteArray("--b\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=a.txt\r\n\r\n"
                          "Vorname: Anna\r\n--b--\r\n")
            << QString(rsNoTextFound) << "";
        // A message/rfc822 part is walked into, and its inner text part supplies the fields.
        QTest::newRow("attached message is entered")
            << QByteArray("multipart/mixed; boundary=b")
            << QByteArray("--b\r\nContent-Type: message/rfc822\r\n\r\nSubject: inner\r\nContent-Type: text/plain\r\n"
                          "\r\nVorname: Innen\r\n--b--\r\n")
            << "Innen" << "";
        // The br tag becomes a line break, so Nachname starts a new line and is found.
        QTest::newRow("webmail HTML")
            << QByteArray("text/html; charset=utf-8")
            << QByteArray("<div>Vorname: Max<br />Nachname: Muster</div>") << "Max" << "Muster";
        // Values containing markup or quote characters come back unchanged, with no escaping or
        // stripping.
        QTest::newRow("hostile names kept verbatim")
            << QByteArray("text/plain; charset=utf-8")
            << QByteArray("Vorname: <img src=x>\r\nNachname: x'); DROP TABLE Mails;--\r\n") << "<img src=x>"
            << "x'); DROP TABLE Mails;--";
    }
    void body()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        RegistrationParser parser(keys());
        const auto r = parser.Parse(mail("Turnier-Anmeldung", contentType, body), kFetchTime);
        // Every row has the matching subject, so this holds even when no text was found.
        QVERIFY(r.isRegistration);
        QTEST(r.preName, "preName");
        QTEST(r.name, "name");
    }

    void htmlToText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Paragraph tags of either case become a blank line, and leading and trailing breaks are
        // dropped from the result.
        QTest::newRow("two paragraphs") << "<P>Vorname: Max</P><p class=x>Nachname: Muster</p>"
                                        << "Vorname: Max\n\nNachname: Muster";
        // Entities are decoded once: "&amp;amp;" gives "&amp;", and "&nbsp;" gives a blank.
        QTest::newRow("escaped tag") << "a &lt;b&gt; &amp;amp;&nbsp;c" << "a <b> &amp; c";
        QTest::newRow("br forms") << "a<br>b<BR/>c<br class=\"x\" />d" << "a\nb\nc\nd";
        QTest::newRow("list") << "<ul><li>eins</li><li>zwei</li></ul>" << "- eins\n - zwei";
        QTest::newRow("table rows") << "<table><tr><td>a</td></tr><tr><td>b</td></tr></table>" << "a\nb";
        // Tags that only start like br give no break and are removed.
        QTest::newRow("not a break tag") << "<brx>a<bold>b" << "ab";
        // A "<" with no closing ">" after it stays as text.
        QTest::newRow("< without >") << "a<b>c < d" << "ac < d";
        // Decimal and hex references are decoded, but a reference to code point zero is kept as
        // written.
        QTest::newRow("numeric entities") << "&#252;&#xFC;&#0;" << "üü&#0;";
        // Runs of empty paragraphs and breaks collapse to a single blank line.
        QTest::newRow("many empty lines") << "a<p></p><p></p><br><br>b" << "a\n\nb";
    }
    void htmlToText()
    {
        QFETCH(QString, html);
        QTEST(RegistrationParser::HtmlToText(html), "text");
    }

    // Named references are read as in the text of an HTML page: the longest
    // name of the table, the old names also without ";", case counts.
    void namedReferences_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin-1 name") << "J&uuml;rgen M&Uuml;LLER" << "Jürgen MÜLLER";
        // The older names are also read without the ";", and "&AMP" works too.
        QTest::newRow("old name without ;") << "J&uumlrgen &copy 2024 &AMP" << "Jürgen © 2024 &";
        QTest::newRow("beyond Latin-1") << "&Scaron;tefan Dvo&rcaron;&aacute;k &hellip; &euro;&ndash;&rarr;"
                                        << "Štefan Dvořák … €–→";
        // Names beyond Latin-1 are decoded only with their ";"; without it they stay as written.
        QTest::newRow("beyond Latin-1 needs its ;") << "&Scaron tefan &hellip &euro" << "&Scaron tefan &hellip &euro";
        QTest::newRow("outside the BMP") << "&Afr;&Zopf;" << QString::fromUcs4(U"\U0001D504\u2124");
        QTest::newRow("two characters") << "&fjlig;ord &NotEqualTilde;" << QString::fromUcs4(U"fjord \u2242\u0338");
        // The longest known name wins: "&notin;" is one reference, while "&notit;" only matches
        // "&not" and leaves "it;".
        QTest::newRow("longest name") << "&notin; &notit; &not" << "∉ ¬it; ¬";
        QTest::newRow("case counts") << "&Lt; &lt; &Dagger; &dagger;" << "≪ < ‡ †";
        QTest::newRow("digits in names") << "&frac12; &sup2 &there4;" << "½ ² ∴";
        QTest::newRow("longest of all names") << "&CounterClockwiseContourIntegral;x" << "∳x";
        QTest::newRow("unknown kept as written") << "J&uuuml;rgen &bogus; & x &; &#;" << "J&uuuml;rgen &bogus; & x &; &#;";
        // Decoded text is not decoded again, so "&amp;uuml;" ends as "&uuml;".
        QTest::newRow("decoded once") << "&amp;uuml; &amp;amp;" << "&uuml; &amp;";
        QTest::newRow("common ones in any case") << "a&NBSP;b&Amp;c&QUOT;" << "a b&c\"";
        // No-break spaces become plain blanks, and the blanks at the start and end are then
        // trimmed away, leaving "Max".
        QTest::newRow("no-break space is a blank") << "&nbsp;Max&nbsp &NonBreakingSpace;" << "Max";
    }
    void namedReferences()
    {
        QFETCH(QString, html);
        QTEST(RegistrationParser::HtmlToText(html), "text");
    }

    // Every name of the table (the whole list of HTML, not a chosen few)
    // gives its characters.
    void everyNameOfTheTable()
    {
        // Pins the table size, so an entry added or removed fails here first.
        QCOMPARE(HtmlEntities::kTableSize, std::size_t(2231));
        int withoutSemicolon = 0;
        for (std::size_t i = 0; i < HtmlEntities::kTableSize; ++i) {
            const HtmlEntities::Entry& e = HtmlEntities::kTable[i];
            const QString name = QString::fromLatin1(e.name);
            withoutSemicolon += name.endsWith(u';') ? 0 : 1;
            // Requires strictly ascending byte order of names, which also rules out duplicate
            // names.
            if (i > 0)
                QVERIFY2(qstrcmp(HtmlEntities::kTable[i - 1].name, e.name) < 0, e.name);
            // A no-break space is a plain blank in our text.
            const char32_t first = e.first == 0x00A0 ? U' ' : e.first;
            // Expects "a", the first character, an optional second one when e.second is nonzero,
            // then " b". Names without ";" are followed by a blank, which must still end the
            // match.
            QString expected = QStringLiteral("a") + QString::fromUcs4(&first, 1);
            if (e.second)
                expected += QString::fromUcs4(&e.second, 1);
            expected += QStringLiteral(" b");
            QCOMPARE(RegistrationParser::HtmlToText(QStringLiteral("a&") + name + QStringLiteral(" b")), expected);
        }
        // Pins how many table names lack a ";".
        QCOMPARE(withoutSemicolon, 106);
    }

    void hostileFixtures()
    {
        RegistrationParser parser(keys());
        // A megabyte of "<" is kept as text and does not take quadratic time.
        const QString many(1024 * 1024, u'<');
        // A run of "<" with no ">" keeps its length. The check is on size only, so it catches
        // dropped or added characters.
        QCOMPARE(RegistrationParser::HtmlToText(many).size(), many.size());
        // "<p>" at the start gives no break, because leading breaks are trimmed, so only "x" is
        // added: the size is many.size() + 1.
        QCOMPARE(RegistrationParser::HtmlToText(QStringLiteral("<p>x") + many).size(), many.size() + 1);

        // 2,000 nested multiparts: the walk stops at its depth limit.
        QByteArray body, tail;
        // Part i opens with boundary b{i} and declares b{i+1} as its child's boundary. The tail is
        // built by prepend so the closing delimiters come innermost first.
        for (int i = 0; i < 2000; ++i) {
            body += "--b" + QByteArray::number(i) + "\r\nContent-Type: multipart/mixed; boundary=b"
                    + QByteArray::number(i + 1) + "\r\n\r\n";
            tail.prepend("\r\n--b" + QByteArray::number(i) + "--\r\n");
        }
        body += "--b2000\r\nContent-Type: text/plain\r\n\r\nVorname: Tief\r\n--b2000--\r\n" + tail;
        const auto deep = parser.Parse(mail("Turnier-Anmeldung", "multipart/mixed; boundary=b0", body), kFetchTime);
        QVERIFY(deep.isRegistration);
        // The text part sits 2,000 levels deep, beyond the walk's limit, so preName falls back to
        // rsNoTextFound while the subject still matches.
        QCOMPARE(deep.preName, QString(rsNoTextFound));

        const auto id = parser.Parse(
            mail("Turnier-Anmeldung", "text/plain", "x", "").replace("<abc@example.org>", "<ID_Mail_Server>"),
            kFetchTime);
        // A Message-ID that reads like a table column name still becomes the key as it stands,
        // without brackets.
        QCOMPARE(id.key, QStringLiteral("ID_Mail_Server"));

        QByteArray huge = mail("Turnier-Anmeldung", "text/plain", "x");
        // The appended bytes alone equal cMaxMailBytes, so together with the headers the mail
        // exceeds the limit.
        huge.append(QByteArray(RegistrationParser::cMaxMailBytes, 'a'));
        const auto big = parser.Parse(huge, kFetchTime);
        QVERIFY(!big.error.isEmpty());
        // An oversized mail gives an error and is not treated as a registration.
        QVERIFY(!big.isRegistration);
    }
};

// No GUI is needed, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestRegistrationParser)
#include "tst_registrationparser.moc"
