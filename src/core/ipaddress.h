#pragma once
// Which of the machine's addresses the web remote is reached at, as a rule fed
// with a list of interfaces; GetIPAddress (constants.h) feeds it this machine's.
#include <QList>
#include <QString>
#include <QStringList>

// A network interface as the address chooser sees it.
struct NetworkInterfaceAddresses {
    bool up = false;
    bool loopback = false;
    QStringList addresses; // in the interface's order, IPv4 and IPv6
};

// The first IPv4 address, not a loopback one, of the first interface that is
// up and no loopback; "" when there is none. For example
//   lo (up, loopback) 127.0.0.1; eth0 (down) 10.0.0.2; wlan0 (up) fe80::1, 192.168.1.5
// gives "192.168.1.5".
QString ChooseIPAddress(const QList<NetworkInterfaceAddresses>& interfaces);

// This machine's interfaces, in the system's order.
QList<NetworkInterfaceAddresses> MachineInterfaces();
