#pragma once
// Starts the database afresh without ever losing the old one:
//   1. Create  the whole new file beside it ("<file>.new", a stale one first removed);
//   2. Close   fold the write-ahead log into the file and close every connection
//              of the program on it (their holders keep their Db objects); the
//              log and its index ("-wal", "-shm") must then be gone, else
//              another program still has the file open and the reset stops;
//   3. Backup  hard-link the old file to "<file>.<yyyyMMdd-HHmmss>.bak" (copy when
//              linking fails): it holds every committed change;
//   4. Swap    rename(2) the new file over the old one (atomic; QFile::rename never
//              replaces);
//   5. Reopen  connect every closed Db again, `db` first, and check the new file.
// No events are processed from Close to Reopen. Any failure puts the old file
// back (if it was replaced), reconnects it and removes every file the reset
// made; the result then says why. A connection of another thread cannot be
// closed from here: the reset then refuses before it closes anything.
#include <QDateTime>
#include <QString>
#include <functional>

class Db;

class DatabaseReset {
public:
    enum class Step { Create, Close, Backup, Swap, Reopen };

    struct Result {
        bool ok = false;
        QString backupFile; // on success: the old file's backup
        QString error;      // on failure: what went wrong
    };

    // Called before each step; tests throw DbError there to make it fail.
    std::function<void(Step)> beforeStep;

    // `db` is connected to `file`; `now` names the backup.
    Result Run(Db& db, const QString& file, const QDateTime& now = QDateTime::currentDateTime());

    static QString BackupName(const QString& file, const QDateTime& now);
};
