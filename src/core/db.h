#pragma once
// The one way into the database: statements with bound values only, helpers for
// one row, one value, many rows, exec and insert-returning-id, and a RAII
// transaction that commits or rolls back (nested guards become savepoints).
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

class QSqlError;

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

    // The reason of a failure in SQLite's own words, once: "database is
    // locked", not Qt's "database is locked Unable to fetch row". Where SQLite
    // said nothing (Qt refused the statement itself) the driver's words.
    static QString reasonOf(const QSqlError& error);

private:
    QString m_text;
};

// Positional ('?') values as a list, named (':name') values as a map.
using DbParams = QVariantList;
using DbNamedParams = QVariantMap;

class Db {
public:
    explicit Db(const QString& connectionName = QStringLiteral("brelvantix"));
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // How long a statement waits for a lock another connection holds.
    static constexpr int cBusyTimeoutMs = 250;

    // Opens (SQLite creates the file when missing) with the write-ahead log
    // and every commit synced. Throws DbError, also for a file that is no
    // database.
    void open(const QString& fileName);
    void close();
    bool isOpen() const;
    QString fileName() const;
    QSqlDatabase database() const;
    // Whether SQLite could open the file for reading only: the file or its
    // disk takes no writes from this process (mode 0444 for a user who is not
    // root, a read-only mount). Everything reads; every write fails with
    // "attempt to write a readonly database".
    bool readOnly() const;

    // Every open connection of the program on `fileName`, of any thread (the
    // database reset closes them all before the file is replaced).
    static QList<Db*> openOn(const QString& fileName);
    // Whether this connection was opened by the calling thread (only that
    // thread may use or close it).
    bool ownedByThisThread() const;

    void exec(const QString& sql, const DbParams& params = {});
    void exec(const QString& sql, const DbNamedParams& params);
    qint64 insert(const QString& sql, const DbParams& params = {});
    qint64 insert(const QString& sql, const DbNamedParams& params);
    QList<QSqlRecord> rows(const QString& sql, const DbParams& params = {});
    QList<QSqlRecord> rows(const QString& sql, const DbNamedParams& params);
    std::optional<QSqlRecord> one(const QString& sql, const DbParams& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant value(const QString& sql, const DbParams& params = {});

    // Called with every statement before it runs; tests use it to make a
    // statement fail (throw DbError) in the middle of an operation.
    std::function<void(const QString& sql)> beforeExec;

    // Transaction nesting (used by Transaction).
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

private:
    template <typename Params>
    class QSqlQuery run(const QString& sql, const Params& params);
    QString m_connectionName;
    int m_depth = 0;
    QString m_canonicalFile;          // while open
    const void* m_thread = nullptr;   // the thread that opened it
};

// One logical operation: commits on commit(), rolls back when left without it.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Db& m_db;
    bool m_done = false;
};
