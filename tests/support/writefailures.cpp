#include "writefailures.h"

#include "core/db.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// The effective capabilities of the calling thread (the raw system calls: the
// thread, not the whole process, gives the privilege up).
bool effectiveCapabilities(__user_cap_data_struct (&data)[2])
{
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
    const __u32 bit = 1u << CAP_DAC_OVERRIDE;
    if (on)
        data[0].effective |= bit;
    else
        data[0].effective &= ~bit;
    return setCapabilities(data);
}

bool hasDacOverride()
{
    __user_cap_data_struct data[2] = {};
    return effectiveCapabilities(data) && (data[0].effective & (1u << CAP_DAC_OVERRIDE));
}
}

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
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (hasDacOverride())
        m_restoreCapability = setDacOverride(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_restoreCapability)
        setDacOverride(true);
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                        | QFileDevice::ExeOther);
}

bool ReadOnlyFolder::isReadOnly() const
{
    QFile probe(m_folder + QStringLiteral("/write-probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        return false;
    }
    return true;
}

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
    return !probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

QStringList dumpTables(Db& db, const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        // Table names are the test's own constants.
        for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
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
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}
