// Reply templates in table MailTexte: one row per game and kind, created by
// the first save, updated by later ones; a failed save changes nothing.
#include "core/dmbrelvantix.h"
#include "mail/mailtemplatestore.h"
#include "support/testprogramfolder.h"

#include <QtTest>

namespace {

// Counts every row in MailTexte whatever its game or kind, so the tests can compare it with 0, 1
// or 3 to show that saves neither add duplicate rows nor lose rows.
int rowCount(Db& db) { return db.value(QStringLiteral("SELECT COUNT(*) FROM MailTexte")).toInt(); }

} // namespace

class TestMailTemplateStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void noRowGivesNothing();
    void firstSaveCreatesOneRowLaterSavesUpdateIt();
    void gamesAndKindsAreKeptApart();
    void failedSaveLeavesTheTableAsBefore_data();
    void failedSaveLeavesTheTableAsBefore();
    void nullColumnsAreTold();

private:
    // m_folder owns the test folder and its database for the whole run, and m_db only borrows the
    // Db inside it; cleanupTestCase therefore clears m_db before it resets the folder.
    std::unique_ptr<TestProgramFolder> m_folder;
    Db* m_db = nullptr;
};

void TestMailTemplateStore::initTestCase()
{
    m_folder = std::make_unique<TestProgramFolder>();
    // The pointer stays valid only while m_folder lives; every case reaches the database through
    // it.
    m_db = &m_folder->openDatabase()->db();
}

void TestMailTemplateStore::cleanupTestCase()
{
    m_db = nullptr;
    m_folder.reset();
}

// Every case starts without templates.
void TestMailTemplateStore::init()
{
    // Removes any failure hook left over from a failing-save case, so the DELETE and the
    // statements of the next case run unhindered.
    m_db->beforeExec = nullptr;
    m_db->exec(QStringLiteral("DELETE FROM MailTexte"));
}

void TestMailTemplateStore::noRowGivesNothing()
{
    // Load gives an empty optional when no row matches game 7 and mlConfirm, and the zero count
    // shows that loading does not create a row.
    QVERIFY(!MailTemplateStore(*m_db).Load(7, mlConfirm).has_value());
    QCOMPARE(rowCount(*m_db), 0);
}

void TestMailTemplateStore::firstSaveCreatesOneRowLaterSavesUpdateIt()
{
    MailTemplateStore store(*m_db);
    // The first save for the pair (7, mlCancel) creates the row; the second save with the same
    // pair must update it, so the count stays 1 and Load returns "Absage" and the second body.
    store.Save(7, mlCancel, QStringLiteral("Absage – 20 €"), "{\\rtf1 eins}");
    QCOMPARE(rowCount(*m_db), 1);
    store.Save(7, mlCancel, QStringLiteral("Absage"), "{\\rtf1 zwei}");
    QCOMPARE(rowCount(*m_db), 1);
    // Reads the row straight from the table to check that the key columns hold the game number and
    // the integer value of the kind.
    const auto row = m_db->one(QStringLiteral("SELECT ID_Game, Mail_Layout, Subject, Body FROM MailTexte"));
    QCOMPARE(row->value(0).toInt(), 7);
    QCOMPARE(row->value(1).toInt(), int(mlCancel));
    const auto t = store.Load(7, mlCancel);
    QVERIFY(t.has_value());
    QCOMPARE(t->Subject, QStringLiteral("Absage"));
    QCOMPARE(t->Body, QByteArray("{\\rtf1 zwei}"));
    QVERIFY(!t->SubjectNull && !t->BodyNull);
}

void TestMailTemplateStore::gamesAndKindsAreKeptApart()
{
    MailTemplateStore store(*m_db);
    // Three distinct (game, kind) pairs, same game with another kind and same kind with another
    // game, give three rows; the unused pair (8, mlCancel) then loads nothing.
    store.Save(7, mlConfirm, QStringLiteral("7 confirm"), "a");
    store.Save(7, mlFree, QStringLiteral("7 free"), "b");
    store.Save(8, mlConfirm, QStringLiteral("8 confirm"), "c");
    QCOMPARE(rowCount(*m_db), 3);
    QCOMPARE(store.Load(7, mlConfirm)->Subject, QStringLiteral("7 confirm"));
    QCOMPARE(store.Load(7, mlFree)->Body, QByteArray("b"));
    QCOMPARE(store.Load(8, mlConfirm)->Subject, QStringLiteral("8 confirm"));
    QVERIFY(!store.Load(8, mlCancel).has_value());
}

void TestMailTemplateStore::failedSaveLeavesTheTableAsBefore_data()
{
    // Each row names the start of the SQL text to make fail, and says whether a row for (7,
    // mlConfirm) exists before the failing save.
    QTest::addColumn<QString>("failingStatement");
    QTest::addColumn<bool>("rowExisted");
    QTest::newRow("look-up fails") << "SELECT ID_MailText" << false;
    QTest::newRow("insert fails") << "INSERT INTO MailTexte" << false;
    QTest::newRow("update of a new row fails") << "UPDATE MailTexte" << false;
    // The UPDATE failure is run twice, once right after the same save inserted the row and once on
    // a row that was already there.
    QTest::newRow("update of an old row fails") << "UPDATE MailTexte" << true;
}

void TestMailTemplateStore::failedSaveLeavesTheTableAsBefore()
{
    QFETCH(QString, failingStatement);
    QFETCH(bool, rowExisted);
    MailTemplateStore store(*m_db);
    if (rowExisted)
        store.Save(7, mlConfirm, QStringLiteral("alt"), "alt");
    // The hook runs before each statement; throwing DbError for the statement that starts with the
    // chosen text makes Save fail at exactly that step.
    m_db->beforeExec = [&](const QString& sql) {
        if (sql.startsWith(failingStatement))
            throw DbError(QStringLiteral("disk I/O error"));
    };
    // Save must pass the DbError on to its caller.
    QVERIFY_THROWS_EXCEPTION(DbError, store.Save(7, mlConfirm, QStringLiteral("neu"), "neu"));
    m_db->beforeExec = nullptr;
    // A depth of 0 shows Save left no transaction open; the row count and the "alt" subject then
    // show its partial changes were undone, including the insert in "update of a new row fails".
    QCOMPARE(m_db->transactionDepth(), 0);
    QCOMPARE(rowCount(*m_db), rowExisted ? 1 : 0);
    if (rowExisted)
        QCOMPARE(store.Load(7, mlConfirm)->Subject, QStringLiteral("alt"));
}

void TestMailTemplateStore::nullColumnsAreTold()
{
    // Writes only the key columns, so Subject and Body are NULL; that Load(7, mlConfirm) finds
    // this row shows mlConfirm is stored as 0.
    m_db->exec(QStringLiteral("INSERT INTO MailTexte (ID_Game, Mail_Layout) VALUES (7, 0)"));
    const auto t = MailTemplateStore(*m_db).Load(7, mlConfirm);
    QVERIFY(t.has_value());
    // Load reports NULL columns through these flags.
    QVERIFY(t->SubjectNull);
    QVERIFY(t->BodyNull);
}

QTEST_MAIN(TestMailTemplateStore)
#include "tst_mailtemplatestore.moc"
