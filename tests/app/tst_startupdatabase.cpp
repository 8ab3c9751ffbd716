// What start-up does with the database file it finds: it reads it before it
// writes anything; a damaged file or one of another layout is named, left as
// it is byte for byte and unconnected, so nothing the director does afterwards
// writes into it. An empty file is a first start. A file that takes no writes
// is named once and read.
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "setup/gamesettings/fresettings.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"
#include "support/writefailures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>

namespace {
enum class Damage { None, ZeroBytes, Truncated, RandomPage, MissingTable, MissingColumn, ExtraTableAndColumn, NotADatabase };

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

QStringList databaseFolder()
{
    return QDir(pnDatabase).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs statements on the file as another tool would, and closes it again.
bool alter(const QString& file, const QStringList& statements)
{
    Db tool(QStringLiteral("test-tool"));
    try {
        tool.open(file);
        for (const QString& sql : statements)
            tool.exec(sql);
    } catch (const DbError& e) {
        qWarning("%s", qPrintable(e.text()));
        return false;
    }
    return true;
}

// A file this program made, with a game in it, then damaged as the row says.
bool prepare(TestProgramFolder& folder, Damage damage)
{
    const QString file = pnDatabase + fnDatabase;
    if (damage == Damage::ZeroBytes) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly);
    }
    if (damage == Damage::NotADatabase) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray("Turnierliste Herbst\n").repeated(300)) > 0;
    }
    {
        MsgDialogScript quiet;
        Db& db = folder.openDatabase()->db();
        TestGame("Herbst").add(db);
        folder.closeDatabase();
    }
    switch (damage) {
    case Damage::Truncated: {
        QFile f(file);
        return f.size() > 8 * 4096 && f.resize(f.size() / 2);
    }
    case Damage::RandomPage: {
        // Random bytes over the whole page of the preset blind levels' table.
        qint64 page = 0;
        qint64 pageSize = 0;
        {
            Db tool(QStringLiteral("test-tool"));
            tool.open(file);
            page = tool.value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Blinds'")).toLongLong();
            pageSize = tool.value(QStringLiteral("PRAGMA page_size")).toLongLong();
        }
        QRandomGenerator random(20261213);
        QByteArray bytes(pageSize, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        QFile f(file);
        return page > 1 && f.open(QIODevice::ReadWrite) && f.seek((page - 1) * pageSize) && f.write(bytes) == pageSize;
    }
    case Damage::MissingTable:
        return alter(file, {QStringLiteral("DROP TABLE Seats")});
    case Damage::MissingColumn:
        return alter(file, {QStringLiteral("ALTER TABLE Games DROP COLUMN ReBuyCount")});
    case Damage::ExtraTableAndColumn:
        return alter(file, {QStringLiteral("CREATE TABLE Zukunft (Wert INTEGER)"),
                            QStringLiteral("ALTER TABLE Games ADD COLUMN Neu INTEGER")});
    default:
        return true;
    }
}
}
Q_DECLARE_METATYPE(Damage)

class TestStartUpDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpChecksTheFile_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("message"); // %1: the file; empty: no message
        QTest::addColumn<bool>("exactMessage"); // else the message begins so
        QTest::addColumn<bool>("connected");

        const QString damaged = QStringLiteral("Die Datenbank %1 ist beschädigt: ");
        const QString foreign = QStringLiteral("Die Datenbank %1 passt nicht zu diesem Programm: ");
        QTest::newRow("good file") << Damage::None << QString() << true << true;
        QTest::newRow("zero bytes: a first start") << Damage::ZeroBytes << QString() << true << true;
        QTest::newRow("extra table and column") << Damage::ExtraTableAndColumn << QString() << true << true;
        QTest::newRow("truncated") << Damage::Truncated << damaged << false << false;
        QTest::newRow("random bytes over a table's page") << Damage::RandomPage << damaged << false << false;
        QTest::newRow("not a database") << Damage::NotADatabase << damaged + "file is not a database" << true << false;
        QTest::newRow("missing table") << Damage::MissingTable << foreign + "Tabelle Seats fehlt" << true << false;
        QTest::newRow("missing column") << Damage::MissingColumn << foreign + "Tabelle Games: Spalte ReBuyCount fehlt"
                                        << true << false;
    }
    void startUpChecksTheFile()
    {
        QFETCH(Damage, damage);
        QFETCH(QString, message);
        QFETCH(bool, exactMessage);
        QFETCH(bool, connected);
        TestProgramFolder folder;
        const QString file = pnDatabase + fnDatabase;
        QVERIFY(prepare(folder, damage));
        const QByteArray before = fileHash(file);
        const QStringList filesBefore = databaseFolder();

        MsgDialogScript dialogs;
        TdmBrelvantix* dm = folder.openDatabase();
        QCOMPARE(dm->db().isOpen(), connected);
        if (message.isEmpty()) {
            QCOMPARE(dialogs.texts(), QStringList());
        } else {
            QCOMPARE(dialogs.requests().size(), 1);
            QCOMPARE(dialogs.requests().first().type, mtError);
            const QString text = dialogs.texts().first();
            const QString expected = message.arg(file);
            if (exactMessage) {
                QCOMPARE(text, expected);
            } else {
                QVERIFY2(text.startsWith(expected), qPrintable(text));
                QVERIFY2(text.size() > expected.size(), "the message says what is wrong");
            }
        }

        switch (damage) {
        case Damage::ZeroBytes:
            // The schema and the first-run rows, as on a first start.
            QCOMPARE(dm->db().value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                                   "name NOT LIKE 'sqlite_%'")).toInt(), 18);
            QCOMPARE(dm->db().value(QStringLiteral("SELECT count(*) FROM Blinds")).toInt(), 27);
            QCOMPARE(dm->db().value(QStringLiteral("SELECT count(*) FROM Settings")).toInt(), 1);
            break;
        case Damage::None:
        case Damage::ExtraTableAndColumn:
            QCOMPARE(dm->db().value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(),
                     QStringLiteral("Herbst"));
            break;
        default:
            break;
        }
        folder.closeDatabase();
        if (damage != Damage::ZeroBytes) {
            QCOMPARE(fileHash(file), before);
            QCOMPARE(databaseFolder(), filesBefore);
        }
    }

    // After the start named the file, nothing the director does writes into
    // it: a new game made with "Blanko" and stored with "Sichern" is refused
    // with a message, and the file keeps every byte.
    void nothingWritesIntoARefusedFile_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::newRow("damaged") << Damage::RandomPage;
        QTest::newRow("truncated") << Damage::Truncated;
        QTest::newRow("of another layout") << Damage::MissingColumn;
    }
    void nothingWritesIntoARefusedFile()
    {
        QFETCH(Damage, damage);
        TestProgramFolder folder;
        const QString file = pnDatabase + fnDatabase;
        QVERIFY(prepare(folder, damage));
        const QByteArray before = fileHash(file);

        MsgDialogScript dialogs;
        folder.openDatabase();
        const int atStart = int(dialogs.requests().size());
        int saved = 0;
        {
            TfrmGameSettings window;
            window.FNewGame = true;
            window.SetSingleTable(false);
            window.ShowGame(-1);
            TfreSettings* page = window.SettingsSheet;
            page->bbnGameNewClick();
            page->edtGameName->setText(QStringLiteral("Winter Cup"));
            page->bbnGameSaveClick();
            saved = window.Id();
            frmGameSettings = nullptr;
        }
        folder.closeDatabase();
        QCOMPARE(fileHash(file), before);
        // The start named the file; "Sichern" said that nothing was stored.
        QCOMPARE(atStart, 1);
        QCOMPARE(saved, -1);
        const QString shown = dialogs.texts().mid(atStart).join(QLatin1Char('\n'));
        QVERIFY2(shown.contains(QLatin1String("nicht gespeichert")), qPrintable(shown));
    }

    // A file the program may only read (mode 0444 for a user who is not root)
    // is named once at start and read as before; a change then fails with
    // SQLite's reason, and the file keeps every byte.
    void aReadOnlyFileIsNamedOnceAndRead()
    {
        TestProgramFolder folder;
        const QString file = pnDatabase + fnDatabase;
        QVERIFY(prepare(folder, Damage::None));
        const QByteArray before = fileHash(file);

        MsgDialogScript dialogs;
        {
            ReadOnlyFile readOnly(file);
            QVERIFY(readOnly.isReadOnly());
            Db& db = folder.openDatabase()->db();
            QVERIFY(db.isOpen());
            QCOMPARE(dialogs.texts(),
                     QStringList{QStringLiteral("Die Datenbank %1 ist schreibgeschützt: Änderungen werden nicht "
                                                "gespeichert.").arg(file)});
            QCOMPARE(dialogs.requests().first().type, mtWarning);

            QCOMPARE(db.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Herbst"));
            QString reason;
            try {
                db.exec(QStringLiteral("UPDATE Games SET Name_Tournament = ?"), {QStringLiteral("Winter")});
            } catch (const DbError& e) {
                reason = e.text();
            }
            QCOMPARE(reason, QStringLiteral("attempt to write a readonly database"));
            QCOMPARE(db.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Herbst"));
            QCOMPARE(dialogs.texts().size(), 1);
            folder.closeDatabase();
        }
        QCOMPARE(fileHash(file), before);

        // Writable again: the next start says nothing.
        dialogs.clear();
        QVERIFY(folder.openDatabase()->db().isOpen());
        QCOMPARE(dialogs.texts(), QStringList());
        folder.closeDatabase();
    }
};

QTEST_MAIN(TestStartUpDatabase)
#include "tst_startupdatabase.moc"
