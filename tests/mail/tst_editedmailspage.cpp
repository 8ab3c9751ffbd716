// The page "Bearbeitet" as the director uses it: the decided mails listed with
// their state, the preselections, the template kinds, and "Senden" against a
// real SMTP server on 127.0.0.1 with every mail marked in the database.
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/mailpassword.h"
#include "core/memorypasswordstore.h"
#include "mail/freeditedmails.h"
#include "mail/frekeditor.h"
#include "mail/mailtemplatestore.h"
#include "mail/replysender.h"
#include "mail/replytemplate.h"
#include "mail/replytextedit.h"
#include "setup/options/settingsrow.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/smtptestserver.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Returns one string per row for column c: the cell text for columns 0 and 1, and for column 2 and
// above "1" or "0" from the check box, so flag columns compare as plain strings. For example, a
// checked box in column 4 of the second row gives "1" as the second entry.
QStringList column(QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        out << (c < 2 ? item->text(c) : QString::number(item->checkState(c) == Qt::Checked));
    }
    return out;
}

QStringList selectedAddresses(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            out << list->topLevelItem(i)->text(1).section(QLatin1Char('\n'), 1);
    }
    return out;
}

// Holds one test's setup: a game fixture with its database, an in-memory keyring behind
// MailPassword, a script that records dialog requests instead of showing them, and the page
// itself. Members are built in declaration order, so keyring must stay above passwords, which
// takes its address. Members are destroyed in reverse order, so frame, declared last, goes first.
struct Page {
    GameFixture fixture{10, 0, 0};
    MemoryPasswordStore keyring;
    MailPassword passwords{&keyring};
    MsgDialogScript boxes;
    std::unique_ptr<TfreEditedMails> frame;

    Page()
    {
        // The page is created only after every other member exists, and it is then given the
        // address of the member passwords. It must not outlive this Page.
        frame = std::make_unique<TfreEditedMails>();
        frame->Passwords = &passwords;
    }
    Db& db() { return fixture.db(); }
    int game() const { return fixture.game(); }
    // Flags: S accepted, D declined, R not relevant, A replied.
    qint64 mail(const QString& email, const QString& flags, const QString& when = "2024-03-09 / 18:05:31")
    {
        // The address doubles as ID_Mail_Server and the name is always "Max Muster". Each flag
        // letter becomes one boolean column: S sets Selected, D sets Declined, R sets Rejected and
        // A sets Replied. For example, "DA" stores Declined=1 and Replied=1, and "" stores all
        // four as 0.
        return db().insert("INSERT INTO Mails (ID_Mail_Server, ID_Game, PreName, Name, Email, Date_Time, Selected, "
                           "Declined, Rejected, Replied) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {email, game(), "Max", "Muster", email, when, flags.contains('S'), flags.contains('D'),
                            flags.contains('R'), flags.contains('A')});
    }
    // Writes a full SMTP account for the test user and puts the matching password in the keyring
    // under that user name. With nullptr the port is 587 and no CA file is set. That account is
    // complete enough for the page to list mails and enable its controls, but it points at no
    // running server.
    void account(const SmtpTestServer* server)
    {
        SettingsRow row = SettingsRow::Load(db());
        row.Username = QString::fromUtf8(SmtpTestServer::cUser);
        row.SMTP_Adress = QStringLiteral("127.0.0.1");
        // The page is pointed at the test server's STARTTLS port.
        row.SMTP_Port = server ? server->port(SmtpTestServer::Mode::StartTls) : 587;
        row.SMTP_SenderName = QStringLiteral("Pokerclub Süd");
        row.SMTP_ReplyTo = QStringLiteral("leitung@club.test");
        row.Save(db());
        passwords.Set(row.Username, QString::fromUtf8(SmtpTestServer::cPassword));
        if (server)
            frame->ExtraCaFile = server->caFile();
    }
    QStringList replied()
    {
        QStringList out;
        for (const QSqlRecord& r : db().rows("SELECT Email, Replied FROM Mails ORDER BY ID_Mail"))
            out << r.value(0).toString() + "=" + QString::number(r.value(1).toInt());
        return out;
    }
    ReplySender::Summary send()
    {
        // The spy is set up before the click, so an emission made inside the click is still
        // recorded.
        QSignalSpy done(frame.get(), &TfreEditedMails::SendFinished);
        frame->bbnSendMail->click();
        // After 30 s without SendFinished, a ConnectFailed summary with "no end" is returned, so
        // the outcome comparison fails instead of the test hanging. Otherwise the result is the
        // first argument of the first emission.
        if (!done.wait(30000))
            return {ReplySender::SendResult::ConnectFailed, QStringLiteral("no end"), 0, 0};
        return done.first().first().value<ReplySender::Summary>();
    }
};

} // namespace

class tst_EditedMailsPage : public QObject {
    Q_OBJECT
    SmtpTestServer server; // one for all cases, started over for each

private Q_SLOTS:
    void initTestCase();
    void init();
    void listShowsDecidedMailsWithTheirState();
    void headerClickTurnsTheOrder();
    void preselectionPicksMailsWaitingForAReply_data();
    void preselectionPicksMailsWaitingForAReply();
    void incompleteAccountDisablesSendingButListsMails();
    void switchingKindSavesTheShownTemplate();
    void sendingMarksOnlyAcceptedRepliesAndReportsTheTotal();
    void refusedLoginIsToldAndMarksNothing();
    void badIdChangesNothing();
};

void tst_EditedMailsPage::initTestCase()
{
    // The server is started once for the whole test class. If it fails, its own error text is
    // reported.
    QVERIFY2(server.start(), qPrintable(server.error()));
}

void tst_EditedMailsPage::init()
{
    // Each case starts from a fresh server state, so events and refusals from an earlier case are
    // gone.
    QVERIFY2(server.reset(), qPrintable(server.error()));
}

void tst_EditedMailsPage::listShowsDecidedMailsWithTheirState()
{
    Page p;
    p.account(nullptr);
    p.mail("acc@x.de", "S", "2024-03-09 / 18:05:31");
    p.mail("open@x.de", "");
    p.mail("full@x.de", "DA", "2024-03-10 / 09:00:00");
    p.mail("spam@x.de", "R", "2024-03-11 / 10:00:00");
    p.frame->SetID(p.game());
    QTreeWidget* list = p.frame->vdtMails;
    QCOMPARE(column(list, 0), (QStringList{"2024-03-09\n18:05:31", "2024-03-10\n09:00:00", "2024-03-11\n10:00:00"}));
    QCOMPARE(column(list, 1), (QStringList{"Max Muster\nacc@x.de", "Max Muster\nfull@x.de", "Max Muster\nspam@x.de"}));
    QCOMPARE(column(list, 2), (QStringList{"1", "0", "0"})); // registered
    QCOMPARE(column(list, 3), (QStringList{"0", "1", "0"})); // declined
    QCOMPARE(column(list, 4), (QStringList{"0", "1", "0"})); // replied
    QCOMPARE(column(list, 5), (QStringList{"0", "0", "1"})); // not relevant
    // The defaults are no preselection and the confirmation template, and the editor follows that
    // template kind.
    QCOMPARE(p.frame->cbMailSelect->currentText(), QStringLiteral("Keine"));
    QCOMPARE(p.frame->cbTextSelect->currentText(), QStringLiteral("Zusage"));
    QCOMPARE(p.frame->freEditor->MailLayout(), mlConfirm);
    QVERIFY(!p.frame->bbnSendMail->isEnabled()); // nothing selected yet
}

void tst_EditedMailsPage::headerClickTurnsTheOrder()
{
    Page p;
    p.account(nullptr);
    p.mail("b@x.de", "S", "2024-03-09 / 18:00:00");
    p.mail("a@x.de", "S", "2024-03-10 / 18:00:00");
    p.frame->SetID(p.game());
    p.frame->SortBy(0);
    QCOMPARE(p.frame->FOrder, QStringLiteral("Date_Time DESC"));
    QCOMPARE(selectedAddresses(p.frame->vdtMails), QStringList());
    QCOMPARE(p.frame->vdtMails->topLevelItem(0)->text(1), QStringLiteral("Max Muster\na@x.de"));
    p.frame->SortBy(0);
    QCOMPARE(p.frame->vdtMails->topLevelItem(0)->text(1), QStringLiteral("Max Muster\nb@x.de"));
}

void tst_EditedMailsPage::preselectionPicksMailsWaitingForAReply_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("sendable");
    // The choice is the combo index. Index 1 picks accepted mails not yet replied to, and index 2
    // picks declined mails not yet replied to. Index 0 picks nothing, and sending then stays
    // disabled.
    QTest::newRow("Keine") << 0 << QStringList() << false;
    QTest::newRow("Bestätigung Teilnahme") << 1 << QStringList{"acc@x.de"} << true;
    QTest::newRow("Absage Teilnahme") << 2 << QStringList{"full@x.de"} << true;
}

void tst_EditedMailsPage::preselectionPicksMailsWaitingForAReply()
{
    QFETCH(int, choice);
    Page p;
    p.account(nullptr);
    p.mail("acc@x.de", "S");
    p.mail("acc-done@x.de", "SA");
    p.mail("full@x.de", "D");
    p.mail("full-done@x.de", "DA");
    p.mail("aside@x.de", "R");
    p.frame->SetID(p.game());
    // A row that no choice picks is selected beforehand. Each expected list below leaves it out,
    // so every choice replaces the selection rather than adding to it.
    p.frame->vdtMails->topLevelItem(4)->setSelected(true); // a choice starts afresh
    p.frame->cbMailSelect->setCurrentIndex(choice);
    p.frame->cbMailSelectChange(choice);
    QTEST(selectedAddresses(p.frame->vdtMails), "selected");
    QTEST(p.frame->bbnSendMail->isEnabled(), "sendable");
}

void tst_EditedMailsPage::incompleteAccountDisablesSendingButListsMails()
{
    Page p;
    p.account(nullptr);
    SettingsRow row = SettingsRow::Load(p.db());
    // Only the reply-to address is removed. That is enough to count the account as incomplete, yet
    // the list below is still filled.
    row.SMTP_ReplyTo.clear();
    row.Save(p.db());
    p.mail("acc@x.de", "S");
    p.frame->SetID(p.game());
    QCOMPARE(p.frame->vdtMails->topLevelItemCount(), 1);
    p.frame->vdtMails->topLevelItem(0)->setSelected(true);
    QVERIFY(!p.frame->bbnSendMail->isEnabled());
    QVERIFY(!p.frame->cbMailSelect->isEnabled());
    QVERIFY(!p.frame->cbTextSelect->isEnabled());
    QVERIFY(!p.frame->freEditor->isEnabled());
    QCOMPARE(p.frame->freEditor->MailLayout(), mlConfirm);
}

// Unsaved edits of the confirmation are stored when the refusal is chosen; the
// stored refusal is shown; the choice goes by position, whatever the texts.
void tst_EditedMailsPage::switchingKindSavesTheShownTemplate()
{
    Page p;
    p.account(nullptr);
    // A refusal template is stored in advance, so switching to it must show the stored subject.
    MailTemplateStore(p.db()).Save(p.game(), mlCancel, QStringLiteral("Leider voll"), QByteArray("{\\rtf1\\ansi Absage.\\par}"));
    p.frame->SetID(p.game());
    p.frame->freEditor->mmoSubject->insertPlainText(QStringLiteral("Sie sind dabei"));
    // Renaming entry 2 leaves its kind unchanged: index 2 still maps to mlCancel and index 0 to
    // mlFree.
    p.frame->cbTextSelect->setItemText(2, QStringLiteral("Cancellation")); // another language
    p.frame->cbTextSelect->setCurrentIndex(2);
    p.frame->cbTextSelectChange(2);
    QCOMPARE(p.frame->GetMailLayout(), mlCancel);
    QCOMPARE(p.frame->freEditor->MailLayout(), mlCancel);
    QCOMPARE(p.frame->freEditor->mmoSubject->toPlainText(), QStringLiteral("Leider voll"));
    // The confirmation subject typed above was stored when the kind changed, though it was never
    // saved by hand.
    const auto confirm = MailTemplateStore(p.db()).Load(p.game(), mlConfirm);
    QVERIFY(confirm);
    QCOMPARE(confirm->Subject, QStringLiteral("Sie sind dabei"));
    p.frame->cbTextSelect->setCurrentIndex(0);
    p.frame->cbTextSelectChange(0);
    QCOMPARE(p.frame->freEditor->MailLayout(), mlFree);
}

// Three accepted mails, the second address refused by the server: one dialog,
// two messages each to its own address, mails 1 and 3 marked; the template
// typed but not saved goes out (it is saved first).
void tst_EditedMailsPage::sendingMarksOnlyAcceptedRepliesAndReportsTheTotal()
{
    QVERIFY2(server.reset({{}, {"zwei@example.org"}, {}}), qPrintable(server.error()));
    Page p;
    p.account(&server);
    p.mail("eins@example.org", "S", "2024-03-09 / 18:00:01");
    p.mail("zwei@example.org", "S", "2024-03-09 / 18:00:02");
    p.mail("drei@example.org", "S", "2024-03-09 / 18:00:03");
    // This mail has already been replied to. Preselection 1 skips it, so three mails are selected,
    // not four.
    p.mail("vier@example.org", "SA", "2024-03-09 / 18:00:04");
    p.frame->SetID(p.game());
    p.frame->freEditor->mmoSubject->insertPlainText(QStringLiteral("Bestätigung Ihrer Anmeldung – 20 €"));
    p.frame->freEditor->Editor->insertPlainText(QStringLiteral("Grüße aus dem Club"));
    p.frame->cbMailSelect->setCurrentIndex(1);
    p.frame->cbMailSelectChange(1);
    QCOMPARE(selectedAddresses(p.frame->vdtMails).size(), 3);

    // Sending runs to the end despite the refusal: the outcome is Done, with 2 of 3 accepted.
    const ReplySender::Summary summary = p.send();
    QCOMPARE(int(summary.outcome), int(ReplySender::SendResult::Done));
    QCOMPARE(summary.accepted, 2);
    QCOMPARE(p.boxes.requests().size(), 1);
    QCOMPARE(p.boxes.requests().first().caption, QStringLiteral("Fehler beim Senden"));
    QCOMPARE(p.boxes.requests().first().text,
             QStringLiteral("Die Mail an den Empfänger zwei@example.org konnte nicht gesendet werden."));
    // The status panel reports accepted against attempted, here 2 of 3.
    QCOMPARE(p.frame->stbPanel[1]->text(), QStringLiteral(" Insgesamt wurden 2 / 3 Mails erfolgreich versendet."));
    QCOMPARE(p.replied(), (QStringList{"eins@example.org=1", "zwei@example.org=0", "drei@example.org=1",
                                       "vier@example.org=1"}));
    // Column 4 is read from the list again after the send. vier stays 1 from before, and zwei
    // stays 0.
    QCOMPARE(column(p.frame->vdtMails, 4), (QStringList{"1", "0", "1", "1"})); // the list was read again
    // Once the send is over, the button reads "Senden" again.
    QCOMPARE(p.frame->bbnSendMail->text(), QStringLiteral("Senden"));

    const QList<QJsonObject> messages = server.events("message");
    QCOMPARE(messages.size(), 2);
    // stored shows that the typed, unsaved confirmation was written to the database before
    // sending. Its html is what the second message part must carry.
    const ReplyTemplate stored = ReplyTemplate::Load(p.db(), p.game(), mlConfirm);
    QVERIFY(stored.stored);
    QStringList to;
    for (const QJsonObject& m : messages) {
        const QJsonObject parsed = m.value("parsed").toObject();
        const QJsonObject h = parsed.value("headers").toObject();
        to << h.value("To-address").toString();
        // The envelope recipient equals the To header, so each message went only to its own
        // address.
        QCOMPARE(m.value("rcpt_tos").toArray().first().toString(), h.value("To-address").toString());
        QCOMPARE(h.value("From-name").toString(), QStringLiteral("Pokerclub Süd"));
        QCOMPARE(h.value("Reply-To-address").toString(), QStringLiteral("leitung@club.test"));
        QCOMPARE(h.value("Subject").toString(), QStringLiteral("Bestätigung Ihrer Anmeldung – 20 €"));
        const QJsonArray parts = parsed.value("parts").toArray();
        // Part 0 is the plain text and part 1 the HTML. Line endings are made the same on both
        // sides before the HTML is compared with the stored template.
        QCOMPARE(parts[0].toObject().value("content").toString().trimmed(), QStringLiteral("Grüße aus dem Club"));
        QCOMPARE(parts[1].toObject().value("content").toString().toUtf8().replace("\r\n", "\n"),
                 QByteArray(stored.html).replace("\r\n", "\n"));
    }
    QCOMPARE(to, (QStringList{"eins@example.org", "drei@example.org"}));
}

void tst_EditedMailsPage::refusedLoginIsToldAndMarksNothing()
{
    Page p;
    p.account(&server);
    // The wrong password replaces the one set by account(), so the server refuses the login.
    p.passwords.Set(QString::fromUtf8(SmtpTestServer::cUser), QStringLiteral("falsch"));
    p.mail("eins@example.org", "S");
    p.frame->SetID(p.game());
    // Calling the handler without moving the combo still selects eins, the only accepted mail.
    p.frame->cbMailSelectChange(1);
    const ReplySender::Summary summary = p.send();
    QCOMPARE(int(summary.outcome), int(ReplySender::SendResult::LoginRefused));
    QCOMPARE(p.boxes.requests().size(), 1);
    QCOMPARE(p.boxes.requests().first().caption, QStringLiteral("Fehler beim Login"));
    QCOMPARE(p.frame->stbPanel[1]->text(), QStringLiteral(" Login fehlgeschlagen!"));
    QCOMPARE(p.replied(), QStringList{"eins@example.org=0"});
    // After the refused login, no message reached the server.
    QVERIFY(server.events("message").isEmpty());
}

void tst_EditedMailsPage::badIdChangesNothing()
{
    Page p;
    p.account(nullptr);
    p.mail("eins@example.org", "S");
    p.frame->SetID(p.game());
    // SetID(0) is refused with a dialog, and the page keeps its earlier game and list.
    p.frame->SetID(0);
    QCOMPARE(p.boxes.texts(), QStringList{"ID darf nicht Null sein!"});
    QCOMPARE(p.frame->Id(), p.game());
    QCOMPARE(p.frame->vdtMails->topLevelItemCount(), 1);
}

QTEST_MAIN(tst_EditedMailsPage)
#include "tst_editedmailspage.moc"
