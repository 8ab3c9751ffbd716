// The page of open registration mails as the director uses it: "Laden"
// against a real Dovecot on 127.0.0.1, and every triage action checked in the
// database.
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/mailpassword.h"
#include "core/memorypasswordstore.h"
#include "core/players.h"
#include "mail/fremailsgame.h"
#include "mail/frenewmails.h"
#include "mail/frmeditmail.h"
#include "mail/mailaccount.h"
#include "mail/mailstore.h"
#include "setup/options/settingsrow.h"
#include "support/dovecotserver.h"
#include "support/registrationmail.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/recordinggamepage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Builds a parse result as a registration would give it, with the given server key, names, address
// and date; store() hands it to MailStore, so tests get mail rows without a server.
RegistrationParser::Result registration(const QString& key, const QString& pre, const QString& name,
                                        const QString& email, const QString& when)
{
    RegistrationParser::Result r;
    r.isRegistration = true;
    r.key = key;
    r.preName = pre;
    r.name = name;
    r.email = email;
    r.dateTime = when;
    return r;
}

// Collects column c of each top-level item in list order, so order and contents are checked in one
// comparison.
QStringList listTexts(QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// The game of the tests with Max Muster, Erika Beispiel and Moritz Muster on
// the master list.
struct Page {
    // The fixture supplies the database and game id that every helper of Page uses.
    GameFixture fixture{10, 0, 0};
    MemoryPasswordStore keyring;
    // account() sets the server password through passwords, and the frame reads it back through
    // frame->Passwords.
    MailPassword passwords{&keyring};
    // Gathers the message boxes shown while the page lives; the tests compare its texts() and
    // requests().
    MsgDialogScript boxes;
    // ID_Player of the three players the constructor inserts into PlayersAll.
    int max = 0, erika = 0, moritz = 0;
    std::unique_ptr<TfreNewMails> frame;

    Page()
    {
        Db& db = fixture.db();
        auto add = [&](const char* pre, const char* name) {
            return int(db.insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name, EMail) VALUES (?, ?, ?)"),
                                 {QString::fromUtf8(pre), QString::fromUtf8(name),
                                  QString::fromUtf8(pre).toLower() + QStringLiteral("@example.org")}));
        };
        max = add("Max", "Muster");
        erika = add("Erika", "Beispiel");
        moritz = add("Moritz", "Muster");
        // The frame is built after the players exist and gets its password source before any SetID
        // or "Laden".
        frame = std::make_unique<TfreNewMails>();
        frame->Passwords = &passwords;
    }
    ~Page()
    {
        frame.reset(); // with the picker and the dialog it made
    }
    Db& db() { return fixture.db(); }
    int game() const { return fixture.game(); }
    // Stores a registration for the game, with seconds giving the time, e.g. 1 gives "2024-03-09 /
    // 18:05:01"; the id is then looked up by key, so keys must differ within a test.
    qint64 store(const QString& key, const QString& pre, const QString& name, const QString& email, int second)
    {
        MailStore(db()).Store(game(), registration(key, pre, name, email,
                                                   QStringLiteral("2024-03-09 / 18:05:%1").arg(second, 2, 10, QLatin1Char('0'))));
        return db().value(QStringLiteral("SELECT ID_Mail FROM Mails WHERE ID_Mail_Server = ?"), {key}).toLongLong();
    }
    // Returns the whole Mails row; dereferencing assumes the row exists.
    QSqlRecord mailRow(qint64 id) { return *db().one(QStringLiteral("SELECT * FROM Mails WHERE ID_Mail = ?"), {id}); }
    // Clearing the earlier selection first lets the focus change act on one mail only.
    void focusMail(int row)
    {
        frame->vtMails->clearSelection();
        frame->vtMails->setCurrentItem(frame->vtMails->topLevelItem(row));
    }
    // Makes current each result whose first column equals preName; the loop does not stop, so with
    // two matches the last one wins.
    void focusPlayer(const QString& preName)
    {
        for (int i = 0; i < frame->vtSearchResults->topLevelItemCount(); ++i)
            if (frame->vtSearchResults->topLevelItem(i)->text(0) == preName)
                frame->vtSearchResults->setCurrentItem(frame->vtSearchResults->topLevelItem(i));
    }
    // Points the Settings row at the test server.
    void account(DovecotServer& server, bool pop3, bool deleteImap = false)
    {
        SettingsRow row = SettingsRow::Load(db());
        row.Username = server.user();
        row.POP3 = pop3;
        row.Mail_In_Adress = row.IMAP_Adress = QStringLiteral("127.0.0.1");
        row.Mail_In_Port = server.pop3Port();
        row.IMAP_Port = server.imapPort();
        row.IMAP_Delete_Mails = deleteImap;
        row.Save(db());
        // Saves the server's password for the account user and hands the frame the server's CA
        // file.
        passwords.Set(row.Username, QString::fromUtf8(DovecotServer::cPassword));
        frame->ExtraCaFile = server.caFile();
    }
    // Presses "Laden" and waits for the fetch to end.
    MailFetcher::Summary load()
    {
        // The spy exists before the click, so a finish signalled during the click is still caught;
        // after 30 s without it a default Summary is returned.
        QSignalSpy finished(frame.get(), &TfreNewMails::FetchFinished);
        frame->bbnLoad->click();
        if (!finished.wait(30000))
            return {};
        // The first argument of the first emission carries the Summary.
        return finished.first().first().value<MailFetcher::Summary>();
    }
};
}

class TestNewMails : public QObject {
    Q_OBJECT
    DovecotServer m_server;

private Q_SLOTS:
    // One server for all cases; each case fetches as a new user from an empty inbox.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    // A failed start or new user stops the whole run or the case with the server's error text.
    void init() { QVERIFY2(m_server.newUser(), qPrintable(m_server.error())); }

    void triageListsMatchingPlayers()
    {
        Page p;
        // Erika Muster matches Erika by first name and Max and Moritz by family name, so three
        // candidates are listed.
        const qint64 first = p.store(QStringLiteral("a"), QStringLiteral("Erika"), QStringLiteral("Muster"), QString(), 1);
        // Mail "b" has no names and no address, the case checked at the end.
        p.store(QStringLiteral("b"), QString(), QString(), QString(), 2);
        p.frame->SetID(p.game());
        QCOMPARE(p.frame->vtMails->topLevelItemCount(), 2);
        QVERIFY(p.frame->vtMails->selectedItems().isEmpty()); // nothing preselected at first
        QVERIFY(!p.frame->bbnReject->isEnabled());

        // Row 0 is mail "a", the earlier of the two, and focusing it sets FMailSelectedID and
        // fills the search results.
        p.focusMail(0);
        QCOMPARE(p.frame->FMailSelectedID, QString::number(first));
        QCOMPARE(listTexts(p.frame->vtSearchResults, 0), QStringList({"Erika", "Max", "Moritz"}));
        QVERIFY(!p.frame->bbnSelect->isEnabled()); // nobody is an entrant: nothing focused
        QVERIFY(p.frame->bbnNew->isEnabled());
        QVERIFY(p.frame->bbnReject->isEnabled());

        // A mail with all three fields empty lists nobody.
        p.focusMail(1);
        QCOMPARE(p.frame->vtSearchResults->topLevelItemCount(), 0);
    }

    void entrantIsYellowFocusedAndDone()
    {
        Page p;
        TPlayers players(p.db());
        players.SetID(p.game());
        // Enters Max in the game before his mail is stored, so he is already an entrant when the
        // mail is focused.
        QVERIFY(players.PlayerInsert(p.max, -1, -1).ok());
        // Max Muster matches Max and Moritz; only Max is an entrant, so he alone is focused and
        // painted yellow and the button reads "Erledigen".
        const qint64 first = p.store(QStringLiteral("a"), QStringLiteral("Max"), QStringLiteral("Muster"), QString(), 1);
        const qint64 second = p.store(QStringLiteral("b"), QStringLiteral("Erika"), QString(), QString(), 2);
        p.frame->SetID(p.game());
        p.focusMail(0);
        QTreeWidgetItem* focused = p.frame->vtSearchResults->currentItem();
        QVERIFY(focused);
        QCOMPARE(focused->text(0), QStringLiteral("Max"));
        QCOMPARE(focused->background(0).color(), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(p.frame->vtSearchResults->topLevelItem(1)->background(0).style(), Qt::NoBrush); // Moritz
        QCOMPARE(p.frame->bbnSelect->text(), QStringLiteral("Erledigen"));
        QVERIFY(p.frame->bbnSelect->isEnabled());

        // "Erledigen" sets Rejected on the mail, leaves ID_Player NULL and does not enter Max a
        // second time.
        p.frame->bbnSelect->click();
        QCOMPARE(p.mailRow(first).value("Rejected").toInt(), 1);
        QVERIFY(p.mailRow(first).value("ID_Player").isNull());
        QCOMPARE(players.GetCountPlayers(), 1); // no second entry
        // The next mail is focused with its players.
        QCOMPARE(p.frame->FMailSelectedID, QString::number(second));
        QCOMPARE(listTexts(p.frame->vtSearchResults, 0), QStringList({"Erika"}));
        QCOMPARE(p.frame->bbnSelect->text(), QStringLiteral("Auswahl"));
    }

    void selectEntersThePlayer()
    {
        Page p;
        const qint64 first = p.store(QStringLiteral("a"), QStringLiteral("Erika"), QString(), QString(), 1);
        p.frame->SetID(p.game());
        p.focusMail(0);
        // Erika is not an entrant, so with her focused the button reads "Auswahl".
        p.focusPlayer(QStringLiteral("Erika"));
        QCOMPARE(p.frame->bbnSelect->text(), QStringLiteral("Auswahl"));
        // "Auswahl" links the mail to Erika's ID_Player, sets Selected and enters her in the game,
        // so PlayerFree is false afterwards.
        p.frame->bbnSelect->click();
        QCOMPARE(p.mailRow(first).value("Selected").toInt(), 1);
        QCOMPARE(p.mailRow(first).value("ID_Player").toInt(), p.erika);
        TPlayers players(p.db());
        players.SetID(p.game());
        QVERIFY(!players.PlayerFree(p.erika));
        // It was the last mail: the list is empty and nothing is focused.
        QCOMPARE(p.frame->vtMails->topLevelItemCount(), 0);
        QVERIFY(p.frame->FMailSelectedID.isEmpty());
    }

    void setAsideMovesAndSorts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("flag");
        // Each row names the button to press and the Mails column it must change.
        QTest::newRow("Irrelevant") << "reject" << "Rejected";
        QTest::newRow("Voll") << "decline" << "Declined";
        QTest::newRow("Turnier") << "move" << "ID_Game";
    }
    void setAsideMovesAndSorts()
    {
        QFETCH(QString, action);
        QFETCH(QString, flag);
        Page p;
        QList<qint64> ids;
        const char* names[] = {"Anna", "Bert", "Carl", "Dora"};
        for (int i = 0; i < 4; ++i)
            ids << p.store(QString::number(i), QString::fromUtf8(names[i]), QString(), QString(), 4 - i);
        p.frame->SetID(p.game());
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({"Dora", "Carl", "Bert", "Anna"})); // by date
        // sectionClicked is emitted directly; each click on the name column flips its order,
        // ascending first.
        p.frame->vtMails->header()->sectionClicked(1);
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({"Anna", "Bert", "Carl", "Dora"}));
        p.frame->vtMails->header()->sectionClicked(1);
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({"Dora", "Carl", "Bert", "Anna"}));
        p.frame->vtMails->header()->sectionClicked(1);
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({"Anna", "Bert", "Carl", "Dora"}));

        // Bert is focused (Carl follows), then Anna and Bert are selected together.
        p.focusMail(1);
        // FNextMail holds the id of the mail after the focused one in the current order, here
        // Carl's.
        QCOMPARE(p.frame->FNextMail, QString::number(ids[2]));
        // Adding Anna makes two mails selected; the search list is then emptied and "Neu" is
        // disabled.
        p.frame->vtMails->topLevelItem(0)->setSelected(true);
        QCOMPARE(p.frame->vtSearchResults->topLevelItemCount(), 0); // two mails: no search
        QVERIFY(!p.frame->bbnNew->isEnabled());

        const int other = p.game() + 1;
        int asked = 0;
        // Stands in for the game picker and gets the current game; it returns -1 on the first call
        // and the other game on later calls from this game.
        p.frame->ChooseGame = [&](int game) {
            ++asked;
            return asked == 1 ? -1 : (game == p.game() ? other : -1); // cancelled first
        };
        QPushButton* button = action == "reject" ? p.frame->bbnReject
                              : action == "decline" ? p.frame->bbnDecline
                                                    : p.frame->bbnMove;
        // Only moving asks the picker, so only it has the cancelled round; Anna and Bert are then
        // selected again before the real move.
        if (action == "move") {
            button->click(); // the picker is cancelled: nothing changes
            QCOMPARE(p.frame->vtMails->topLevelItemCount(), 4);
            p.frame->vtMails->topLevelItem(0)->setSelected(true);
            p.frame->vtMails->topLevelItem(1)->setSelected(true);
        }
        button->click();
        // Moving writes the chosen game into ID_Game; rejecting and declining set their flag to 1,
        // while Carl and Dora keep 0 or the current game.
        const QVariant expected = action == "move" ? QVariant(other) : QVariant(1);
        for (int i : {0, 1})
            QCOMPARE(p.mailRow(ids[i]).value(flag), expected);
        for (int i : {2, 3})
            QCOMPARE(p.mailRow(ids[i]).value(flag), action == "move" ? QVariant(p.game()) : QVariant(0));
        // The handled mails leave the list and focus goes to Carl, the mail FNextMail named.
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({"Carl", "Dora"}));
        QCOMPARE(p.frame->FMailSelectedID, QString::number(ids[2])); // Carl followed Bert
    }

    void newPlayerFromTheDialog()
    {
        Page p;
        p.store(QStringLiteral("a"), QStringLiteral("Seán"), QStringLiteral("OBrien"), QStringLiteral("s@example.org"), 1);
        p.frame->SetID(p.game());
        p.focusMail(0);
        QCOMPARE(p.frame->vtSearchResults->topLevelItemCount(), 0);
        bool shown = false;
        // Takes the place of running the dialog: it gets the dialog, drives it and returns whether
        // it was accepted.
        p.frame->RunEditMail = [&](TfrmEditMail& dialog) {
            shown = true;
            dialog.FormShow();
            // QVERIFY and QCOMPARE return from their function on failure, so they sit in a lambda
            // returning void that is called at once, and the outer lambda can still return a bool.
            [&] {
                QVERIFY(dialog.NewPlayer());
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Neuen Spieler aus Mail erstellen"));
                // Column 2 of grid row 1 shows the mail's family name, and the player's value 1
                // starts with it.
                QCOMPARE(dialog.sgMailData->item(1, 2)->text(), QStringLiteral("OBrien"));
                QCOMPARE(dialog.PlayerValue(1), QStringLiteral("OBrien"));
                // Edit row 2, copy the mail's family name back, then type the real one.
                dialog.SetPlayerValue(0, QStringLiteral("x"));
                dialog.SetPlayerValue(1, QStringLiteral("y"));
                dialog.sgMailData->setCurrentCell(2, 2);
                // Reset acts on the current cell only: value 1 returns to the mail's "OBrien"
                // while value 0 keeps "x".
                dialog.bbnReset->click();
                QCOMPARE(dialog.PlayerValue(1), QStringLiteral("OBrien"));
                QCOMPARE(dialog.PlayerValue(0), QStringLiteral("x"));
                dialog.SetPlayerValue(0, QStringLiteral("Seán"));
                // The quote in the name checks that it is stored exactly as typed.
                dialog.SetPlayerValue(1, QStringLiteral("O\"Brien"));
                dialog.bbnSave->click();
            }();
            return dialog.result() == QDialog::Accepted;
        };
        p.frame->bbnNew->click();
        QVERIFY(shown);
        // Finds the new player by the typed name; his address came from the mail.
        const auto row = p.db().one(QStringLiteral("SELECT ID_Player, EMail FROM PlayersAll WHERE Name = ?"),
                                    {QStringLiteral("O\"Brien")});
        QVERIFY(row);
        QCOMPARE(row->value(1).toString(), QStringLiteral("s@example.org"));
        // The dialog reached through frmEditMail keeps the new player's ID_Player after it closed.
        QCOMPARE(frmEditMail->ID_Player, row->value(0).toInt());
        // He is listed (his address still contains the mail's) and focused, not yet entered.
        QCOMPARE(p.frame->FPlayerSelectedID, row->value(0).toInt());
        QCOMPARE(p.frame->vtSearchResults->currentItem()->text(1), QStringLiteral("O\"Brien"));
        QCOMPARE(p.frame->bbnSelect->text(), QStringLiteral("Auswahl"));
        // An empty PlayersGame confirms that creating the player did not enter him.
        QCOMPARE(p.db().value(QStringLiteral("SELECT COUNT(*) FROM PlayersGame")).toInt(), 0);
    }

    void editExistingPlayer()
    {
        Page p;
        // The mail carries a new address for Erika, who is focused so "Bearbeiten" edits her.
        p.store(QStringLiteral("a"), QStringLiteral("Erika"), QStringLiteral("Beispiel"), QStringLiteral("neu@example.org"), 1);
        p.frame->SetID(p.game());
        p.focusMail(0);
        p.focusPlayer(QStringLiteral("Erika"));
        p.frame->RunEditMail = [&](TfrmEditMail& dialog) {
            dialog.FormShow();
            [&] {
                QVERIFY(!dialog.NewPlayer());
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Bestehenden Spieler aus Mail anpassen"));
                QCOMPARE(dialog.PlayerValue(2), QStringLiteral("erika@example.org"));
                // Reset on cell (2, 3) copies the mail's address into Erika's address field, and
                // Save writes it to PlayersAll.
                dialog.sgMailData->setCurrentCell(2, 3);
                dialog.bbnReset->click();
            }();
            dialog.bbnSave->click();
            return dialog.result() == QDialog::Accepted;
        };
        p.frame->bbnEdit->click();
        QCOMPARE(p.db().value(QStringLiteral("SELECT EMail FROM PlayersAll WHERE ID_Player = ?"), {p.erika}).toString(),
                 QStringLiteral("neu@example.org"));

        // A player without a row leaves nothing of another in row 2; Cancel saves nothing.
        frmEditMail->SetNewPlayer(false);
        frmEditMail->ID_Player = 9999;
        frmEditMail->FormShow();
        QCOMPARE(frmEditMail->PlayerValue(0), QString());
        QCOMPARE(frmEditMail->PlayerValue(2), QString());
        // Cancel closes with Rejected and saves nothing.
        frmEditMail->bbnCancel->click();
        QCOMPARE(frmEditMail->result(), int(QDialog::Rejected));
    }

    // A registration written in HTML: what the player wrote as a named
    // reference is stored, listed and so answered as the character it stands
    // for; a plain-text mail and an unknown name keep what was written.
    void namedReferencesReachTheList_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("preName"); // as the mail writes them
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("listedPreName");
        QTest::addColumn<QString>("listedName");
        // Every row but the last sends HTML; the last sends the same text as plain text.
        const QByteArray html("text/html; charset=utf-8");
        QTest::newRow("Latin-1 names") << html << QByteArray("J&uuml;rgen") << QByteArray("M&uuml;ller") << "Jürgen"
                                       << "Müller";
        QTest::newRow("old names without ;") << html << QByteArray("J&uumlrgen") << QByteArray("Stra&szligmann")
                                             << "Jürgen" << "Straßmann";
        QTest::newRow("beyond Latin-1") << html << QByteArray("&Scaron;t&#283;p&aacute;n") << QByteArray("Dvo&rcaron;&aacute;k")
                                        << "Štěpán" << "Dvořák";
        QTest::newRow("beyond Latin-1 without ;") << html << QByteArray("&Scaron tefan") << QByteArray("&Lstrok ukasz")
                                                  << "&Scaron tefan" << "&Lstrok ukasz";
        QTest::newRow("unknown name") << html << QByteArray("J&uuuml;rgen") << QByteArray("M&ueml;ller")
                                      << "J&uuuml;rgen" << "M&ueml;ller";
        QTest::newRow("plain text keeps it") << QByteArray("text/plain; charset=utf-8") << QByteArray("J&uuml;rgen")
                                             << QByteArray("M&uuml;ller") << "J&uuml;rgen" << "M&uuml;ller";
    }
    void namedReferencesReachTheList()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, preName);
        QFETCH(QByteArray, name);
        Page p;
        // The body has HTML paragraphs or CRLF lines so that it matches the declared content type.
        const QByteArray body = contentType.startsWith("text/html")
                                    ? "<p>Vorname: " + preName + "</p><p>Nachname: " + name + "</p>"
                                    : "Vorname: " + preName + "\r\nNachname: " + name + "\r\n";
        // The Message-ID becomes ID_Mail_Server, by which the stored row is found below.
        const QByteArray raw = "From: j@example.org\r\nTo: anmeldung@test\r\nSubject: Turnier-Anmeldung\r\n"
                               "Date: Sat, 09 Mar 2024 18:05:31 +0100\r\nMessage-ID: <n@example.org>\r\n"
                               "Content-Type: " + contentType + "\r\n\r\n" + body;
        // As a fetch does it: the page's keys, the parser, the store.
        const RegistrationParser parser(MailAccount::Load(p.db()).keys);
        MailStore store(p.db());
        // StoreInto gives a callable that stores a parse result for the game and reports an
        // answer; every row must be stored.
        QCOMPARE(int(MailFetcher::StoreInto(store, p.game())(parser.Parse(raw, QDateTime::currentDateTime())).answer),
                 int(MailFetcher::Answer::Stored));
        QFETCH(QString, listedPreName);
        QFETCH(QString, listedName);
        const auto row = p.db().one(QStringLiteral("SELECT PreName, Name FROM Mails WHERE ID_Mail_Server = ?"),
                                  {QStringLiteral("n@example.org")});
        QVERIFY(row);
        // The table already holds the converted names, so the list shows the same text as the row.
        QCOMPARE(row->value("PreName").toString(), listedPreName);
        QCOMPARE(row->value("Name").toString(), listedName);
        p.frame->SetID(p.game());
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({listedPreName}));
        QCOMPARE(listTexts(p.frame->vtMails, 2), QStringList({listedName}));
    }

    void incompleteAccountOnlyDisablesLoad()
    {
        Page p;
        SettingsRow row = SettingsRow::Load(p.db());
        // Clearing the incoming port while POP3 is chosen leaves the account incomplete.
        row.Mail_In_Port.reset();
        row.POP3 = true;
        row.Save(p.db());
        p.store(QStringLiteral("a"), QStringLiteral("Erika"), QString(), QString(), 1);
        p.frame->SetID(p.game());
        // Only "Laden" is disabled: the stored mail is still listed, and the IMAP delete box is
        // hidden because POP3 is chosen.
        QVERIFY(!p.frame->bbnLoad->isEnabled());
        QCOMPARE(p.frame->vtMails->topLevelItemCount(), 1);
        QVERIFY(p.frame->chkDeleteIMAP->isHidden()); // POP3

        // Game id 0 is refused with a message box, and the page keeps the game it had.
        p.frame->SetID(0);
        QCOMPARE(p.boxes.texts(), QStringList({"ID darf nicht Null sein!"}));
        QCOMPARE(p.frame->Id(), p.game());
    }

    void loadFetchesAndShowsTheEnd()
    {
        DovecotServer& server = m_server;
        Page p;
        for (int i = 0; i < 5; ++i)
            server.deliver(RegistrationMail(i, i == 1 || i == 3));
        p.account(server, true);
        p.frame->SetID(p.game());
        QVERIFY(p.frame->bbnLoad->isEnabled());
        QCOMPARE(p.frame->bbnLoad->text(), QStringLiteral("Laden"));

        QSignalSpy finished(p.frame.get(), &TfreNewMails::FetchFinished);
        p.frame->bbnLoad->click();
        // While the fetch runs the same button reads "Abbrechen" and stops it.
        QCOMPARE(p.frame->bbnLoad->text(), QStringLiteral("Abbrechen"));
        QVERIFY(finished.wait(30000));
        QCOMPARE(p.frame->bbnLoad->text(), QStringLiteral("Laden"));
        // Five mails were looked at, but only two became entries.
        QCOMPARE(p.frame->stbPanel0->text(), QStringLiteral(" 5 / 5"));
        QCOMPARE(p.frame->stbPanel1->text(), QStringLiteral(" Insgesamt wurden 2 neue Turnieranmeldungen geladen."));
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({"Spieler1", "Spieler3"}));
        QCOMPARE(server.mails().size(), 3);
        QVERIFY(p.boxes.texts().isEmpty());
    }

    // The mails a fetch leaves on the server are listed by sender and
    // subject (decoded), one a line.
    void skippedMailsAreListedBySenderAndSubject()
    {
        DovecotServer& server = m_server;
        Page p;
        // Both encoded headers and a body 10 bytes over cMaxMailBytes make this mail too large to
        // load, so it stays and is named in the box.
        server.deliver("From: =?ISO-8859-1?Q?J=FCrgen_M=FCller?= <j@example.org>\r\n"
                       "Subject: =?UTF-8?Q?Anmeldung_f=C3=BCr_J=C3=BCrgen?=\r\n\r\n"
                       + QByteArray(RegistrationParser::cMaxMailBytes + 10, 'a'));
        server.deliver(RegistrationMail(1, true));
        // This too-large mail has no Subject header, which the box reports as "ohne Betreff".
        server.deliver("From: p@example.org\r\n\r\n" + QByteArray(RegistrationParser::cMaxMailBytes + 10, 'b'));
        // This fetch uses IMAP.
        p.account(server, false);
        p.frame->SetID(p.game());
        const auto summary = p.load();
        QCOMPARE(int(summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(p.boxes.texts(),
                 QStringList({"Diese Mails wurden nicht geladen und bleiben auf dem Server:\r\n"
                              "Von Jürgen Müller <j@example.org>, Betreff \"Anmeldung für Jürgen\": Mail ist größer als 10 MiB\r\n"
                              "Von p@example.org, ohne Betreff: Mail ist größer als 10 MiB"}));
        QCOMPARE(listTexts(p.frame->vtMails, 1), QStringList({"Spieler1"}));
    }

    void loginRefusedShowsTheDialog()
    {
        DovecotServer& server = m_server;
        Page p;
        server.deliver(RegistrationMail(1, true));
        // Deleting IMAP mails is turned on so that the box is shown and checked; the wrong
        // password then makes the login fail.
        p.account(server, false, true);
        p.passwords.Set(server.user(), QStringLiteral("falsch"));
        p.frame->SetID(p.game());
        QVERIFY(!p.frame->chkDeleteIMAP->isHidden());
        QVERIFY(p.frame->chkDeleteIMAP->isChecked());
        const auto summary = p.load();
        QCOMPARE(int(summary.outcome), int(MailFetcher::FetchResult::LoginRefused));
        QCOMPARE(p.frame->stbPanel1->text(), QStringLiteral(" Login fehlgeschlagen!"));
        QCOMPARE(p.boxes.requests().size(), 1);
        QCOMPARE(p.boxes.requests().first().caption, QStringLiteral("Fehler beim Login"));
        QCOMPARE(p.boxes.requests().first().text, QStringLiteral("Bitte Benutzernamen und Passwort in den Einstellungen prüfen!"));
        // A refused login removes no mail from the server.
        QCOMPARE(server.mails().size(), 1);
    }

    void failedCommitIsShownAndLosesNothing()
    {
        DovecotServer& server = m_server;
        Page p;
        for (int i = 0; i < 3; ++i)
            server.deliver(RegistrationMail(i, true));
        p.account(server, true);
        p.frame->SetID(p.game());
        int inserts = 0;
        // The hook fails only the second INSERT INTO Mails, after the first mail was stored.
        p.db().beforeExec = [&](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO Mails")) && ++inserts == 2)
                throw DbError(QStringLiteral("database is locked"));
        };
        const auto failed = p.load();
        p.db().beforeExec = nullptr;
        QCOMPARE(int(failed.outcome), int(MailFetcher::FetchResult::StoreFailed));
        QCOMPARE(p.boxes.texts(),
                 QStringList({"Die Turnieranmeldung konnte nicht gespeichert werden; sie und die übrigen Mails bleiben "
                              "auf dem Server: database is locked"}));
        // The status line still counts the one mail stored before the failure.
        QCOMPARE(p.frame->stbPanel1->text(), QStringLiteral(" Es wurde eine neue Turnieranmeldung geladen."));
        QCOMPARE(p.frame->vtMails->topLevelItemCount(), 1);
        QCOMPARE(p.frame->bbnLoad->text(), QStringLiteral("Laden"));
        QCOMPARE(server.mails().size(), 2); // the stored one went; the failed one and the rest stay

        // Without the hook the next fetch stores the two mails left, three in all, and empties the
        // inbox.
        const auto rest = p.load();
        QCOMPARE(int(rest.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(p.frame->vtMails->topLevelItemCount(), 3);
        QCOMPARE(server.mails().size(), 0);
    }

    // Pressing "Abbrechen", leaving the sub-page and hiding the window each
    // stop a fetch; the next fetch brings the rest, each registration once.
    void cancelLosesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Abbrechen") << "button";
        QTest::newRow("page left") << "exit";
        QTest::newRow("window hidden") << "hide";
    }
    void cancelLosesNothing()
    {
        QFETCH(QString, how);
        DovecotServer& server = m_server;
        Page p;
        for (int i = 0; i < 6; ++i)
            server.deliver(RegistrationMail(i, true));
        p.account(server, false, true);
        // Made with new and deleted at the end of the case, after the second fetch.
        auto* page = new TfreMailsGame;
        // The page owns its own "Offen" frame; the test drives that one.
        TfreNewMails* frame = page->NewMailsSheet;
        frame->Passwords = &p.passwords;
        frame->ExtraCaFile = server.caFile();
        page->show();
        page->SetID(p.game());
        int inserts = 0;
        // The hook fires at the second INSERT INTO Mails but does not throw, so that insert still
        // runs and the fetch is stopped from inside its store step.
        p.db().beforeExec = [&](const QString& sql) {
            if (!sql.startsWith(QLatin1String("INSERT INTO Mails")) || ++inserts != 2)
                return;
            if (how == "button")
                frame->bbnLoad->click();
            else if (how == "exit")
                page->ExitSheet();
            else
                page->hide();
        };
        QSignalSpy finished(frame, &TfreNewMails::FetchFinished);
        frame->bbnLoad->click();
        QVERIFY(finished.wait(30000));
        p.db().beforeExec = nullptr;
        QCOMPARE(int(finished.first().first().value<MailFetcher::Summary>().outcome),
                 int(MailFetcher::FetchResult::Cancelled));
        QCOMPARE(frame->stbPanel1->text(), QStringLiteral(" Laden abgebrochen"));
        QCOMPARE(frame->bbnLoad->text(), QStringLiteral("Laden"));
        const int first = p.db().value(QStringLiteral("SELECT COUNT(*) FROM Mails")).toInt();
        // The cancelled fetch stored at least the two mails up to the hook but not all six.
        QVERIFY(first >= 2 && first < 6);

        QSignalSpy again(frame, &TfreNewMails::FetchFinished);
        frame->bbnLoad->click();
        QVERIFY(again.wait(30000));
        // Equal distinct and total counts show that no registration was stored twice across the
        // two fetches.
        QCOMPARE(p.db().value(QStringLiteral("SELECT COUNT(DISTINCT ID_Mail_Server) FROM Mails")).toInt(), 6);
        QCOMPARE(p.db().value(QStringLiteral("SELECT COUNT(*) FROM Mails")).toInt(), 6);
        QCOMPARE(server.mails().size(), 0);
        delete page;
    }

    void mailsPageHandsTheGameToItsSubPages()
    {
        Page p;
        p.store(QStringLiteral("a"), QStringLiteral("Erika"), QString(), QString(), 1);
        TfreMailsGame page;
        // The page starts with only the "Offen" tab.
        QCOMPARE(page.pclMails->count(), 1);
        QCOMPARE(page.pclMails->tabText(0), QStringLiteral("Offen"));
        // A page that records stands as the handled mails' page here.
        auto* handled = new RecordingGamePage(QStringLiteral("Bearbeitet"));
        // References into the recording page's counters are kept so they can be read after each
        // call.
        const QList<int>& loaded = handled->loads;
        const int& saved = handled->saves;
        page.AddEditedPage(handled);
        QCOMPARE(page.pclMails->count(), 2);
        QCOMPARE(page.pclMails->tabText(1), QStringLiteral("Bearbeitet"));
        QCOMPARE(page.tbsOld, handled);
        // SetID fills the open list and loads the handled page once with the game.
        page.SetID(p.game());
        QCOMPARE(page.NewMailsSheet->vtMails->topLevelItemCount(), 1);
        QCOMPARE(loaded, QList<int>({p.game()}));
        page.pclMails->setCurrentIndex(1); // entering loads it again
        QCOMPARE(loaded, QList<int>({p.game(), p.game()}));
        page.pclMails->setCurrentIndex(0); // leaving saves it
        QCOMPARE(saved, 1);
        // ExitSheet saves the handled page again even though "Offen" is in front, and reports
        // success.
        QVERIFY(page.ExitSheet());
        QCOMPARE(saved, 2);
    }

    void subPageThatCannotSaveStaysInFront()
    {
        Page p;
        TfreMailsGame page;
        auto* handled = new RecordingGamePage(QStringLiteral("Bearbeitet"));
        page.AddEditedPage(handled);
        page.SetID(p.game());
        page.pclMails->setCurrentIndex(1);
        // From here the handled page's save fails, so switching away is refused and its tab stays
        // in front.
        handled->saveWorks = false;
        page.pclMails->setCurrentIndex(0);
        QCOMPARE(handled->saves, 1);
        QCOMPARE(page.pclMails->currentIndex(), 1);
        // The mails page as a whole cannot be left either.
        QVERIFY(!page.ExitSheet());
        QCOMPARE(handled->saves, 2);
        handled->saveWorks = true;
        page.pclMails->setCurrentIndex(0);
        // Once saving works the switch goes through on the third save.
        QCOMPARE(handled->saves, 3);
        QCOMPARE(page.pclMails->currentIndex(), 0);
    }
};

QTEST_MAIN(TestNewMails)
#include "tst_newmails.moc"
