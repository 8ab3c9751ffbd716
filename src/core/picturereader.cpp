#include "picturereader.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

PictureReader::Result PictureReader::Read(const QByteArray& data)
{
    Result result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("empty");
        return result;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    result.format = reader.format();
    if (result.format.isEmpty()) {
        result.error = reader.errorString();
        return result;
    }
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > MaxSide) {
        reader.setScaledSize(size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));
        result.scaled = true;
    }
    if (!reader.read(&result.image)) {
        result.error = reader.errorString();
        result.image = QImage();
        return result;
    }
    // A format without size information in its header: scale after reading.
    if (!result.scaled && std::max(result.image.width(), result.image.height()) > MaxSide) {
        result.image = result.image.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        result.scaled = true;
    }
    return result;
}
