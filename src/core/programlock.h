#pragma once
// One program per folder: a lock file in DataBase/ held from start-up to the
// end of the program. Two programs on one database would each write their own
// counts over the other's, so a second start on the same folder is refused.
// A lock left behind by a program that was killed or crashed is taken over:
// the lock names its process, and a process that no longer runs holds nothing.
// The lock never goes stale by age, however long a tournament runs.
#include <QLockFile>
#include <QString>

class ProgramLock {
public:
    enum class Result {
        Acquired,   // this program holds the folder
        HeldByOther, // another running program holds it
        Unavailable, // no lock can be made there (no folder, read-only): the
                     // database cannot be written there either
    };

    // `folder` ends with '/' (pnDatabase).
    explicit ProgramLock(const QString& folder);
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    Result Acquire();
    QString fileName() const { return m_fileName; }

    static inline const QString cFileName = QStringLiteral("brelvantix.lock");

private:
    QString m_fileName;
    QLockFile m_lock;
};
