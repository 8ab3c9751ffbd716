/*
 * Before each launch, CloseDescriptorsOnExec flags every descriptor from 3 up close-on-exec. It
 * lists the open ones from /proc/self/fd or, where that cannot be read, tries every number below
 * the descriptor limit.
 */
#include "programlauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

namespace ProgramLauncher {

namespace {
void markCloseOnExec(int fd)
{
    // A closed or invalid descriptor fails F_GETFD and is skipped; a flag already set is not
    // written again.
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC))
        ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}
}

void CloseDescriptorsOnExec()
{
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            // Skips . and .., descriptors 0 to 2, and the descriptor the directory listing itself
            // uses.
            if (end == entry->d_name || *end != '\0' || fd < 3 || fd == own)
                continue;
            markCloseOnExec(int(fd));
        }
        ::closedir(dir);
        return;
    }
    // Without /proc: every number up to the descriptor limit.
    rlimit files{};
    rlim_t last = 4096;
    // The bound is 4096 when the limit is unknown or unlimited; a larger limit is capped at 65536
    // to keep the loop short.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        last = std::min<rlim_t>(files.rlim_cur, 65536);
    for (rlim_t fd = 3; fd < last; ++fd)
        markCloseOnExec(int(fd));
}

bool StartDetached(QProcess& process, qint64* pid)
{
    CloseDescriptorsOnExec();
    return process.startDetached(pid);
}

bool OpenUrl(const QUrl& url)
{
    CloseDescriptorsOnExec();
    return QDesktopServices::openUrl(url);
}

}
