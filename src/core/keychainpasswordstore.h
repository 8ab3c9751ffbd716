#pragma once
// Secrets in the desktop keyring (the Secret Service on Linux) through
// QtKeychain, under the service csPasswordService. Never falls back to a file:
// the insecure fallback would write the clear text.
//
// Without a keyring the calls fail: no session bus gives OtherError, a bus
// without an unlocked keyring fails writes and reads say "not found". Every
// failed write is reported as Failed.
#include "passwordstore.h"

class KeychainPasswordStore : public PasswordStore {
public:
    explicit KeychainPasswordStore(const QString& service = csPasswordService);

    // Each call waits for the keyring in a local event loop.
    Result Read(const QString& key) override;
    Result Write(const QString& key, const QString& password) override;
    Result Remove(const QString& key) override;

private:
    QString m_service;
};
