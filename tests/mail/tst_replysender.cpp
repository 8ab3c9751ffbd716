// Sending replies by SMTP against a real server on loopback (aiosmtpd with a
// test CA): per-recipient transactions, refusals, login and TLS failures,
// marking in the database, and the received mail as Python's email reads it.
#include "mail/editedmails.h"
#include "mail/replymessage.h"
#include "mail/replysender.h"
#include "mail/replytemplate.h"
#include "mail/rsregistration.h"
#include "mail/rsreplies.h"
#include "mail/sendingaccount.h"

#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/pasformat.h"
#include "support/gamefixture.h"
#include "support/smtptestserver.h"
#include "support/testprogramfolder.h"

#include <QApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Mode = SmtpTestServer::Mode;

// Collects what one run reports: the summary from Finished, each refusal from ShowRefusal, the ids
// that MarkReplied recorded, and the step-panel texts.
struct Run {
    ReplySender::Summary summary;
    QList<QPair<QString, ReplySender::Refusal>> refusals;
    // Mail ids in the order MarkReplied accepted them. An id whose mark callback failed is not
    // added.
    QList<qint64> marked;
    QStringList panel1; // every text of the step panel, in order
};

// Builds a small two-part reply from the server's login user to the address. Its To header then
// matches the envelope recipient that rcptOf compares against.
QByteArray simpleMessage(const QString& to)
{
    ReplyMessage m;
    m.senderName = QStringLiteral("Turnierleitung");
    m.senderAddress = QString::fromUtf8(SmtpTestServer::cUser);
    m.recipient = to;
    m.subject = QStringLiteral("Zusage");
    m.plainText = QStringLiteral("Hallo");
    m.html = "<html><body><p>Hallo</p></body></html>";
    return m.ToMime();
}

// Ids are given from 1 in list order, so cancelStopsBetweenRecipients can expect exactly {1}.
QList<ReplySender::Recipient> recipients(const QStringList& addresses)
{
    QList<ReplySender::Recipient> list;
    qint64 id = 1;
    for (const QString& a : addresses)
        list.append({id++, a, simpleMessage(a)});
    return list;
}

// Points the sender at the loopback port that the server opened for the given mode. Only
// ImplicitTls turns on TLS from the first byte. The server's own CA file is added so that
// certificate checks pass; outcomes swaps in a foreign CA to make them fail.
ReplySender::Account account(const SmtpTestServer& server, Mode mode)
{
    ReplySender::Account a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.port(mode);
    a.implicitTls = mode == Mode::ImplicitTls;
    a.user = QString::fromUtf8(SmtpTestServer::cUser);
    a.password = QString::fromUtf8(SmtpTestServer::cPassword);
    a.extraCaFile = server.caFile();
    a.connectTimeout = 5;
    a.idleTimeout = 10;
    return a;
}

// Runs the sender to its end; `mark` answers MarkReplied (default: true).
Run send(ReplySender::Account acc, QList<ReplySender::Recipient> list,
         std::function<Outcome(ReplySender&, const ReplySender::Recipient&)> mark = {})
{
    Run run;
    ReplySender sender(std::move(acc), std::move(list));
    // The callbacks capture run and sender by reference, which is valid because both outlive the
    // wait below.
    sender.ShowRefusal = [&](const ReplySender::Recipient& r, ReplySender::Refusal why, const QString&) {
        run.refusals.append({r.address, why});
    };
    sender.MarkReplied = [&](const ReplySender::Recipient& r) {
        if (mark) {
            // The callback gets the sender so that it can call Cancel during a run. A failed
            // Outcome is returned unchanged, and the id is then not recorded.
            const Outcome marked = mark(sender, r);
            if (!marked.ok())
                return marked;
        }
        run.marked.append(r.mailId);
        return Outcome();
    };
    // Only panel 1 texts are kept; their last entry is the final step that the outcomes rows
    // check.
    QObject::connect(&sender, &ReplySender::Status, [&](int panel, const QString& text) {
        if (panel == 1)
            run.panel1.append(text);
    });
    // The spy is created before Start so that no Finished emission is missed.
    QSignalSpy finished(&sender, &ReplySender::Finished);
    sender.Start();
    // Runs the event loop for up to 30 s. On timeout the summary stays default-built, and the
    // later comparisons then fail.
    if (!finished.wait(30000))
        qWarning("the sender did not finish");
    else
        run.summary = finished.first().first().value<ReplySender::Summary>();
    return run;
}

// For each delivered message, gives "envelope recipient=To address" as the server parsed it. Only
// the first of rcpt_tos is used, so each transaction is expected to carry a single recipient.
QStringList rcptOf(const QList<QJsonObject>& messages)
{
    QStringList list;
    for (const QJsonObject& m : messages)
        list << m.value("rcpt_tos").toArray().first().toString() + "=" + m.value("parsed").toObject()
                                                                           .value("headers").toObject()
                                                                           .value("To-address").toString();
    return list;
}

} // namespace

class tst_ReplySender : public QObject {
    Q_OBJECT
    SmtpTestServer server; // one for all cases, started over for each

private Q_SLOTS:
    void initTestCase();
    void init();
    void addressCheck_data();
    void addressCheck();
    void accountForSending_data();
    void accountForSending();
    void outcomes_data();
    void outcomes();
    void sentRepliesAreMarkedInTheDatabase();
    void loginHappensOnceForManyRecipients();
    void cancelStopsBetweenRecipients();
    void failedMarkingStopsBeforeTheNextReply();
    void receivedMailAsEmailReadsIt();
};

void tst_ReplySender::addressCheck_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    // A valid address needs one "@", a non-empty local part and a dotted domain without empty
    // labels. A domain with umlauts is accepted.
    QTest::newRow("plain") << "spieler@example.org" << true;
    QTest::newRow("dots and plus") << "a.b+c@mail.example.org" << true;
    QTest::newRow("umlaut domain") << "max@müller.de" << true;
    QTest::newRow("no at") << "spieler.example.org" << false;
    QTest::newRow("two at") << "a@b@example.org" << false;
    QTest::newRow("nothing before at") << "@example.org" << false;
    // A domain without a dot is refused even though it would resolve locally.
    QTest::newRow("undotted domain") << "a@localhost" << false;
    QTest::newRow("domain ends with dot") << "a@example." << false;
    QTest::newRow("empty label") << "a@example..org" << false;
    QTest::newRow("blank") << "max mustermann@example.org" << false;
    QTest::newRow("trailing blank") << "max@example.org " << false;
    QTest::newRow("angle brackets") << "<max@example.org>" << false;
    QTest::newRow("comma list") << "a@example.org,b@example.org" << false;
    // Any CR or LF is refused, so no SMTP command can ride along in the address.
    QTest::newRow("line break injection") << "a@example.org\r\nRCPT TO:<x@y.z>" << false;
    // Quotes and backslashes are refused outright, not handled as quoted local parts.
    QTest::newRow("quote") << "\"a\"@example.org" << false;
    QTest::newRow("backslash") << "a\\b@example.org" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ReplySender::addressCheck()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(ReplySender::AddressValid(address), valid);
}

// The outgoing account becomes the account a send uses: port 465 speaks TLS
// from the first byte, every other port STARTTLS; no port is the usual 587.
void tst_ReplySender::accountForSending_data()
{
    // An empty optional means no port was configured.
    QTest::addColumn<std::optional<int>>("port");
    QTest::addColumn<int>("usedPort");
    QTest::addColumn<bool>("implicitTls");
    QTest::newRow("465") << std::optional<int>(465) << 465 << true;
    QTest::newRow("587") << std::optional<int>(587) << 587 << false;
    QTest::newRow("25") << std::optional<int>(25) << 25 << false;
    // Only port 465 itself means implicit TLS; 4650 merely contains the digits.
    QTest::newRow("4650") << std::optional<int>(4650) << 4650 << false;
    // With no port set, the account falls back to 587 with STARTTLS.
    QTest::newRow("none") << std::optional<int>() << 587 << false;
}

void tst_ReplySender::accountForSending()
{
    QFETCH(std::optional<int>, port);
    QFETCH(int, usedPort);
    QFETCH(bool, implicitTls);
    SendingAccount sending;
    sending.user = QStringLiteral("leitung@example.org");
    sending.host = QStringLiteral("smtp.example.org");
    sending.port = port;
    sending.senderName = QStringLiteral("Turnierleitung");
    sending.replyTo = QStringLiteral("antwort@example.org");
    // senderName and replyTo are set for completeness, but this case checks only the connection
    // fields.
    const ReplySender::Account account = ReplySender::AccountFor(sending, QStringLiteral("geheim"));
    QCOMPARE(account.host, QStringLiteral("smtp.example.org"));
    QCOMPARE(account.port, usedPort);
    QCOMPARE(account.implicitTls, implicitTls);
    QCOMPARE(account.user, QStringLiteral("leitung@example.org"));
    QCOMPARE(account.password, QStringLiteral("geheim"));
}

void tst_ReplySender::initTestCase()
{
    // One server serves all cases; if it cannot start, every case would fail, so the start error
    // is reported here.
    QVERIFY2(server.start(), qPrintable(server.error()));
}

void tst_ReplySender::init()
{
    // Called before each case to clear the server's recorded events and its refusal lists, so
    // counts start at zero.
    QVERIFY2(server.reset(), qPrintable(server.error()));
}

// How each kind of failure ends a run, seen from both sides.
void tst_ReplySender::outcomes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("refusedSenders");
    QTest::addColumn<QStringList>("refusedRecipients");
    QTest::addColumn<QStringList>("refusedMessagesTo");
    QTest::addColumn<bool>("foreignCa");
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("accepted");
    // Kinds: b is an address refused locally, r a refused RCPT, m a message refused after DATA.
    QTest::addColumn<QStringList>("refused");   // address + ":" + kind (b, r, m)
    QTest::addColumn<QStringList>("delivered"); // envelope recipient = To header
    // -1 in this column means the AUTH count is not checked.
    QTest::addColumn<int>("logins");            // AUTH attempts seen by the server
    QTest::addColumn<QString>("lastStep");

    const QStringList three = {"eins@example.org", "zwei@example.org", "drei@example.org"};
    const int st = int(Mode::StartTls);
    // The final total text for 2 accepted out of 3.
    const QString many = pasFormat(rsReplySentMany, {2, 3});
    QTest::newRow("second of three refused")
        << st << QStringList() << QStringList{"zwei@example.org"} << QStringList() << false << false << three
        << int(ReplySender::SendResult::Done) << 2 << QStringList{"zwei@example.org:r"}
        << QStringList{"eins@example.org=eins@example.org", "drei@example.org=drei@example.org"} << -1 << many;
    // When no address is accepted, no total is shown, and the last step text is the attempt at the
    // last address.
    QTest::newRow("all refused: no message, no total")
        << st << QStringList() << three << QStringList() << false << false << three
        << int(ReplySender::SendResult::Done) << 0
        << QStringList{"eins@example.org:r", "zwei@example.org:r", "drei@example.org:r"} << QStringList() << -1
        << pasFormat(rsReplySendingTo, {"drei@example.org"});
    // A refusal after DATA costs only that message; the run goes on to the next recipient.
    QTest::newRow("message refused after DATA, the rest sent")
        << st << QStringList() << QStringList() << QStringList{"eins@example.org"} << false << false
        << three.mid(0, 2) << int(ReplySender::SendResult::Done) << 1 << QStringList{"eins@example.org:m"}
        << QStringList{"zwei@example.org=zwei@example.org"} << -1 << pasFormat(rsReplySentOne, {1, 2});
    // An address that fails AddressValid never reaches the server. The single login shows the
    // session still opened for the remaining recipient.
    QTest::newRow("bad address is not sent")
        << st << QStringList() << QStringList() << QStringList() << false << false
        << QStringList{"kaputt@", "zwei@example.org"} << int(ReplySender::SendResult::Done) << 1
        << QStringList{"kaputt@:b"} << QStringList{"zwei@example.org=zwei@example.org"} << 1
        << pasFormat(rsReplySentOne, {1, 2});
    // A refused sender ends the whole run without sending anything and without reporting
    // per-recipient refusals.
    QTest::newRow("sender refused stops")
        << st << QStringList{QString::fromUtf8(SmtpTestServer::cUser)} << QStringList() << QStringList() << false
        << false << three << int(ReplySender::SendResult::SenderRefused) << 0 << QStringList() << QStringList() << 1
        << QString(rsReplySenderBad);
    // A wrong password gives exactly one AUTH attempt, and the run ends with LoginRefused.
    QTest::newRow("wrong password")
        << st << QStringList() << QStringList() << QStringList() << false << true << three
        << int(ReplySender::SendResult::LoginRefused) << 0 << QStringList() << QStringList() << 1
        << QString(rsMailStatusLoginFailed);
    // A server that offers no STARTTLS ends the run before any AUTH, so the password never crosses
    // a plain connection.
    QTest::newRow("no STARTTLS: no login is tried")
        << int(Mode::Plain) << QStringList() << QStringList() << QStringList() << false << false << three
        << int(ReplySender::SendResult::ConnectFailed) << 0 << QStringList() << QStringList() << 0
        << QString(rsReplyConnectFailed);
    // A certificate from an unknown CA also ends the run before AUTH.
    QTest::newRow("unknown CA: no login is tried")
        << st << QStringList() << QStringList() << QStringList() << true << false << three
        << int(ReplySender::SendResult::ConnectFailed) << 0 << QStringList() << QStringList() << 0
        << QString(rsReplyConnectFailed);
    QTest::newRow("TLS from the first byte")
        << int(Mode::ImplicitTls) << QStringList() << QStringList() << QStringList() << false << false
        << three.mid(0, 1) << int(ReplySender::SendResult::Done) << 1 << QStringList()
        << QStringList{"eins@example.org=eins@example.org"} << 1 << pasFormat(rsReplySentOne, {1, 1});
}

void tst_ReplySender::outcomes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, refusedSenders);
    QFETCH(QStringList, refusedRecipients);
    QFETCH(QStringList, refusedMessagesTo);
    QFETCH(bool, foreignCa);
    QFETCH(bool, wrongPassword);
    QFETCH(QStringList, to);
    QFETCH(int, outcome);
    QFETCH(int, accepted);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, delivered);
    QFETCH(int, logins);
    QFETCH(QString, lastStep);

    // The server is reset with refused senders, RCPT recipients and message recipients, in that
    // order.
    QVERIFY2(server.reset({refusedSenders, refusedRecipients, refusedMessagesTo}), qPrintable(server.error()));
    ReplySender::Account acc = account(server, Mode(mode));
    if (foreignCa)
        acc.extraCaFile = server.foreignCaFile();
    if (wrongPassword)
        acc.password = QStringLiteral("falsch");

    const Run run = send(acc, recipients(to));
    QCOMPARE(int(run.summary.outcome), outcome);
    QCOMPARE(run.summary.accepted, accepted);
    // total counts every recipient given to the sender, including refused and invalid ones.
    QCOMPARE(run.summary.total, to.size());
    QStringList refusals;
    for (const auto& r : run.refusals)
        refusals << r.first + ":"
                        + (r.second == ReplySender::Refusal::BadAddress  ? "b"
                           : r.second == ReplySender::Refusal::Recipient ? "r"
                                                                         : "m");
    QCOMPARE(refusals, refused);
    QCOMPARE(rcptOf(server.events("message")), delivered);
    // Each accepted reply is marked exactly once, and refused or invalid ones are not marked.
    QCOMPARE(run.marked.size(), accepted);
    if (logins >= 0)
        QCOMPARE(server.events("auth").size(), logins);
    QCOMPARE(run.panel1.last(), lastStep);
    // Connection failures must carry a non-empty error text in the summary.
    if (outcome == int(ReplySender::SendResult::ConnectFailed))
        QVERIFY(!run.summary.error.isEmpty());
}

// Mails 1 and 3 of three get Replied; mail 2 (refused) does not.
void tst_ReplySender::sentRepliesAreMarkedInTheDatabase()
{
    TestProgramFolder folder;
    Db& db = folder.openDatabase()->db();
    const qint64 game = TestGame("Herbst").add(db);
    QList<ReplySender::Recipient> list;
    for (const QString& a : {"eins@example.org", "zwei@example.org", "drei@example.org"}) {
        // Each Mails row starts Selected and not Replied. The row id returned by insert becomes
        // the recipient's mailId, which links a sent reply to its row.
        const qint64 id = db.insert("INSERT INTO Mails (ID_Mail_Server, ID_Game, Email, Selected, Replied) "
                                    "VALUES (?, ?, ?, 1, 0)",
                                    {a, game, a});
        list.append({id, a, simpleMessage(a)});
    }
    // Only zwei is refused, at RCPT.
    QVERIFY2(server.reset({{}, {"zwei@example.org"}, {}}), qPrintable(server.error()));
    EditedMails mails(db);
    const Run run = send(account(server, Mode::StartTls), list,
                         [&](ReplySender&, const ReplySender::Recipient& r) {
                             // Marks the row through EditedMails for this game, the same path the
                             // application uses; the callback reports success whatever happens
                             // there.
                             mails.MarkReplied(game, r.mailId);
                             return Outcome();
                         });
    QCOMPARE(run.summary.accepted, 2);
    // The expected total is written out as text, so it also checks the wording produced by
    // rsReplySentMany.
    QCOMPARE(run.panel1.last(), QStringLiteral(" Insgesamt wurden 2 / 3 Mails erfolgreich versendet."));
    QStringList replied;
    for (const EditedMails::Row& r : mails.Load(game))
        replied << r.email + "=" + QString::number(r.replied);
    // Only the rows whose reply the server accepted have Replied set to 1.
    QCOMPARE(replied, (QStringList{"eins@example.org=1", "zwei@example.org=0", "drei@example.org=1"}));
}

void tst_ReplySender::loginHappensOnceForManyRecipients()
{
    const Run run = send(account(server, Mode::StartTls),
                         recipients({"a@example.org", "b@example.org", "c@example.org", "d@example.org"}));
    QCOMPARE(run.summary.accepted, 4);
    QCOMPARE(server.events("message").size(), 4);
    // Four messages but a single AUTH show that one session carries all recipients.
    QCOMPARE(server.events("auth").size(), 1);
}

void tst_ReplySender::cancelStopsBetweenRecipients()
{
    const Run run = send(account(server, Mode::StartTls), recipients({"a@example.org", "b@example.org", "c@example.org"}),
                         [](ReplySender& sender, const ReplySender::Recipient&) {
                             // Cancel is called from inside the first MarkReplied. The sender
                             // stops before the second recipient, so only mail 1 is marked and the
                             // server sees one message.
                             sender.Cancel();
                             return Outcome();
                         });
    QCOMPARE(int(run.summary.outcome), int(ReplySender::SendResult::Cancelled));
    QCOMPARE(run.marked, QList<qint64>{1});
    QCOMPARE(server.events("message").size(), 1);
    QCOMPARE(run.panel1.last(), QString(rsReplyCancelled));
}

void tst_ReplySender::failedMarkingStopsBeforeTheNextReply()
{
    const Run run = send(account(server, Mode::StartTls), recipients({"a@example.org", "b@example.org"}),
                         [](ReplySender&, const ReplySender::Recipient&) {
                             // Every mark fails. The run stops after the first reply, and its text
                             // becomes the summary's error.
                             return Outcome::Failed(QStringLiteral("database is locked"));
                         });
    QCOMPARE(int(run.summary.outcome), int(ReplySender::SendResult::MarkFailed));
    QCOMPARE(run.summary.error, QStringLiteral("database is locked"));
    QCOMPARE(server.events("message").size(), 1);
}

// The whole reply as a mail reader gets it: headers decoded exactly, both
// parts utf-8, short lines, and the HTML part equal to the converted page.
void tst_ReplySender::receivedMailAsEmailReadsIt()
{
    // The RTF uses unicode escapes and bold, and the expected plain text below shows their
    // characters. The 3000-character run of "x" makes a line longer than 998, which the max_line
    // check requires to be wrapped.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Gr\\u252?\\u223?e,\\par "
                           "\\b Ihr Platz\\b0  ist reserviert: 20 \\u8364?.\\par "
                           + QByteArray(3000, 'x') + "}";
    // The non-ASCII subject forces an encoded header word, which is checked in raw_headers.
    const QString subject = QStringLiteral("Bestätigung Ihrer Anmeldung – 20 €");
    const ReplyTemplate t = ReplyTemplate::FromRtf(subject, rtf);
    // The HTML title carries the subject given to FromRtf.
    QVERIFY(t.html.contains("<title>Bestätigung Ihrer Anmeldung – 20 €</title>"));
    QVERIFY2(t.plainText.startsWith(QStringLiteral("Grüße,\nIhr Platz ist reserviert: 20 €.\nxxx")), qPrintable(t.plainText.left(60)));

    ReplyMessage m;
    m.senderName = QStringLiteral("Pokerclub Süd");
    m.senderAddress = QString::fromUtf8(SmtpTestServer::cUser);
    m.replyTo = QStringLiteral("leitung@club.test");
    m.recipient = QStringLiteral("spieler@example.org");
    m.subject = t.subject;
    m.plainText = t.plainText;
    m.html = t.html;
    // A fixed date with a +01:00 offset makes the Date header predictable.
    m.date = QDateTime(QDate(2026, 3, 9), QTime(18, 5, 31), QTimeZone(3600));

    // Sends a single reply with mail id 7.
    const Run run = send(account(server, Mode::StartTls), {{7, m.recipient, m.ToMime()}});
    QCOMPARE(run.summary.accepted, 1);
    const QList<QJsonObject> messages = server.events("message");
    QCOMPARE(messages.size(), 1);
    const QJsonObject parsed = messages[0].value("parsed").toObject();
    const QJsonObject h = parsed.value("headers").toObject();
    QCOMPARE(h.value("From-name").toString(), QStringLiteral("Pokerclub Süd"));
    QCOMPARE(h.value("From-address").toString(), QString::fromUtf8(SmtpTestServer::cUser));
    QCOMPARE(h.value("To-address").toString(), QStringLiteral("spieler@example.org"));
    QCOMPARE(h.value("Reply-To-address").toString(), QStringLiteral("leitung@club.test"));
    QCOMPARE(h.value("Subject").toString(), subject);
    QCOMPARE(h.value("Date").toString(), QStringLiteral("Mon, 09 Mar 2026 18:05:31 +0100"));
    // The check expects the domain of the Reply-To address, club.test, in the Message-ID.
    QVERIFY(h.value("Message-ID").toString().endsWith(QStringLiteral("@club.test>")));
    QCOMPARE(h.value("MIME-Version").toString(), QStringLiteral("1.0"));
    // The raw header is a UTF-8 encoded word, while the decoded Subject equals the original text.
    QVERIFY(parsed.value("raw_headers").toString().contains("Subject: =?UTF-8?"));

    QCOMPARE(parsed.value("content_type").toString(), QStringLiteral("multipart/alternative"));
    // The whole mail must be 7-bit, have no bare LF, and keep every line within 998 characters.
    QVERIFY(parsed.value("ascii").toBool());
    QVERIFY(!parsed.value("bare_lf").toBool());
    QVERIFY(parsed.value("max_line").toInt() <= 998);
    const QJsonArray parts = parsed.value("parts").toArray();
    QCOMPARE(parts.size(), 2);
    const QJsonObject plain = parts[0].toObject();
    const QJsonObject html = parts[1].toObject();
    QCOMPARE(plain.value("type").toString(), QStringLiteral("text/plain"));
    QCOMPARE(html.value("type").toString(), QStringLiteral("text/html"));
    QCOMPARE(plain.value("charset").toString(), QStringLiteral("utf-8"));
    QCOMPARE(html.value("charset").toString(), QStringLiteral("utf-8"));
    // The reader's text part ends its lines with LF.
    QCOMPARE(plain.value("content").toString().replace("\r\n", "\n").trimmed(), t.plainText);
    // Line ends are normalised on both sides, so only the content of the HTML part is compared.
    QCOMPARE(html.value("content").toString().toUtf8().replace("\r\n", "\n"),
             QByteArray(t.html).replace("\r\n", "\n"));
}

// QTEST_MAIN with QApplication included creates a full application object for the run.
QTEST_MAIN(tst_ReplySender)
#include "tst_replysender.moc"
