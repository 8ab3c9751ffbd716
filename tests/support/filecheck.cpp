/*
 * Helpers for checking files: a SHA-256 digest to show a file is unchanged, and a recursive search
 * for files that hold a text as UTF-8 or UTF-16.
 */
#include "filecheck.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

QByteArray fileHash(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Returns the 32 raw digest bytes, not hex. An unreadable file gives an empty result, while an
    // empty file gives the digest of no bytes.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList filesHolding(const QString& folder, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Takes the text's UTF-16 units in the machine's byte order, without a BOM.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // Files that cannot be opened are skipped, not reported.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = f.readAll();
        if (data.contains(utf8) || data.contains(utf16))
            found << f.fileName();
    }
    return found;
}
