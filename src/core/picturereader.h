#pragma once
// Reads a picture from bytes, recognising its format by content (never by a
// file name). A picture whose longer side is above MaxSide is read scaled down
// to MaxSide, proportions kept, so that pictures of any pixel size can be shown
// and stored: 9000 x 7000 reads as 2048 x 1592, 1 x 1 stays 1 x 1.
#include <QByteArray>
#include <QImage>
#include <QString>

class PictureReader {
public:
    static constexpr int MaxSide = 2048;

    struct Result {
        QImage image;      // null when the bytes are no readable picture
        QByteArray format; // "png", "jpeg", "bmp", "gif", ... as recognised
        bool scaled = false;
        QString error;     // why the picture could not be read
    };

    static Result Read(const QByteArray& data);
};
