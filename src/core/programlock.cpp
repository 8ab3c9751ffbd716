#include "programlock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Far longer than a starting program takes from creating the file to its
// kernel lock: the next system call.
constexpr std::chrono::milliseconds cLockTakingTime{200};

bool stillNamed(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Removes the file when no process holds its kernel lock. True when the file
// is gone, also when it went by itself (its program ended meanwhile).
bool removeLeftOver(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd == -1)
        return errno == ENOENT;
    // The file may be one a program has just created; it is looked at only
    // once that program has surely taken its lock, for a look takes the lock
    // and would keep the program from it.
    std::this_thread::sleep_for(cLockTakingTime);
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path) && ::unlink(path.constData()) == 0;
    ::close(fd); // drops the kernel lock taken here
    return removed;
}
}

ProgramLock::ProgramLock(const QString& folder) : m_fileName(folder + cFileName), m_lock(m_fileName)
{
    // Only the kernel lock tells whether the lock is held, never its age.
    m_lock.setStaleLockTime(0);
}

ProgramLock::Result ProgramLock::Acquire()
{
    const Result first = TryLock();
    if (first != Result::HeldByOther || !removeLeftOver(m_fileName))
        return first;
    return TryLock();
}

ProgramLock::Result ProgramLock::TryLock()
{
    if (m_lock.tryLock(0))
        return Result::Acquired;
    return m_lock.error() == QLockFile::LockFailedError ? Result::HeldByOther : Result::Unavailable;
}
