/*
 * Unpacks an update archive with QuaZip in two passes: checkArchive walks every entry's directory
 * record and stops at the first bad name, symbolic link or size, and only then does unpack clear
 * the target folder and copy each entry's bytes through a 64 KiB buffer. All refusal texts go
 * through refused, which puts the entry name and the reason into one message. Every failing return
 * of unpack goes through its fail lambda, which removes the target folder, so a half-written tree
 * is not left for the hand-over.
 */
#include "updateunpacker.h"

#include "rsupdater.h"

#include "core/constants.h"
#include "core/pasformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <memory>

namespace {
QString refused(const QString& name, const ResourceString& why)
{
    return pasFormat(rsUpdBadEntry, {name, QString(why)});
}
}

QString TUpdateUnpacker::entryProblem(const QString& name, const QString& iniFileName)
{
    // Tested first: splitting an empty name would give one empty part that the later tests would
    // not catch.
    if (name.isEmpty())
        return refused(name, rsUpdEntryEmpty);
    if (name.contains(QLatin1Char('\\')))
        return refused(name, rsUpdEntryBackslash);
    // A leading slash or a drive letter such as "C:" counts as absolute; name[1] is read only when
    // the name has at least two characters.
    if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name[1] == QLatin1Char(':')))
        return refused(name, rsUpdEntryAbsolute);
    const QStringList parts = name.split(QLatin1Char('/'));
    // Every segment is tested, so "a/../b" is refused as well as "../b".
    for (const QString& p : parts)
        if (p == QLatin1String("..") || p == QLatin1String("."))
            return refused(name, rsUpdEntryParent);
    // Only the first segment is compared, so "export/x" is refused but "doc/export/x" is not.
    for (const QString& reserved : {dnDatabase, dnExport, dnTemp, dnUpdate})
        if (parts.first().compare(reserved, Qt::CaseInsensitive) == 0)
            return refused(name, rsUpdEntryReserved);
    // For a folder entry ending in "/" the last part is empty, so the segment before it is used:
    // "cfg/app.ini/" compares "app.ini".
    QString last = parts.last().isEmpty() && parts.size() > 1 ? parts[parts.size() - 2] : parts.last();
    // An empty iniFileName switches this test off.
    if (!iniFileName.isEmpty() && last.compare(iniFileName, Qt::CaseInsensitive) == 0)
        return refused(name, rsUpdEntryReserved);
    return QString();
}

QString TUpdateUnpacker::checkArchive(const QString& zipFile, const QString& iniFileName)
{
    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdUnzip))
        return pasFormat(rsUpdNotAnArchive, {zip.getZipError()});
    qint64 total = 0;
    int entries = 0;
    // goToFirstFile and goToNextFile return false both at the end and on a read error; the
    // getZipError test after the loop tells the two apart.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return pasFormat(rsUpdNotAnArchive, {zip.getZipError()});
        const QString problem = entryProblem(info.name, iniFileName);
        if (!problem.isEmpty())
            return problem;
        if (info.isSymbolicLink())
            return refused(info.name, rsUpdEntrySymlink);
        // Summed before the test, so the limit is on the whole archive: entries of 600 MiB and 500
        // MiB total 1100 MiB, above the 1024 MiB limit, and the second is refused.
        total += qint64(info.uncompressedSize);
        if (qint64(info.uncompressedSize) < 0 || total > MaxUnpackedSize)
            return refused(info.name, rsUpdEntryTooLarge);
        ++entries;
    }
    if (zip.getZipError() != 0)
        return pasFormat(rsUpdNotAnArchive, {zip.getZipError()});
    // An archive with no entries is refused instead of leaving an empty folder.
    if (entries == 0)
        return QString(rsUpdEmptyArchive);
    return QString();
}

Outcome TUpdateUnpacker::unpack(const QString& zipFile, const QString& targetDir, const QString& iniFileName)
{
    auto fail = [&](const QString& why) {
        QDir(targetDir).removeRecursively();
        return Outcome::Failed(why);
    };
    const QString problem = checkArchive(zipFile, iniFileName);
    if (!problem.isEmpty())
        return fail(problem);

    // Earlier contents are cleared so files of a previous unpack cannot mix with these.
    QDir(targetDir).removeRecursively();
    if (!QDir().mkpath(targetDir))
        return fail(pasFormat(rsUpdCannotWrite, {targetDir}));
    // The trailing "/" keeps the prefix test below from accepting a sibling folder whose name
    // merely starts with the target's name.
    const QString root = QDir(targetDir).absolutePath() + QLatin1Char('/');

    // The archive is opened a second time for the writing pass.
    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdUnzip))
        return fail(pasFormat(rsUpdNotAnArchive, {zip.getZipError()}));
    qint64 written = 0;
    const auto buffer = std::make_unique<char[]>(1 << 16);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return fail(pasFormat(rsUpdNotAnArchive, {zip.getZipError()}));
        // cleanPath resolves any "." and ".." segments, so the prefix test sees where the file
        // would really land.
        const QString target = QDir::cleanPath(root + info.name);
        // The entry check keeps every name inside; this guards the join itself.
        if (!target.startsWith(root))
            return fail(refused(info.name, rsUpdEntryParent));
        if (info.name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target))
                return fail(pasFormat(rsUpdCannotWrite, {target}));
            continue;
        }
        // Parent folders are made here because an archive need not list a folder entry before the
        // files inside it.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return fail(pasFormat(rsUpdCannotWrite, {target}));
        QuaZipFile in(&zip);
        if (!in.open(QIODevice::ReadOnly))
            return fail(pasFormat(rsUpdNotAnArchive, {in.getZipError()}));
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(pasFormat(rsUpdCannotWrite, {target}));
        for (;;) {
            const qint64 n = in.read(buffer.get(), 1 << 16);
            if (n < 0)
                return fail(pasFormat(rsUpdNotAnArchive, {in.getZipError()}));
            if (n == 0)
                break;
            // written runs across all entries, so this is the same whole-archive limit as in
            // checkArchive.
            written += n;
            // The sizes in the directory may lie: the bytes themselves are counted.
            if (written > MaxUnpackedSize)
                return fail(refused(info.name, rsUpdEntryTooLarge));
            if (out.write(buffer.get(), n) != n)
                return fail(pasFormat(rsUpdCannotWrite, {target}));
        }
        in.close();
        if (in.getZipError() != 0) // a CRC mismatch shows here
            return fail(pasFormat(rsUpdNotAnArchive, {in.getZipError()}));
        if (!out.flush())
            return fail(pasFormat(rsUpdCannotWrite, {target}));
        // Keep the owner's execute bit of programs; nothing else of the entry's mode.
        const QFile::Permissions perms = info.getPermissions();
        if (perms.testFlag(QFileDevice::ExeOwner))
            out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        out.close();
    }
    if (zip.getZipError() != 0)
        return fail(pasFormat(rsUpdNotAnArchive, {zip.getZipError()}));
    return {};
}
