#pragma once
// One program per folder: a lock file in DataBase/ held from start-up to the
// end of the program. Two programs on one database would each write their own
// counts over the other's, so a second start on the same folder is refused.
//
// What the file says does not decide; the kernel lock on it does. QLockFile
// creates the file, takes a kernel lock on it (flock) before it writes its
// text, and keeps the file open with that lock for as long as the program
// runs; the kernel drops the lock when the process ends in whatever way:
// quit, crash, kill, power cut. So the lock promises:
// - the lock of a running program is never taken, however old its file is
//   (a tournament runs for days);
// - a file on which no process holds the kernel lock is left over and is
//   taken over, whatever it holds: nothing (killed while writing it, a power
//   cut just after a start), half a text, a process that has ended, or a
//   process number that now belongs to another program.
// A program that has just created the file takes its kernel lock a moment
// later, and whoever tried that lock meanwhile would keep it from it. So a
// start that finds the file opens it, waits 200 ms, and only then tries its
// kernel lock: held, the start is refused; free, the file is removed while
// this start holds its lock (if it still bears that name) and the start makes
// its own. Of two programs starting on one left-over file, one gets the folder
// and the other is refused. A refused start says so 200 ms later.
// Where the kernel cannot tell (a file this user may not open), nothing is
// taken over and the start is refused as before.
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
    Result TryLock();

    QString m_fileName;
    QLockFile m_lock;
};
