#pragma once
// Unpacks a downloaded update archive into the updates folder, never anywhere
// else. Every entry is checked before the first one is written; one bad entry
// refuses the whole archive.
#include "core/outcome.h"

#include <QString>

class TUpdateUnpacker {
public:
    // Largest total the archive may unpack to.
    static constexpr qint64 MaxUnpackedSize = qint64(1) << 30;

    // Empty when an entry of that name may be unpacked, else why not: "..",
    // absolute paths, backslashes, and anything under DataBase/, export/,
    // Temp/, updates/ or named like the INI file (compared without case).
    static QString entryProblem(const QString& name, const QString& iniFileName);

    // Checks every entry of `zipFile` (names, symbolic links, total size).
    // Empty when all may be unpacked, else the first problem.
    static QString checkArchive(const QString& zipFile, const QString& iniFileName);

    // Checks, then unpacks `zipFile` into `targetDir` (created; must not exist
    // or be empty). On failure the target is removed and the outcome says why.
    static Outcome unpack(const QString& zipFile, const QString& targetDir, const QString& iniFileName);
};
