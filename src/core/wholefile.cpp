#include "wholefile.h"

#include <QSaveFile>

Outcome WriteFileWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // Unbuffered, each write reaches the system and is checked at once. A
    // short write (the disk filled up on the way) is followed by one for the
    // rest, which then fails with the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Outcome::Failed(file.errorString());
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return Outcome::Failed(reason);
        }
        written += n;
    }
    if (!file.commit())
        return Outcome::Failed(file.errorString());
    return {};
}
