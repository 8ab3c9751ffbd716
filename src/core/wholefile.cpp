#include "wholefile.h"

#include <QSaveFile>

Outcome WriteFileWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::Failed(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Outcome::Failed(reason);
    }
    if (!file.commit())
        return Outcome::Failed(file.errorString());
    return {};
}
