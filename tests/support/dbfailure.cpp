/*
 * Puts a SQLite database into one failure state for as long as a DbFailure lives, and undoes it on
 * destruction. Most kinds set up and undo the failure through a second connection of the object's
 * own, named uniquely by a counter. ReadOnly and the foreign-key switch of CommitFails go through
 * the Db itself. release reverses what the constructor did for the same kind and table, and
 * closeOther then removes the second connection.
 */
#include "dbfailure.h"

#include "core/db.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// The array is indexed by Kind from None to PageDamaged, so name and fromName depend on its order
// matching the enum.
const char* const kNames[] = {"none", "locked", "read-only", "trigger raises", "commit fails", "table missing",
                              "table damaged", "page damaged"};
int g_serial = 0;

QStringList triggerNames(const QString& table)
{
    return {QStringLiteral("bx_fail_%1_ins").arg(table), QStringLiteral("bx_fail_%1_upd").arg(table),
            QStringLiteral("bx_fail_%1_del").arg(table)};
}
}

QString DbFailure::name(Kind kind)
{
    return QString::fromLatin1(kNames[kind]);
}

DbFailure::Kind DbFailure::fromName(const QString& name)
{
    // An unknown name stops the test with qFatal, so the return below is not reached.
    for (int k = None; k <= PageDamaged; ++k)
        if (name == QLatin1String(kNames[k]))
            return Kind(k);
    qFatal("unknown database failure %s", qPrintable(name));
    return None;
}

DbFailure::DbFailure(Db& db, Kind kind, const QString& table) : m_db(db), m_kind(kind), m_table(table)
{
    // None opens no second connection and leaves m_armed false, so release and closeOther do
    // nothing.
    if (kind == None)
        return;
    m_connection = QStringLiteral("bx-failure-%1").arg(++g_serial);
    {
        QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        o.setDatabaseName(db.fileName());
        if (!o.open())
            qFatal("second connection: %s", qPrintable(o.lastError().text()));
    }
    const QStringList triggers = triggerNames(table);
    switch (kind) {
    case None:
        break;
    case Locked:
        // The second connection holds the write lock until release rolls it back, so writes
        // through the Db find the database locked.
        other(QStringLiteral("BEGIN IMMEDIATE"));
        break;
    case ReadOnly:
        m_db.exec(QStringLiteral("PRAGMA query_only = 1"));
        break;
    case TriggerRaises: {
        const QString body = QStringLiteral(" ON \"%1\" BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END").arg(table);
        other(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT").arg(triggers[0]) + body);
        other(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE").arg(triggers[1]) + body);
        other(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE").arg(triggers[2]) + body);
        break;
    }
    case CommitFails: {
        // Every write to the table leaves a row whose deferred foreign key has no
        // parent: the statements work, the commit is refused.
        m_db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        other(QStringLiteral("CREATE TABLE bx_fail_parent (id INTEGER PRIMARY KEY)"));
        other(QStringLiteral("CREATE TABLE bx_fail_child (p INTEGER REFERENCES bx_fail_parent(id) "
                             "DEFERRABLE INITIALLY DEFERRED)"));
        const QString body =
            QStringLiteral(" ON \"%1\" BEGIN INSERT INTO bx_fail_child VALUES (-1); END").arg(table);
        other(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT").arg(triggers[0]) + body);
        other(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE").arg(triggers[1]) + body);
        other(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE").arg(triggers[2]) + body);
        break;
    }
    case TableMissing:
        // The table is renamed rather than dropped, so release can rename it back with its rows.
        other(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"bx_gone_%1\"").arg(table));
        break;
    case TableDamaged: {
        // The table's root becomes the root page of an index of a table of our own:
        // SQLite finds an index page where it expects the table's rows.
        other(QStringLiteral("CREATE TABLE bx_fail_pages (x)"));
        other(QStringLiteral("CREATE INDEX bx_fail_pages_ix ON bx_fail_pages (x)"));
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table));
        if (!q.next())
            qFatal("no table %s", qPrintable(table));
        // The real root page is kept so that release can point the table back at it.
        m_rootPage = q.value(0).toInt();
        q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'bx_fail_pages_ix'"));
        q.next();
        const int indexPage = q.value(0).toInt();
        q.finish();
        pointTableAt(indexPage);
        break;
    }
    case PageDamaged: {
        // Every page in the file itself (none left in the log), then the leaf
        // in the middle of the table's order overwritten there.
        other(QStringLiteral("CREATE TABLE bx_fail_touch (x)"));
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The first column of wal_checkpoint is nonzero when the checkpoint was blocked. Only a
        // complete fold guarantees that the damage written to the file is what readers see.
        if (!q.next() || q.value(0).toInt() != 0)
            qFatal("the log could not be folded into the file");
        q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' ORDER BY path")
                   .arg(table));
        QList<int> leaves;
        while (q.next())
            leaves << q.value(0).toInt();
        if (leaves.size() < 3)
            qFatal("table %s has %lld leaf pages: too few to damage a later one", qPrintable(table),
                   qlonglong(leaves.size()));
        q.exec(QStringLiteral("PRAGMA page_size"));
        q.next();
        const int pageSize = q.value(0).toInt();
        q.finish();
        // This picks the middle leaf in path order: with 6 leaves, the one at index 3. Its bytes
        // are saved before they are overwritten with 0xff.
        m_page = leaves.at(leaves.size() / 2);
        QFile file(db.fileName());
        if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(m_page - 1) * pageSize))
            qFatal("%s: %s", qPrintable(db.fileName()), qPrintable(file.errorString()));
        m_pageBytes = file.read(pageSize);
        writePage(m_page, QByteArray(pageSize, char(0xff)));
        break;
    }
    }
    m_armed = true;
}

DbFailure::~DbFailure()
{
    release();
    closeOther();
}

void DbFailure::other(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

void DbFailure::pointTableAt(int page)
{
    // rootpage can be changed only with writable_schema on. Bumping schema_version makes every
    // connection, the Db's too, reload the schema and see the new root.
    other(QStringLiteral("PRAGMA writable_schema = ON"));
    other(QStringLiteral("UPDATE sqlite_master SET rootpage = %1 WHERE type = 'table' AND name = '%2'")
              .arg(page)
              .arg(m_table));
    QSqlQuery v(QSqlDatabase::database(m_connection, false));
    v.exec(QStringLiteral("PRAGMA schema_version"));
    v.next();
    const int version = v.value(0).toInt();
    v.finish();
    other(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    other(QStringLiteral("PRAGMA writable_schema = OFF"));
}

void DbFailure::release()
{
    // m_armed makes release run at most once, and it is set only after the constructor's setup has
    // finished.
    if (!m_armed)
        return;
    m_armed = false;
    const QStringList triggers = triggerNames(m_table);
    switch (m_kind) {
    case None:
        break;
    case Locked:
        other(QStringLiteral("ROLLBACK"));
        break;
    case ReadOnly:
        m_db.exec(QStringLiteral("PRAGMA query_only = 0"));
        break;
    case TriggerRaises:
        for (const QString& t : triggers)
            other(QStringLiteral("DROP TRIGGER %1").arg(t));
        break;
    case CommitFails:
        for (const QString& t : triggers)
            other(QStringLiteral("DROP TRIGGER %1").arg(t));
        other(QStringLiteral("DROP TABLE bx_fail_child"));
        other(QStringLiteral("DROP TABLE bx_fail_parent"));
        m_db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        break;
    case TableMissing:
        other(QStringLiteral("ALTER TABLE \"bx_gone_%1\" RENAME TO \"%1\"").arg(m_table));
        break;
    case TableDamaged:
        // Pointing the table back at its saved root restores it, and the borrowed index page goes
        // away with bx_fail_pages.
        pointTableAt(m_rootPage);
        other(QStringLiteral("DROP TABLE bx_fail_pages"));
        break;
    case PageDamaged:
        // The saved bytes go back through writePage, whose touch insert again makes connections
        // drop cached pages before bx_fail_touch is dropped.
        writePage(m_page, m_pageBytes);
        other(QStringLiteral("DROP TABLE bx_fail_touch"));
        break;
    }
}

void DbFailure::writePage(int page, const QByteArray& bytes)
{
    QFile file(m_db.fileName());
    // Pages are numbered from 1 and the length of bytes is taken as the page size. With 4096-byte
    // pages, page 3 starts at byte 8192.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(page - 1) * bytes.size())
        || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("%s: %s", qPrintable(m_db.fileName()), qPrintable(file.errorString()));
    // A write of another connection: every connection finds the log changed
    // and drops the pages it holds, so the next read comes from the file.
    other(QStringLiteral("INSERT INTO bx_fail_touch VALUES (1)"));
}

void DbFailure::closeOther()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase o = QSqlDatabase::database(m_connection, false);
        if (o.isOpen())
            o.close();
    }
    // removeDatabase is called after the handle's scope ends, so no QSqlDatabase still refers to
    // the connection.
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}
