#include "setup/options/databasereset.h"

#include "core/db.h"
#include "core/dmbrelvantix.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// The new file must hold the first-run content, or the swap is undone.
void checkNewDatabase(Db& db)
{
    const int tables =
        db.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"))
            .toInt();
    if (tables != 18)
        throw DbError(QStringLiteral("%1 tables instead of 18").arg(tables));
    if (!db.one(QStringLiteral("SELECT ID_Setting FROM Settings WHERE ID_Setting = ?"), {csPresetSettingsID}))
        throw DbError(QStringLiteral("Settings row missing"));
}
}

QString DatabaseReset::BackupName(const QString& file, const QDateTime& now)
{
    return file + QLatin1Char('.') + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".bak");
}

DatabaseReset::Result DatabaseReset::Run(Db& db, const QString& file, const QDateTime& now)
{
    const QString newFile = file + QStringLiteral(".new");
    const QString backup = BackupName(file, now);
    const auto step = [this](Step s) {
        if (beforeStep)
            beforeStep(s);
    };
    Result result;

    // 1. The whole new file, while the old one stays connected.
    try {
        QFile::remove(newFile);
        step(Step::Create);
        TdmBrelvantix::BuildDatabaseFile(newFile);
    } catch (const DbError& e) {
        QFile::remove(newFile);
        result.error = e.text();
        return result;
    }

    bool backedUp = false;
    bool swapped = false;
    // Every connection of the program on the file; `db` first, so it is the
    // first to read the new file.
    QList<Db*> connections{&db};
    // A failure reconnects only what was connected: a file the program found
    // damaged at start-up stays unconnected.
    const bool dbWasOpen = db.isOpen();
    bool otherThread = false;
    for (Db* other : Db::openOn(file)) {
        if (other == &db)
            continue;
        if (other->ownedByThisThread())
            connections.append(other);
        else
            otherThread = true;
    }
    try {
        step(Step::Close);
        if (otherThread)
            throw DbError(QStringLiteral("%1 is open on another thread").arg(file));
        // The log folded into the file: the backup holds every committed change
        // and no log of the old file is left to be read into the new one.
        if (db.isOpen()) {
            const auto busy = db.one(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            if (busy && busy->value(0).toInt() != 0)
                throw DbError(QStringLiteral("%1 is busy").arg(file));
        }
        for (Db* other : connections)
            other->close();
        for (const QString& beside : {file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
            if (QFileInfo::exists(beside))
                throw DbError(QStringLiteral("%1 is still open in another program").arg(file));
        }

        step(Step::Backup);
        if (QFileInfo::exists(backup))
            throw DbError(QStringLiteral("%1 exists already").arg(backup));
        if (::link(QFile::encodeName(file).constData(), QFile::encodeName(backup).constData()) != 0 &&
            !QFile::copy(file, backup))
            throw DbError(QStringLiteral("backup %1 could not be made").arg(backup));
        backedUp = true;

        step(Step::Swap);
        if (std::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(file).constData()) != 0)
            throw DbError(systemError("rename"));
        swapped = true;

        step(Step::Reopen);
        for (Db* other : connections)
            other->open(file);
        checkNewDatabase(db);
    } catch (const DbError& e) {
        result.error = e.text();
        for (Db* other : connections)
            other->close();
        if (swapped) {
            // The backup is the old file: it goes back under the file's name.
            if (std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(file).constData()) == 0)
                backedUp = false;
            else
                result.error += QStringLiteral("; ") + systemError("restore") + QStringLiteral(" (") + backup +
                                QLatin1Char(')');
        }
        if (backedUp && !swapped)
            QFile::remove(backup);
        QFile::remove(newFile);
        for (Db* other : connections) {
            if (other == &db && !dbWasOpen)
                continue;
            try {
                other->open(file);
            } catch (const DbError& reopen) {
                result.error += QStringLiteral("; ") + reopen.text();
                break;
            }
        }
        return result;
    }
    result.ok = true;
    result.backupFile = backup;
    return result;
}
