#pragma once
// Writes ZIP archives for tests, including entries no good archive holds
// (names leading out of the folder, symbolic links).
#include <QByteArray>
#include <QList>
#include <QString>

struct TestZipEntry {
    QString name;           // as stored; a trailing '/' makes a folder entry
    QByteArray data;        // file contents, or the link target of a symlink
    bool symlink = false;
    bool executable = false;
};

// Writes `entries` to `zipFile`, replacing it; false on any error.
bool writeTestZip(const QString& zipFile, const QList<TestZipEntry>& entries);
// Hex SHA-256 of a file, for a published checksum.
QByteArray sha256Hex(const QString& file);
