#pragma once
// The IMAP mails a fetch with "Mails löschen" flagged \Seen \Deleted and has
// not yet expunged, kept in a small file so that a fetch cut off between its
// UID STORE and its UID EXPUNGE (killed, connection lost) leaves a note for
// the next one. Only the mail fetcher's worker writes it: it adds the UIDs
// before it flags them and removes them once the UID EXPUNGE succeeded; the
// next fetch with "Mails löschen" expunges what is left, and only that, so a
// mail another mail client flagged \Deleted is never expunged by us.
//
// The UIDs belong to one account (host and user) and one mailbox, named by
// its UIDVALIDITY: the record of another account is kept but not used, and
// UIDs of a mailbox that was made anew mean nothing there.
//
//   PendingExpunge record(pnDatabase + fnPendingExpunge, host, user);
//   record.Add(uidValidity, {17, 18});   // before UID STORE 17,18 +FLAGS (\Seen \Deleted)
//   record.Remove({17, 18});             // after UID EXPUNGE 17,18
//
// The file is JSON: {"accounts": [{"host": ..., "user": ..., "uidvalidity": n,
// "uids": [...]}]}; it goes when no account has UIDs left. A file that cannot
// be read counts as empty.
#include "core/outcome.h"

#include <QList>
#include <QString>

class PendingExpunge {
public:
    PendingExpunge(QString fileName, QString host, QString user);

    struct Uids {
        qint64 uidValidity = 0;
        QList<qint64> uids; // empty: nothing left to expunge
    };
    // This account's UIDs.
    Uids Load() const;
    // Notes `uids`, flagged in the mailbox of `uidValidity`, besides those
    // noted before; UIDs noted for another UIDVALIDITY are dropped.
    Outcome Add(qint64 uidValidity, const QList<qint64>& uids);
    // Forgets these UIDs of this account.
    Outcome Remove(const QList<qint64>& uids);
    // Forgets all UIDs of this account.
    Outcome Clear();

private:
    QString m_fileName;
    QString m_host;
    QString m_user;
};
