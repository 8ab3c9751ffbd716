// The decided mails of a game: which rows the page lists, in which order, what
// a preselection picks, how a header click turns the order, marking a reply;
// and the stored reply template as it goes out.
#include "mail/editedmails.h"
#include "mail/replytemplate.h"

#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "support/gamefixture.h"
#include "support/testprogramfolder.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QtTest>

namespace {

// One mail per letter code: S selected, D declined, R rejected, A replied,
// O open (none of the three decisions).
qint64 addMail(Db& db, qint64 game, const QString& email, const QString& flags, const QString& when)
{
    // ID_Mail_Server, Name and Email all get the address, and PreName gets its first letter in
    // upper case. Each decision column is set when its letter is present, so flags "O" leaves all
    // four false. Date_Time keeps the stored "date / time" form.
    return db.insert(QStringLiteral("INSERT INTO Mails (ID_Mail_Server, ID_Game, PreName, Name, Email, Date_Time, "
                                    "Selected, Declined, Rejected, Replied) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {email, game, email.left(1).toUpper(), email, email, when, flags.contains('S'), flags.contains('D'),
                      flags.contains('R'), flags.contains('A')});
}

// The default {-1} keeps every row. Otherwise only the rows whose index is in picks are kept, in
// row order and not in pick order.
QStringList emails(const QList<EditedMails::Row>& rows, const QList<int>& picks = {-1})
{
    QStringList list;
    for (int i = 0; i < rows.size(); ++i) {
        if (picks == QList<int>{-1} || picks.contains(i))
            list << rows[i].email;
    }
    return list;
}

} // namespace

class tst_EditedMails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One database for all: the cases that write come last and touch
    // nothing the others read.
    void initTestCase();
    void cleanupTestCase();
    void listsOnlyDecidedMailsOfTheGame();
    void orderFollowsHeaderClicks_data();
    void orderFollowsHeaderClicks();
    void unknownOrderFallsBackToDate();
    void preselection_data();
    void preselection();
    void dateAndTimeOfARow_data();
    void dateAndTimeOfARow();
    void markRepliedTouchesOneMailOfTheGame();
    void neverSavedTemplateGivesEmptyPage();
    void storedTemplateGivesItsSubjectAndPage();
    void pictureIsInThePageButNotInTheText();

private:
    // The folder owns the database that m_db points into, so m_db is valid only until
    // cleanupTestCase resets the folder.
    std::unique_ptr<TestProgramFolder> m_folder;
    Db* m_db = nullptr;
    qint64 m_game = 0;
    // A second game whose mail must never show up among the first game's rows.
    qint64 m_other = 0;
};

void tst_EditedMails::initTestCase()
{
    m_folder = std::make_unique<TestProgramFolder>();
    m_db = &m_folder->openDatabase()->db();
    m_game = TestGame("Herbst").add(*m_db);
    m_other = TestGame("Winter").add(*m_db);
    // Herbst gets one mail for each decision, two replied ones and one open one; Winter gets a
    // single selected mail.
    addMail(*m_db, m_game, "c-accepted@x.de", "S", "2024-03-09 / 18:05:31");
    addMail(*m_db, m_game, "a-declined@x.de", "D", "2024-03-08 / 09:00:00");
    addMail(*m_db, m_game, "d-rejected@x.de", "R", "2024-03-10 / 10:00:00");
    addMail(*m_db, m_game, "b-acc-replied@x.de", "SA", "2024-03-07 / 07:00:00");
    addMail(*m_db, m_game, "e-decl-replied@x.de", "DA", "2024-03-11 / 11:00:00");
    addMail(*m_db, m_game, "f-open@x.de", "O", "2024-03-01 / 01:00:00");
    addMail(*m_db, m_other, "g-other@x.de", "S", "2024-03-01 / 01:00:00");
}

void tst_EditedMails::cleanupTestCase()
{
    m_folder.reset();
}

void tst_EditedMails::listsOnlyDecidedMailsOfTheGame()
{
    EditedMails mails(*m_db);
    // f-open is left out because it has no decision, and g-other because it belongs to the other
    // game. Rejected counts as a decision. Without an order the rows come by date ascending:
    // 03-07, 03-08, 03-09, 03-10, 03-11.
    QCOMPARE(emails(mails.Load(m_game)), (QStringList{"b-acc-replied@x.de", "a-declined@x.de", "c-accepted@x.de",
                                                      "d-rejected@x.de", "e-decl-replied@x.de"}));
}

void tst_EditedMails::orderFollowsHeaderClicks_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("first"); // first row in the new order
    // Clicking the current column turns its direction around; clicking another column starts it
    // ascending. Columns 0 to 5 map to Date_Time, PreName, Selected, Declined, Replied and
    // Rejected.
    QTest::newRow("date again: descending") << "Date_Time ASC" << 0 << "Date_Time DESC" << "e-decl-replied@x.de";
    QTest::newRow("date from descending: ascending") << "Date_Time DESC" << 0 << "Date_Time ASC" << "b-acc-replied@x.de";
    // PreName holds the upper-cased first letter, so A sorts first.
    QTest::newRow("name after date: ascending") << "Date_Time ASC" << 1 << "PreName ASC" << "a-declined@x.de";
    // Equal values keep the order of arrival.
    QTest::newRow("registered descending") << "Selected ASC" << 2 << "Selected DESC" << "c-accepted@x.de";
    // Declined is false for c, d and b, and c arrived first of these.
    QTest::newRow("declined") << "Date_Time ASC" << 3 << "Declined ASC" << "c-accepted@x.de";
    QTest::newRow("replied descending") << "Replied ASC" << 4 << "Replied DESC" << "b-acc-replied@x.de";
    QTest::newRow("not relevant descending") << "Rejected ASC" << 5 << "Rejected DESC" << "d-rejected@x.de";
    // Column 6 maps to nothing, so NextOrder gives back the current order and PreName DESC puts E
    // first.
    QTest::newRow("unknown column keeps the order") << "PreName DESC" << 6 << "PreName DESC" << "e-decl-replied@x.de";
}

void tst_EditedMails::orderFollowsHeaderClicks()
{
    QFETCH(QString, current);
    QFETCH(int, column);
    QFETCH(QString, next);
    QFETCH(QString, first);
    QCOMPARE(EditedMails::NextOrder(current, column), next);
    EditedMails mails(*m_db);
    QCOMPARE(mails.Load(m_game, next).first().email, first);
}

// The order is never text from outside in the statement.
void tst_EditedMails::unknownOrderFallsBackToDate()
{
    EditedMails mails(*m_db);
    // The injected text gives the same rows as the default date order, and the count of seven
    // mails shows the statement never ran.
    QCOMPARE(emails(mails.Load(m_game, "Email; DROP TABLE Mails")), emails(mails.Load(m_game)));
    QVERIFY(m_db->value("SELECT COUNT(*) FROM Mails").toInt() == 7);
}

void tst_EditedMails::preselection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("picked");
    QTest::newRow("none") << int(EditedMails::Preselection::None) << QStringList();
    // b was accepted but has already been replied to, so only c is picked. Likewise e is left out
    // of the cancellation case.
    QTest::newRow("confirmation: accepted without reply")
        << int(EditedMails::Preselection::Confirm) << QStringList{"c-accepted@x.de"};
    QTest::newRow("cancellation: declined without reply")
        << int(EditedMails::Preselection::Cancel) << QStringList{"a-declined@x.de"};
}

void tst_EditedMails::preselection()
{
    QFETCH(int, mode);
    QFETCH(QStringList, picked);
    EditedMails mails(*m_db);
    const auto rows = mails.Load(m_game);
    // Preselect returns indices into rows, which emails turns back into addresses.
    QCOMPARE(emails(rows, EditedMails::Preselect(rows, EditedMails::Preselection(mode))), picked);
}

void tst_EditedMails::dateAndTimeOfARow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("as stored") << "2024-03-09 / 18:05:31" << "2024-03-09" << "18:05:31";
    // Date and time come from the two sides of the slash with the spaces around it dropped;
    // without a slash both are empty.
    QTest::newRow("no slash") << "2024-03-09 18:05:31" << "" << "";
    QTest::newRow("slash first") << "/ 18:05" << "" << "18:05";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_EditedMails::dateAndTimeOfARow()
{
    QFETCH(QString, stored);
    EditedMails::Row row;
    row.dateTime = stored;
    QTEST(row.Date(), "date");
    QTEST(row.Time(), "time");
}

void tst_EditedMails::markRepliedTouchesOneMailOfTheGame()
{
    EditedMails mails(*m_db);
    const qint64 other = m_db->value("SELECT ID_Mail FROM Mails WHERE ID_Game = ?", {m_other}).toLongLong();
    const qint64 mine = m_db->value("SELECT ID_Mail FROM Mails WHERE Email = 'c-accepted@x.de'").toLongLong();
    // MarkReplied checks the game, so a mail of Winter stays unchanged.
    mails.MarkReplied(m_game, other); // not of this game: nothing
    mails.MarkReplied(m_game, mine);
    // c has now joined the two mails that were already marked replied, and g-other is not among
    // them.
    QCOMPARE(m_db->value("SELECT GROUP_CONCAT(Email) FROM Mails WHERE Replied").toString(),
             QStringLiteral("c-accepted@x.de,b-acc-replied@x.de,e-decl-replied@x.de"));
    // MarkReplied must leave no transaction open.
    QCOMPARE(m_db->transactionDepth(), 0);
}

void tst_EditedMails::neverSavedTemplateGivesEmptyPage()
{
    // No MailTexte row exists for cancellation in this game.
    const ReplyTemplate t = ReplyTemplate::Load(*m_db, m_game, mlCancel);
    QVERIFY(!t.stored);
    QCOMPARE(t.subject, QString());
    QCOMPARE(t.plainText, QString());
    // Even an empty template gives the converter's full page, with an empty title.
    QCOMPARE(t.html.split('\n').size(), 8); // the page of an empty document
    QVERIFY(t.html.contains("<title></title>"));
}

void tst_EditedMails::storedTemplateGivesItsSubjectAndPage()
{
    // This case writes rows, so it runs after the cases that only read. Both games get a
    // confirmation row, and Load must return this game's row, not Winter's.
    m_db->exec("INSERT INTO MailTexte (ID_Game, Mail_Layout, Subject, Body) VALUES (?, ?, ?, ?)",
               {m_game, int(mlConfirm), "Zusage <Herbst>", QByteArray("{\\rtf1\\ansi Sie sind dabei.\\par}")});
    m_db->exec("INSERT INTO MailTexte (ID_Game, Mail_Layout, Subject, Body) VALUES (?, ?, ?, ?)",
               {m_other, int(mlConfirm), "Winter", QByteArray("{\\rtf1\\ansi Falsch.\\par}")});
    const ReplyTemplate t = ReplyTemplate::Load(*m_db, m_game, mlConfirm);
    QVERIFY(t.stored);
    QCOMPARE(t.subject, QStringLiteral("Zusage <Herbst>"));
    QCOMPARE(t.plainText, QStringLiteral("Sie sind dabei."));
    // The subject goes into the title with its angle brackets escaped.
    QVERIFY(t.html.contains("<title>Zusage &lt;Herbst&gt;</title>"));
    // A row with a subject but no body sends the empty page under that subject.
    m_db->exec("INSERT INTO MailTexte (ID_Game, Mail_Layout, Subject) VALUES (?, ?, ?)", {m_game, int(mlFree), "Nur Betreff"});
    const ReplyTemplate free = ReplyTemplate::Load(*m_db, m_game, mlFree);
    // With no body the template is not counted as stored, yet the subject is still returned.
    QVERIFY(!free.stored);
    QCOMPARE(free.subject, QStringLiteral("Nur Betreff"));
    QCOMPARE(free.plainText, QString());
}

void tst_EditedMails::pictureIsInThePageButNotInTheText()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A real 2×2 PNG, written as hex inside a \pict group marked \pngblip.
    const QByteArray rtf = "{\\rtf1\\ansi Logo: {\\pict\\pngblip\\picw2\\pich2 " + png.toHex() + "} Ende\\par}";
    const ReplyTemplate t = ReplyTemplate::FromRtf(QStringLiteral("Bild"), rtf);
    QVERIFY(t.html.contains("<img"));
    // The two spaces are the one before the picture group and the one after it; the picture adds
    // nothing to the text.
    QCOMPARE(t.plainText, QStringLiteral("Logo:  Ende"));
}

QTEST_MAIN(tst_EditedMails)
#include "tst_editedmails.moc"
