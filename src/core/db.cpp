#include "db.h"

#include <QFileInfo>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <sqlite3.h>

namespace {
// The open connections of the program. Connections are opened and closed on
// their own threads, so the list has a lock.
struct OpenConnections {
    QMutex mutex;
    QList<Db*> list;
};
OpenConnections& openConnections()
{
    // Never destroyed: a Db closed during the program's last clean-up still finds it.
    static auto* connections = new OpenConnections;
    return *connections;
}

QString canonicalOf(const QString& fileName)
{
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    return canonical.isEmpty() ? fileName : canonical;
}
}

QString DbError::reasonOf(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

Db::Db(const QString& connectionName) : m_connectionName(connectionName) {}

Db::~Db()
{
    close();
}

void Db::open(const QString& fileName)
{
    close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(fileName);
        // A write that finds the file locked by another program gives up after
        // a quarter of a second: the GUI thread never hangs in SQLite's wait.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(cBusyTimeoutMs));
        if (!db.open()) {
            const QString err = DbError::reasonOf(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(err.isEmpty() ? QStringLiteral("unable to open database file") : err);
        }
    }
    // Every commit is on disk when it returns, with one sync per commit: the
    // write-ahead log lies beside the file while it is open and is folded back
    // into the file when the last connection closes. A file that cannot take
    // the log (a read-only folder) keeps its journal. This is also the first
    // read of the file: one that is no database fails here.
    try {
        value(QStringLiteral("PRAGMA journal_mode = WAL"));
        exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (const DbError&) {
        close();
        throw;
    }
    m_canonicalFile = canonicalOf(fileName);
    m_thread = QThread::currentThread();
    OpenConnections& open = openConnections();
    QMutexLocker lock(&open.mutex);
    open.list.append(this);
}

void Db::close()
{
    {
        OpenConnections& open = openConnections();
        QMutexLocker lock(&open.mutex);
        open.list.removeAll(this);
    }
    m_canonicalFile.clear();
    m_thread = nullptr;
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_depth = 0;
}

bool Db::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QString Db::fileName() const
{
    return QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false).databaseName()
                                                    : QString();
}

QSqlDatabase Db::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Db::readOnly() const
{
    if (!isOpen())
        return false;
    const QVariant handle = database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return connection && sqlite3_db_readonly(connection, "main") == 1;
}

QList<Db*> Db::openOn(const QString& fileName)
{
    const QString canonical = canonicalOf(fileName);
    QList<Db*> result;
    OpenConnections& open = openConnections();
    QMutexLocker lock(&open.mutex);
    for (Db* db : open.list) {
        if (db->m_canonicalFile == canonical)
            result.append(db);
    }
    return result;
}

bool Db::ownedByThisThread() const
{
    return m_thread == QThread::currentThread();
}

template <typename Params>
QSqlQuery Db::run(const QString& sql, const Params& params)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Datenbank nicht verbunden"));
    if (beforeExec)
        beforeExec(sql);
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(DbError::reasonOf(q.lastError()));
    if constexpr (std::is_same_v<Params, DbNamedParams>) {
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            const QString name = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
            q.bindValue(name, it.value());
        }
    } else {
        for (const QVariant& v : params)
            q.addBindValue(v);
    }
    if (!q.exec())
        throw DbError(DbError::reasonOf(q.lastError()));
    return q;
}

void Db::exec(const QString& sql, const DbParams& params) { run(sql, params); }
void Db::exec(const QString& sql, const DbNamedParams& params) { run(sql, params); }

qint64 Db::insert(const QString& sql, const DbParams& params)
{
    return run(sql, params).lastInsertId().toLongLong();
}

qint64 Db::insert(const QString& sql, const DbNamedParams& params)
{
    return run(sql, params).lastInsertId().toLongLong();
}

namespace {
// Every row or a failure: a step that fails after the first rows (a damaged
// page, a read error of the disk) ends the loop like the last row does, and
// only the query's error tells them apart. Part of a list is never returned.
QList<QSqlRecord> collect(QSqlQuery& q)
{
    QList<QSqlRecord> result;
    while (q.next())
        result.append(q.record());
    if (q.lastError().isValid())
        throw DbError(DbError::reasonOf(q.lastError()));
    return result;
}
}

QList<QSqlRecord> Db::rows(const QString& sql, const DbParams& params)
{
    QSqlQuery q = run(sql, params);
    return collect(q);
}

QList<QSqlRecord> Db::rows(const QString& sql, const DbNamedParams& params)
{
    QSqlQuery q = run(sql, params);
    return collect(q);
}

std::optional<QSqlRecord> Db::one(const QString& sql, const DbParams& params)
{
    QSqlQuery q = run(sql, params);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

QVariant Db::value(const QString& sql, const DbParams& params)
{
    QSqlQuery q = run(sql, params);
    if (!q.next())
        return QVariant();
    return q.value(0);
}

void Db::begin()
{
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT bx_sp_%1").arg(m_depth));
    ++m_depth;
}

void Db::commit()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    try {
        if (m_depth == 0)
            exec(QStringLiteral("COMMIT"));
        else
            exec(QStringLiteral("RELEASE bx_sp_%1").arg(m_depth));
    } catch (...) {
        // A commit that fails (a deferred constraint, a full disk) leaves the
        // transaction open: it stays counted, so that the guard rolls it back
        // and the next operation starts a transaction of its own.
        ++m_depth;
        throw;
    }
}

void Db::rollback()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    // The hook is not consulted here: a rollback must always run.
    auto hook = std::move(beforeExec);
    beforeExec = nullptr;
    try {
        if (m_depth == 0) {
            exec(QStringLiteral("ROLLBACK"));
        } else {
            exec(QStringLiteral("ROLLBACK TO bx_sp_%1").arg(m_depth));
            exec(QStringLiteral("RELEASE bx_sp_%1").arg(m_depth));
        }
    } catch (...) {
        beforeExec = std::move(hook);
        throw;
    }
    beforeExec = std::move(hook);
}

Transaction::Transaction(Db& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_db.commit();
    m_done = true;
}
