#pragma once
// Whether a request's Host header names this machine: an IP literal (v4, or v6
// in brackets), "localhost", or the machine's own host name, each with any
// port. A page of another site that resolves its own name to this machine
// (DNS rebinding) sends its own name and is turned away.
#include <QByteArray>
#include <QString>

bool HostNamesThisMachine(const QByteArray& hostHeader);
// The same with the machine's name given (for tests).
bool HostNamesMachine(const QByteArray& hostHeader, const QString& machineName);
