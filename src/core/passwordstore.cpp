/*
 * Gives the store installed with setShared if there is one, otherwise a single keyring store
 * created on first call and kept until exit.
 */
#include "passwordstore.h"

#include "keychainpasswordstore.h"

#include <memory>

namespace {
PasswordStore* g_installed = nullptr;
}

PasswordStore* PasswordStore::shared()
{
    if (g_installed)
        return g_installed;
    static const std::unique_ptr<KeychainPasswordStore> keyring = std::make_unique<KeychainPasswordStore>();
    return keyring.get();
}

void PasswordStore::setShared(PasswordStore* store)
{
    g_installed = store;
}
