/*
 * Keeps the note of flagged but not yet expunged UIDs in one JSON file shared by all accounts.
 * Each call reads the whole file, changes only this account's entry and writes the file back
 * whole. When no account is left, the file is deleted instead of written.
 */
#include "pendingexpunge.h"

#include "core/wholefile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonArray readAccounts(const QString& fileName)
{
    QFile file(fileName);
    // A missing or unreadable file, or text that is not a JSON object, gives an empty list, so the
    // first Add starts a new file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("accounts")).toArray();
}

Outcome writeAccounts(const QString& fileName, const QJsonArray& accounts)
{
    // An empty list removes the file; a file that is already gone counts as success.
    if (accounts.isEmpty()) {
        QFile file(fileName);
        if (file.exists() && !file.remove())
            return Outcome::Failed(file.errorString());
        return {};
    }
    QJsonObject root;
    root.insert(QStringLiteral("accounts"), accounts);
    return WriteFileWhole(fileName, QJsonDocument(root).toJson());
}

qsizetype findAccount(const QJsonArray& accounts, const QString& host, const QString& user)
{
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const QJsonObject a = accounts.at(i).toObject();
        // The host matches in any case and the user exactly. Example: hosts "Mail" and "mail" with
        // the same user are one account.
        if (a.value(QStringLiteral("host")).toString().compare(host, Qt::CaseInsensitive) == 0
            && a.value(QStringLiteral("user")).toString() == user)
            return i;
    }
    return -1;
}

QJsonArray toJson(const QList<qint64>& uids)
{
    QJsonArray list;
    for (qint64 uid : uids)
        list.append(uid);
    return list;
}

QList<qint64> uidsOf(const QJsonObject& account)
{
    QList<qint64> uids;
    for (const QJsonValue& v : account.value(QStringLiteral("uids")).toArray())
        if (const qint64 uid = v.toInteger(); uid > 0)
            uids.append(uid);
    return uids;
}

} // namespace

PendingExpunge::PendingExpunge(QString fileName, QString host, QString user)
    : m_fileName(std::move(fileName)), m_host(std::move(host)), m_user(std::move(user))
{
}

PendingExpunge::Uids PendingExpunge::Load() const
{
    const QJsonArray accounts = readAccounts(m_fileName);
    const qsizetype i = findAccount(accounts, m_host, m_user);
    if (i < 0)
        return {};
    const QJsonObject account = accounts.at(i).toObject();
    return {account.value(QStringLiteral("uidvalidity")).toInteger(), uidsOf(account)};
}

Outcome PendingExpunge::Add(qint64 uidValidity, const QList<qint64>& uids)
{
    QJsonArray accounts = readAccounts(m_fileName);
    const qsizetype i = findAccount(accounts, m_host, m_user);
    QList<qint64> all;
    if (i >= 0) {
        const QJsonObject old = accounts.at(i).toObject();
        // Old UIDs are kept only for the same mailbox. Example: with {17} noted under UIDVALIDITY
        // 5, Add(5, {17, 18}) gives {17, 18}, and Add(6, {18}) gives {18}.
        if (old.value(QStringLiteral("uidvalidity")).toInteger() == uidValidity)
            all = uidsOf(old);
        // The entry is removed and appended again, so this account ends up last in the array.
        accounts.removeAt(i);
    }
    for (qint64 uid : uids)
        if (!all.contains(uid))
            all.append(uid);
    QJsonObject account;
    account.insert(QStringLiteral("host"), m_host);
    account.insert(QStringLiteral("user"), m_user);
    account.insert(QStringLiteral("uidvalidity"), uidValidity);
    account.insert(QStringLiteral("uids"), toJson(all));
    accounts.append(account);
    return writeAccounts(m_fileName, accounts);
}

Outcome PendingExpunge::Remove(const QList<qint64>& uids)
{
    QJsonArray accounts = readAccounts(m_fileName);
    const qsizetype i = findAccount(accounts, m_host, m_user);
    if (i < 0)
        return {};
    QJsonObject account = accounts.at(i).toObject();
    QList<qint64> left = uidsOf(account);
    // UIDs that were never noted are ignored. An account with no UIDs left is dropped rather than
    // kept with an empty list.
    left.removeIf([&](qint64 uid) { return uids.contains(uid); });
    if (left.isEmpty()) {
        accounts.removeAt(i);
    } else {
        account.insert(QStringLiteral("uids"), toJson(left));
        accounts.replace(i, account);
    }
    return writeAccounts(m_fileName, accounts);
}

Outcome PendingExpunge::Clear()
{
    // Load gives every UID this account has, so removing them drops its entry; with no entry,
    // Remove writes nothing.
    return Remove(Load().uids);
}
