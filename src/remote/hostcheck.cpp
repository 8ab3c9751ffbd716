/*
 * Parses a Host header down to the bare host. It accepts only a bracketed IPv6 literal, an IPv4
 * literal, localhost or the given machine name, ignoring case. HostNamesThisMachine tries the
 * local host name first, then that name with the local domain appended.
 */
#include "hostcheck.h"

#include <QHostAddress>
#include <QHostInfo>

bool HostNamesMachine(const QByteArray& hostHeader, const QString& machineName)
{
    QString host = QString::fromLatin1(hostHeader).trimmed();
    if (host.isEmpty())
        return false;
    // Strip the port: "name:port", "[v6]:port".
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QString rest = host.mid(close + 1);
        // Anything after the bracket other than a colon, as in "[::1]x", is refused. A port after
        // the bracket is not checked here.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        QHostAddress address;
        return address.setAddress(host.mid(1, close - 1)) && address.protocol() == QAbstractSocket::IPv6Protocol;
    }
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const QString port = host.mid(colon + 1);
        // A port must parse as an unsigned 16-bit number. An empty one, as in "name:", is allowed.
        if (!port.isEmpty())
            port.toUShort(&ok);
        if (!ok && !port.isEmpty())
            return false;
        host.truncate(colon);
    }
    // A trailing dot of a fully qualified name is dropped, so "localhost." matches.
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    QHostAddress address;
    if (address.setAddress(host) && address.protocol() == QAbstractSocket::IPv4Protocol)
        return true;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    return !machineName.isEmpty() && host.compare(machineName, Qt::CaseInsensitive) == 0;
}

bool HostNamesThisMachine(const QByteArray& hostHeader)
{
    // The name is looked up once per process, so later changes of the machine's name are not seen.
    static const QString machine = QHostInfo::localHostName();
    if (HostNamesMachine(hostHeader, machine))
        return true;
    // The full name in the local domain, when there is one.
    static const QString domain = QHostInfo::localDomainName();
    return !domain.isEmpty() && HostNamesMachine(hostHeader, machine + QLatin1Char('.') + domain);
}
