#pragma once
// Real write failures for tests: another program holding the database's write
// lock, a folder or a file nothing can be written into, a full file system, a
// file-size limit, and a dump of tables to show that a failed operation left
// them as they were.
#include <QFileDevice>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Db;

// A second connection to the database file that holds "BEGIN IMMEDIATE" while
// it lives: every write of the program fails with "database is locked".
class DatabaseLock {
public:
    explicit DatabaseLock(const QString& databaseFile);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;
    bool isHeld() const { return m_held; }

private:
    QString m_connection;
    bool m_held = false;
};

// Makes a folder read-only while it lives. Tests may run as root, who writes
// into read-only folders: the calling thread then gives up that privilege
// (CAP_DAC_OVERRIDE) for as long as the guard lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // True when a file really cannot be created in the folder now.
    bool isReadOnly() const;

private:
    QString m_folder;
    bool m_restoreCapability = false;
};

// A really full file system on a folder while it lives: a small tmpfs mounted
// over it, holding copies of the folder's files (not its subfolders), and the
// rest filled up but for `room` bytes (a multiple of the 4 KiB page). Needs the
// right to mount (root); isFull() says whether it could be made. Whatever is
// written into it is gone when the guard ends and the folder shows its old
// files again.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString& folder, qint64 room = 0);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    bool isFull() const { return m_full; }
    // Why it could not be made.
    QString error() const { return m_error; }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_full = false;
    QString m_error;
};

// A limit on the size of every file the process writes while it lives
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that a write past it fails with
// "File too large" instead of ending the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isSet() const { return m_set; }

private:
    bool m_set = false;
    qint64 m_oldCurrent = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// Takes the write permission from a file while it lives (mode 0444), as the
// director's copy may come: SQLite then opens it for reading only. Root writes
// into such a file: the calling thread then gives that privilege up
// (CAP_DAC_OVERRIDE) for as long as the guard lives.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& file);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    // True when the file really cannot be opened for writing now.
    bool isReadOnly() const;

private:
    QString m_file;
    QFileDevice::Permissions m_permissions;
    bool m_restoreCapability = false;
};

// Every row of the tables, in rowid order, one line per row.
QStringList dumpTables(Db& db, const QStringList& tables);
// The bytes of a file as text ("<missing>" when there is none).
QString fileContent(const QString& file);
