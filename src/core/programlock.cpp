#include "programlock.h"

ProgramLock::ProgramLock(const QString& folder) : m_fileName(folder + cFileName), m_lock(m_fileName)
{
    // Only a dead owner makes the lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

ProgramLock::Result ProgramLock::Acquire()
{
    if (m_lock.tryLock(0))
        return Result::Acquired;
    return m_lock.error() == QLockFile::LockFailedError ? Result::HeldByOther : Result::Unavailable;
}
