/*
 * FromFile reads the file and hands its bytes to FromBytes, which decodes them with PictureReader
 * and then either keeps the bytes or re-encodes the image through Encode.
 */
#include "setup/catalogues/pictureimport.h"

#include "core/picturereader.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

PictureImport::Result PictureImport::FromFile(const QString& fileName, Storage storage)
{
    QFile file(fileName);
    // A file that cannot be opened gives an empty Result, so ok() is false.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromBytes(file.readAll(), storage);
}

PictureImport::Result PictureImport::FromBytes(const QByteArray& bytes, Storage storage)
{
    Result result;
    const PictureReader::Result picture = PictureReader::Read(bytes);
    if (picture.image.isNull())
        return result;
    result.scaled = picture.scaled;
    result.size = picture.image.size();
    if (storage == Storage::FileBytes && !picture.scaled) {
        result.data = bytes;
        result.format = picture.format;
    } else {
        result.data = Encode(picture.image, picture.format, &result.format);
    }
    return result;
}

QByteArray PictureImport::Encode(const QImage& image, QByteArray format, QByteArray* usedFormat)
{
    format = format.toLower();
    // Qt's writer names JPEG "jpeg", so a format given as "JPG" becomes "jpg" and then "jpeg".
    if (format == "jpg")
        format = "jpeg";
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg")
        writer.setQuality(90);
    // On a write failure the result is empty and usedFormat is left untouched.
    if (!writer.write(image))
        return {};
    if (usedFormat)
        *usedFormat = format;
    return out;
}
