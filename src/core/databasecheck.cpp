#include "databasecheck.h"

#include "db.h"
#include "pasformat.h"
#include "rscore.h"
#include "schema.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace {
// SQLite's result codes for a file it finds damaged or not a database at all.
constexpr int cSqliteCorrupt = 11;
constexpr int cSqliteNotADatabase = 26;
// How many of quick_check's findings the message names.
constexpr int cFindingsShown = 3;

using TableColumns = QList<QPair<QString, QStringList>>;

// The tables and columns of a file this program makes, in creation order:
// the create statements run on an in-memory database and read back.
const TableColumns& requiredTables()
{
    static const TableColumns tables = [] {
        TableColumns result;
        Db memory(QStringLiteral("brelvantix-schema-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        memory.open(QStringLiteral(":memory:"));
        for (const QString& sql : Schema::createStatements())
            memory.exec(sql);
        for (const QSqlRecord& table : memory.rows(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))) {
            const QString name = table.value(0).toString();
            QStringList columns;
            for (const QSqlRecord& column :
                 memory.rows(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {name}))
                columns << column.value(0).toString();
            result.append({name, columns});
        }
        return result;
    }();
    return tables;
}

struct Failure {
    int code = 0;
    QString text;
};

// Runs a read and collects the first column of every row; a failure gives
// SQLite's own text (without Qt's "Unable to fetch row") and its result code.
bool readColumn(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QStringList& rows,
                Failure& failure)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : params)
            q.addBindValue(v);
        ok = q.exec();
    }
    while (ok && q.next())
        rows << q.value(0).toString();
    if (ok && q.lastError().isValid())
        ok = false; // stepping to a later row failed
    if (!ok) {
        const QSqlError e = q.lastError();
        failure.code = e.nativeErrorCode().toInt() & 0xff;
        failure.text = DbError::reasonOf(e);
    }
    return ok;
}

DatabaseCheck verdictOf(const Failure& failure)
{
    DatabaseCheck result;
    result.verdict = failure.code == cSqliteCorrupt || failure.code == cSqliteNotADatabase
                         ? DatabaseCheck::Verdict::Damaged
                         : DatabaseCheck::Verdict::Unreadable;
    result.detail = failure.text;
    return result;
}

DatabaseCheck checkOpen(const QSqlDatabase& db)
{
    Failure failure;
    QStringList findings;
    if (!readColumn(db, QStringLiteral("PRAGMA quick_check(%1)").arg(cFindingsShown), {}, findings, failure))
        return verdictOf(failure);
    if (findings != QStringList{QStringLiteral("ok")}) {
        DatabaseCheck result;
        result.verdict = DatabaseCheck::Verdict::Damaged;
        result.detail = findings.join(QStringLiteral("; "));
        return result;
    }

    QStringList problems;
    for (const auto& [table, columns] : requiredTables()) {
        QStringList present;
        if (!readColumn(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}, present, failure))
            return verdictOf(failure);
        if (present.isEmpty()) {
            problems << pasFormat(rsErrTableMissing, {table});
            continue;
        }
        for (const QString& column : columns) {
            if (!present.contains(column, Qt::CaseInsensitive))
                problems << pasFormat(rsErrColumnMissing, {table, column});
        }
    }
    DatabaseCheck result;
    if (!problems.isEmpty()) {
        result.verdict = DatabaseCheck::Verdict::Foreign;
        result.detail = problems.join(QStringLiteral("; "));
    }
    return result;
}
}

QString DatabaseCheck::Message(const QString& file) const
{
    switch (verdict) {
    case Verdict::Sound:
        return QString();
    case Verdict::Damaged:
        return pasFormat(rsErrDatabaseDamaged, {file, detail});
    case Verdict::Foreign:
        return pasFormat(rsErrDatabaseForeign, {file, detail});
    case Verdict::Unreadable:
        break;
    }
    return QStringLiteral("Fehler: ") + detail;
}

DatabaseCheck DatabaseCheck::Run(const QString& file)
{
    // A reader of a file in write-ahead-log mode makes the log and its index
    // beside the file; those it made are removed again afterwards.
    const QString wal = file + QStringLiteral("-wal");
    const QString shm = file + QStringLiteral("-shm");
    const bool walBefore = QFileInfo::exists(wal);
    const bool shmBefore = QFileInfo::exists(shm);

    const QString name = QStringLiteral("brelvantix-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    DatabaseCheck result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(Db::cBusyTimeoutMs));
        if (!db.open()) {
            result.verdict = Verdict::Unreadable;
            result.detail = DbError::reasonOf(db.lastError());
        } else {
            result = checkOpen(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);

    if (!walBefore && QFileInfo(wal).size() == 0)
        QFile::remove(wal);
    if (!shmBefore && !QFileInfo::exists(wal))
        QFile::remove(shm);
    return result;
}
