#pragma once
// Starts other programs (the updater's installer, the browser for the manual
// and the help, the file manager for a folder) so that they inherit none of
// this program's files and sockets: the database, the web remote's port, a
// mail connection. Our own descriptors are opened close-on-exec already;
// libraries do not always do so (libcurl's sockets are inherited otherwise),
// so every start first marks all descriptors from 3 up close-on-exec.
// Standard input, output and error stay as they are.
#include <QString>

class QProcess;
class QUrl;

namespace ProgramLauncher {
// Marks every open descriptor from 3 up close-on-exec.
void CloseDescriptorsOnExec();
// QProcess::startDetached after CloseDescriptorsOnExec; pid as there.
bool StartDetached(QProcess& process, qint64* pid = nullptr);
// QDesktopServices::openUrl after CloseDescriptorsOnExec.
bool OpenUrl(const QUrl& url);
}
