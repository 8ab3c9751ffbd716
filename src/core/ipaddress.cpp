/*
 * Picks the address the web remote is reached at from a list of interfaces, and builds that list
 * from Qt's view of this machine. Keeping the rule apart from MachineInterfaces lets it run on any
 * list.
 */
#include "ipaddress.h"

#include <QHostAddress>
#include <QNetworkInterface>

QString ChooseIPAddress(const QList<NetworkInterfaceAddresses>& interfaces)
{
    for (const NetworkInterfaceAddresses& itf : interfaces) {
        if (!itf.up || itf.loopback)
            continue;
        for (const QString& address : itf.addresses) {
            const QHostAddress ip(address);
            // Testing for loopback again skips a 127.x address on an interface that is not flagged
            // as loopback. A string that does not parse has no IPv4 protocol and is passed over.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                return ip.toString();
        }
    }
    return QString();
}

QList<NetworkInterfaceAddresses> MachineInterfaces()
{
    QList<NetworkInterfaceAddresses> list;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& itf : interfaces) {
        NetworkInterfaceAddresses entry;
        entry.up = itf.flags().testFlag(QNetworkInterface::IsUp);
        entry.loopback = itf.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& address : itf.addressEntries())
            entry.addresses.append(address.ip().toString());
        list.append(entry);
    }
    return list;
}
