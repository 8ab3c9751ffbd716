#pragma once
// Where the program keeps secrets: outside the database and the INI file, in
// the desktop's keyring. Every secret has a key under one service name
// ("Brelvantix"); the mail account's password, for example, lives under
// "mail/" + the account's user name.
//
// The calls are synchronous for the caller; an implementation may run the
// event loop while it waits for the keyring. A failed call says why; a store
// that cannot keep anything (no keyring) fails its writes, so the caller can
// tell the user that the secret lasts only until the program ends.
#include <QString>

class PasswordStore {
public:
    enum class Status {
        Ok,       // done; for Read the password is in `password`
        NotFound, // Read: nothing is stored under the key
        Failed,   // the store could not do it; `error` says why
    };
    struct Result {
        Status status = Status::Ok;
        QString password; // Read only
        QString error;    // Failed only; never holds the secret
        bool ok() const { return status == Status::Ok; }
    };

    virtual ~PasswordStore() = default;

    virtual Result Read(const QString& key) = 0;
    // Stores `password` under `key`, replacing what was there.
    virtual Result Write(const QString& key, const QString& password) = 0;
    // Removes what is stored under `key`; a key with nothing stored is Ok.
    virtual Result Remove(const QString& key) = 0;

    // The store in use: the one installed with setShared, otherwise the
    // program's keyring store (created on first use).
    static PasswordStore* shared();
    // Installs `store` (not owned) for everything that asks from now on;
    // nullptr puts the keyring store back.
    static void setShared(PasswordStore* store);
};

// The service name all of the program's secrets are filed under.
inline const QString csPasswordService = QStringLiteral("Brelvantix");

// The key of the mail account's password: "mail/" + user name.
inline QString MailPasswordKey(const QString& username)
{
    return QStringLiteral("mail/") + username;
}
