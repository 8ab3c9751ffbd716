#pragma once
// The mail account's password for this run of the program. The program
// options write it through Set (to the keyring and to memory); the mail code
// reads it through Get. When the keyring has none (or there is no keyring), Get
// asks the user once through the Ask hook and keeps the answer in memory, so a
// second mail request in the same run asks nothing. Nothing is ever written
// to a file by this class.
#include "passwordstore.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class MailPassword {
public:
    // `store` is not owned; nullptr means PasswordStore::shared() at each call.
    explicit MailPassword(PasswordStore* store = nullptr);

    // Memory first, then the store, then Ask (a refused question gives
    // nullopt and is asked again next time).
    std::optional<QString> Get(const QString& username);
    // What this run knows or the store holds, without asking: Ok with the
    // password, NotFound, or Failed when the store cannot be read.
    PasswordStore::Result Lookup(const QString& username);
    // Remembers `password` for this run and writes it to the store; the result
    // says whether the store kept it (Failed: it lasts only until the end).
    PasswordStore::Result Set(const QString& username, const QString& password);
    // Forgets the password of `username` here and in the store.
    PasswordStore::Result Remove(const QString& username);
    // Whether this run knows a password for `username` without asking.
    bool Known(const QString& username) const { return m_memory.contains(username); }

    // Asks the user for the password of `username`; nullopt when refused.
    std::function<std::optional<QString>(const QString& username)> Ask;

    // The program's one instance.
    static MailPassword& shared();

private:
    PasswordStore* store() const;
    PasswordStore* m_store;
    QHash<QString, QString> m_memory;
};
