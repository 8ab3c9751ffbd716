/*
 * Decodes a picture from bytes in stages. The reader recognises the format by content, and the
 * size in the header is checked against MaxDecodeMegabytes. Large pictures are scaled while
 * decoding when the header gives a size. AllocationLimit raises Qt's image allocation limit only
 * for the duration of the read. A picture without a size in its header is scaled after it has been
 * decoded.
 */
#include "picturereader.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace {
// Qt's allocation limit raised for the lifetime of one read, and put back.
class AllocationLimit {
public:
    explicit AllocationLimit(int megabytes) : m_previous(QImageReader::allocationLimit())
    {
        // The limit is only raised, never lowered; when it is not raised (the current limit is not
        // positive or is already large enough) m_previous becomes -1, so the destructor leaves the
        // setting alone.
        if (m_previous > 0 && megabytes > m_previous)
            QImageReader::setAllocationLimit(megabytes);
        else
            m_previous = -1;
    }
    ~AllocationLimit()
    {
        if (m_previous > 0)
            QImageReader::setAllocationLimit(m_previous);
    }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_previous;
};

// What decoding a picture of `size` may take at four bytes a pixel, in whole
// megabytes rounded up.
qint64 decodeMegabytes(const QSize& size)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    // Adding 2^20 - 1 before the shift rounds up: 9000 x 7000 x 4 = 252,000,000 bytes gives 241
    // megabytes.
    return (bytes + (1 << 20) - 1) >> 20;
}
}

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
    int limit = 0;
    if (size.isValid()) {
        const qint64 needed = decodeMegabytes(size);
        if (needed > MaxDecodeMegabytes) {
            result.error = QStringLiteral("%1 x %2 pixels are too many to read").arg(size.width()).arg(size.height());
            return result;
        }
        // The limit is one megabyte above the need; with no valid size it stays 0, and
        // AllocationLimit then keeps Qt's setting.
        limit = int(needed) + 1;
    }
    if (size.isValid() && std::max(size.width(), size.height()) > MaxSide) {
        reader.setScaledSize(size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));
        result.scaled = true;
    }
    const AllocationLimit raised(limit);
    if (!reader.read(&result.image)) {
        result.error = reader.errorString();
        // A failed read leaves no partial image in the result, only the reason.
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
