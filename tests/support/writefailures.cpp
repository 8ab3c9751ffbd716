/*
 * Guards that cause real write failures in tests, each undone by its destructor: a second SQLite
 * connection holding a write transaction, permission changes on a folder or a file, a filled tmpfs
 * mounted over a folder, and a lowered RLIMIT_FSIZE. Root would still write past permission bits,
 * so the folder and file guards clear CAP_DAC_OVERRIDE from the calling thread's effective set
 * through raw capget/capset, and set it again only if they cleared it. dumpTables and fileContent
 * turn tables and files into text that a test compares before and after a failed operation.
 */
#include "writefailures.h"

#include "core/db.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// The effective capabilities of the calling thread (the raw system calls: the
// thread, not the whole process, gives the privilege up).
bool effectiveCapabilities(__user_cap_data_struct (&data)[2])
{
    // Version 3 fills two data structs, one for capabilities 0–31 and one for 32–63; pid 0 means
    // the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

bool setDacOverride(bool on)
{
    __user_cap_data_struct data[2] = {};
    if (!effectiveCapabilities(data))
        return false;
    // CAP_DAC_OVERRIDE lies in the first 32 bits, so it is in data[0]. Only the effective set
    // changes; the permitted set keeps the bit, which is what lets the guard raise it again later.
    const __u32 bit = 1u << CAP_DAC_OVERRIDE;
    if (on)
        data[0].effective |= bit;
    else
        data[0].effective &= ~bit;
    // capset writes back all three sets as they were read, so every other capability stays
    // unchanged.
    return setCapabilities(data);
}

bool hasDacOverride()
{
    __user_cap_data_struct data[2] = {};
    return effectiveCapabilities(data) && (data[0].effective & (1u << CAP_DAC_OVERRIDE));
}
}

// A unique connection name keeps several locks from clashing with each other or with the program's
// connection. m_held is true only when the file opened and BEGIN IMMEDIATE took SQLite's reserved
// lock.
DatabaseLock::DatabaseLock(const QString& databaseFile)
    : m_connection(QStringLiteral("lock-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    other.setDatabaseName(databaseFile);
    if (other.open())
        m_held = QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE"));
}

DatabaseLock::~DatabaseLock()
{
    {
        // The handle lives in an inner scope so it is gone before removeDatabase. Passing false
        // keeps a connection that never opened from being opened here.
        QSqlDatabase other = QSqlDatabase::database(m_connection, false);
        if (other.isOpen()) {
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(folder)
{
    // Mode 0555 lets the folder be listed and entered, but no file can be created or removed in
    // it.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The capability is cleared only when the thread holds it, so the destructor raises it only if
    // this guard took it away.
    if (hasDacOverride())
        m_restoreCapability = setDacOverride(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_restoreCapability)
        setDacOverride(true);
    // The destructor sets mode 0755 whatever the folder's mode was before.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                        | QFileDevice::ExeOther);
}

bool ReadOnlyFolder::isReadOnly() const
{
    // Permission bits alone do not show whether the thread can still write, so a real file is
    // created. If that works, the file is removed again.
    QFile probe(m_folder + QStringLiteral("/write-probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        return false;
    }
    return true;
}

FullFileSystem::FullFileSystem(const QString& folder, qint64 room) : m_folder(QDir::cleanPath(folder))
{
    const qint64 page = 4096;
    QHash<QString, QByteArray> files;
    // The files are read before the mount because the tmpfs hides the folder's contents. Only
    // files, including hidden ones, are copied; subfolders are not.
    const QStringList names = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        QFile f(m_folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly)) {
            m_error = name + QStringLiteral(": ") + f.errorString();
            return;
        }
        files.insert(name, f.readAll());
    }
    const QByteArray target = QFile::encodeName(m_folder);
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=256k,mode=0755") != 0) {
        m_error = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        QFile f(m_folder + QLatin1Char('/') + it.key());
        // A short write or a failed flush means the copies do not fit in the 256 KiB tmpfs.
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size() || !f.flush()) {
            m_error = it.key() + QStringLiteral(" does not fit");
            return;
        }
    }
    // Fill page by page until the system says no, then give back `room`.
    const QByteArray filler = QFile::encodeName(m_folder + QStringLiteral("/.filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = QStringLiteral("filler: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const QByteArray block(page, 'F');
    qint64 filled = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), block.size());
        if (n <= 0)
            break;
        filled += n;
    }
    // errno is read straight after the failing write. Only a stop caused by ENOSPC counts as full.
    const bool noSpace = errno == ENOSPC;
    // Example: if 200704 bytes (49 pages) were filled and room is 5000, room rounds up to 2 pages.
    // Then keep = 200704 − 8192 = 192512. If room is more than was filled, keep is negative and
    // the guard is not full.
    const qint64 keep = (filled / page) * page - ((room + page - 1) / page) * page;
    const bool trimmed = keep >= 0 && ::ftruncate(fd, keep) == 0;
    ::close(fd);
    m_full = noSpace && trimmed;
    if (!m_full)
        m_error = QStringLiteral("the file system did not fill up");
}

FullFileSystem::~FullFileSystem()
{
    // MNT_DETACH unmounts even while files in the tmpfs are still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_oldCurrent = qint64(limit.rlim_cur);
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with EFBIG
    // instead of ending the process.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    // A value above the hard limit makes setrlimit fail, and then m_set stays false.
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_set) {
        // The limit is read again so that only rlim_cur changes.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(m_oldCurrent);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, m_oldHandler);
}

// The old permissions are saved here, so the destructor restores them exactly.
ReadOnlyFile::ReadOnlyFile(const QString& file) : m_file(file), m_permissions(QFile::permissions(file))
{
    QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther);
    if (hasDacOverride())
        m_restoreCapability = setDacOverride(false);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_restoreCapability)
        setDacOverride(true);
    QFile::setPermissions(m_file, m_permissions);
}

bool ReadOnlyFile::isReadOnly() const
{
    // Opening for reading and writing changes no byte.
    QFile probe(m_file);
    // With ExistingOnly a missing file makes open fail, so a missing file is also reported as
    // read-only.
    return !probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

QStringList dumpTables(Db& db, const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        // Table names are the test's own constants.
        for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
            // Each row becomes the table's name followed by its values, joined with '|'. For
            // example, the row (1, NULL, x) of table t gives "t|1|NULL|x".
            QStringList fields{table};
            for (int i = 0; i < r.count(); ++i)
                fields << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
            out << fields.join(QLatin1Char('|'));
        }
    }
    return out;
}

QString fileContent(const QString& file)
{
    QFile f(file);
    // A missing file and an unreadable file both give the same marker.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}
