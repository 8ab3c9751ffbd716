/*
 * Builds ZIP archives entry by entry with QuaZip, setting each entry's Unix permissions or link
 * mode from its flags. It returns false at the first failed open, write or close. sha256Hex is a
 * hex wrapper around fileHash.
 */
#include "testziparchive.h"

#include "filecheck.h"

#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

bool writeTestZip(const QString& zipFile, const QList<TestZipEntry>& entries)
{
    QFile::remove(zipFile);
    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const TestZipEntry& e : entries) {
        QuaZipNewInfo info(e.name);
        // A symbolic link is marked by a Unix file mode kept in the upper 16 bits of the external
        // attributes; the entry's data is then written as the link target.
        if (e.symlink)
            info.externalAttr = quint32(0120777) << 16;
        else if (e.executable)
            info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        else
            info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, info))
            return false;
        // An empty entry is opened and closed without a write, which still stores it, e.g. a
        // folder entry.
        if (!e.data.isEmpty() && out.write(e.data) != e.data.size())
            return false;
        out.close();
        if (out.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

QByteArray sha256Hex(const QString& file)
{
    return fileHash(file).toHex();
}
