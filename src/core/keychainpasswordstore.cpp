/*
 * Turns each PasswordStore call into one QtKeychain job on this store's service and runs it to its
 * end before returning. Read maps a missing entry to NotFound and other errors to Failed with the
 * job's message. Remove counts a missing entry as done, so removing twice succeeds.
 */
#include "keychainpasswordstore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
// Starts the job and waits for its end without blocking the GUI.
void runJob(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    // User input is held back while waiting, so the user cannot act on windows in mid-call; other
    // events still run.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

PasswordStore::Result failure(const QKeychain::Job& job)
{
    return {PasswordStore::Status::Failed, {}, job.errorString()};
}
}

KeychainPasswordStore::KeychainPasswordStore(const QString& service) : m_service(service) {}

PasswordStore::Result KeychainPasswordStore::Read(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    runJob(job);
    switch (job.error()) {
    case QKeychain::NoError:
        return {Status::Ok, job.textData(), {}};
    case QKeychain::EntryNotFound:
        return {Status::NotFound, {}, {}};
    default:
        return failure(job);
    }
}

PasswordStore::Result KeychainPasswordStore::Write(const QString& key, const QString& password)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(password);
    runJob(job);
    if (job.error() != QKeychain::NoError)
        return failure(job);
    return {};
}

PasswordStore::Result KeychainPasswordStore::Remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    runJob(job);
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        return {};
    return failure(job);
}
