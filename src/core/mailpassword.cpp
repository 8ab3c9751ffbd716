/*
 * Layers a memory for this run over a PasswordStore. Each username is looked up in memory first
 * and only then in the store, and what the store or Ask returns is kept in memory. Set and Remove
 * change memory before the store, so memory follows the user even when the store fails.
 */
#include "mailpassword.h"

MailPassword::MailPassword(PasswordStore* store) : m_store(store) {}

PasswordStore* MailPassword::store() const
{
    return m_store ? m_store : PasswordStore::shared();
}

PasswordStore::Result MailPassword::Lookup(const QString& username)
{
    const auto known = m_memory.constFind(username);
    if (known != m_memory.constEnd())
        return {PasswordStore::Status::Ok, known.value(), {}};
    // Failed and NotFound results are not kept, so the store is asked again on the next lookup.
    const PasswordStore::Result stored = store()->Read(MailPasswordKey(username));
    if (stored.ok())
        m_memory.insert(username, stored.password);
    return stored;
}

std::optional<QString> MailPassword::Get(const QString& username)
{
    const PasswordStore::Result known = Lookup(username);
    if (known.ok())
        return known.password;
    if (!Ask)
        return std::nullopt;
    const std::optional<QString> typed = Ask(username);
    if (typed)
        m_memory.insert(username, *typed);
    return typed;
}

PasswordStore::Result MailPassword::Set(const QString& username, const QString& password)
{
    m_memory.insert(username, password);
    return store()->Write(MailPasswordKey(username), password);
}

PasswordStore::Result MailPassword::Remove(const QString& username)
{
    m_memory.remove(username);
    return store()->Remove(MailPasswordKey(username));
}

MailPassword& MailPassword::shared()
{
    static MailPassword instance;
    return instance;
}
