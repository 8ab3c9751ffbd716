/*
 * Tracks a streamed download. The constructor parses the published checksum, add counts and hashes
 * each block, and finish compares the totals once the stream ends.
 */
#include "archivecheck.h"

#include "rsupdater.h"

#include "core/pasformat.h"

TArchiveCheck::TArchiveCheck(qint64 expectedSize, const QByteArray& sha256Hex) : m_expectedSize(expectedSize)
{
    const QByteArray hex = sha256Hex.trimmed();
    // Any other length or a non-hex digit leaves the expected hash empty, which makes valid()
    // false.
    bool hexOnly = hex.size() == 64;
    for (char c : hex)
        hexOnly = hexOnly && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
    if (hexOnly)
        m_expected = QByteArray::fromHex(hex);
}

bool TArchiveCheck::add(const QByteArray& block)
{
    // Bytes are counted before hashing, so a block that runs past the size is refused without
    // being hashed.
    m_received += block.size();
    if (m_received > m_expectedSize)
        return false;
    m_hash.addData(block);
    return true;
}

Outcome TArchiveCheck::finish() const
{
    if (!valid())
        return Outcome::Failed(rsUpdNoChecksum);
    if (m_received != m_expectedSize)
        return Outcome::Failed(
            pasFormat(rsUpdWrongSize, {QString::number(m_received), QString::number(m_expectedSize)}));
    if (m_hash.result() != m_expected)
        return Outcome::Failed(rsUpdWrongChecksum);
    return {};
}

int transferPercent(qint64 received, qint64 total)
{
    // Example: 512 of 2048 bytes gives 25. Nothing received or an unknown total gives 0, and
    // anything at or past the total gives 100.
    if (total <= 0 || received <= 0)
        return 0;
    if (received >= total)
        return 100;
    return int(received * 100 / total);
}
