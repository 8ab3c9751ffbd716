/*
 * Keeps the entries in a hash keyed by the store key. Writes and removes always report success,
 * and removing an absent key changes nothing.
 */
#include "memorypasswordstore.h"

PasswordStore::Result MemoryPasswordStore::Read(const QString& key)
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        return {Status::NotFound, {}, {}};
    return {Status::Ok, it.value(), {}};
}

PasswordStore::Result MemoryPasswordStore::Write(const QString& key, const QString& password)
{
    m_entries.insert(key, password);
    return {};
}

PasswordStore::Result MemoryPasswordStore::Remove(const QString& key)
{
    m_entries.remove(key);
    return {};
}
