#pragma once
// Turns a picture file into the bytes a catalogue stores. The file is checked
// before anything is written: one that is not a readable picture (wrong
// content whatever its name, truncated, empty) gives ok = false.
//
// Chips keep the file's bytes unchanged (FileBytes); logos store the picture
// re-encoded in its own format (Reencoded: JPEG at quality 90, PNG for a
// format Qt cannot write, e.g. GIF). A picture whose longer side is above
// PictureReader::MaxSide is scaled down to it and stored re-encoded in either
// case, so that it can be shown.
#include <QByteArray>
#include <QImage>
#include <QString>

class PictureImport {
public:
    enum class Storage { FileBytes, Reencoded };

    struct Result {
        QByteArray data;   // what to store; empty when the picture could not be read or encoded
        QByteArray format; // the format of `data`
        QSize size;        // pixel size of the stored picture
        bool scaled = false;
        bool ok() const { return !data.isEmpty(); }
    };

    static Result FromFile(const QString& fileName, Storage storage);
    static Result FromBytes(const QByteArray& bytes, Storage storage);
    // `image` in `format` where Qt can write it (JPEG at quality 90), else as PNG.
    static QByteArray Encode(const QImage& image, QByteArray format, QByteArray* usedFormat = nullptr);
};
