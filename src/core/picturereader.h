#pragma once
// Reads a picture from bytes, recognising its format by content (never by a
// file name). A picture whose longer side is above MaxSide is read scaled down
// to MaxSide, proportions kept, so that pictures of any pixel size can be shown
// and stored: 9000 x 7000 reads as 2048 x 1592, 1 x 1 stays 1 x 1.
//
// Some decoders (PNG among them) build the whole picture at four bytes a pixel
// before scaling it: a 9000 x 7000 palette PNG of 60 KB needs 252 MB on the
// way, beyond Qt's usual 128 MB allocation limit. The limit is raised for that
// one read to what the picture's size needs, up to MaxDecodeMegabytes; a
// picture needing more (a small file claiming a huge size, such as
// 20000 x 20000) is refused as unreadable rather than risk the memory. The
// limit is Qt's program-wide setting: read pictures on the GUI thread only.
#include <QByteArray>
#include <QImage>
#include <QString>

class PictureReader {
public:
    static constexpr int MaxSide = 2048;
    static constexpr int MaxDecodeMegabytes = 1024;

    struct Result {
        QImage image;      // null when the bytes are no readable picture
        QByteArray format; // "png", "jpeg", "bmp", "gif", ... as recognised
        bool scaled = false;
        QString error;     // why the picture could not be read
    };

    static Result Read(const QByteArray& data);
};
