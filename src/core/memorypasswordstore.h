#pragma once
// Keeps secrets in memory only: they last as long as the object. Tests use it
// in place of the keyring, and it can stand in when no keyring is available.
#include "passwordstore.h"

#include <QHash>

class MemoryPasswordStore : public PasswordStore {
public:
    Result Read(const QString& key) override;
    Result Write(const QString& key, const QString& password) override;
    Result Remove(const QString& key) override;

    // What is stored (tests).
    const QHash<QString, QString>& entries() const { return m_entries; }

private:
    QHash<QString, QString> m_entries;
};
