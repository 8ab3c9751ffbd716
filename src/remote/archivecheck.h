#pragma once
// Checks a downloaded archive against the size and SHA-256 published with its
// version while the bytes stream to disk: nothing is held in memory, and a
// transfer is stopped as soon as it runs over the published size.
#include "core/outcome.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

class TArchiveCheck {
public:
    // sha256Hex: 64 hexadecimal digits (either case).
    TArchiveCheck(qint64 expectedSize, const QByteArray& sha256Hex);

    // False when the published values are missing or malformed.
    bool valid() const { return m_expectedSize > 0 && m_expected.size() == 32; }
    // Counts and hashes the next block; false once more bytes than published arrived.
    bool add(const QByteArray& block);
    qint64 received() const { return m_received; }
    qint64 expectedSize() const { return m_expectedSize; }
    // After the last block: done when size and checksum match, else why not.
    Outcome finish() const;

private:
    qint64 m_expectedSize;
    QByteArray m_expected;
    qint64 m_received = 0;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

// Percent of a transfer in 64 bits: received * 100 / total, 0 when total is unknown.
int transferPercent(qint64 received, qint64 total);
