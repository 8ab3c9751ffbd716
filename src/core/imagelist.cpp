/*
 * Finds the picture file of an icon name and loads it once per path. Later calls get the cached
 * QIcon.
 */
#include "imagelist.h"

#include "constants.h"

#include <QHash>
#include <QPixmap>

namespace {
const QString kIconFolder = QStringLiteral("Icons/");
}

QString ImageList::fileName(Icon name)
{
    const int index = static_cast<int>(name);
    // The place is padded to two digits: Icon::Exit (0) gives Icons/00.png and Icon::Ok (33) gives
    // Icons/33.png.
    return pnApp + kIconFolder + QStringLiteral("%1.png").arg(index, 2, 10, QLatin1Char('0'));
}

QIcon ImageList::icon(Icon name)
{
    const int index = static_cast<int>(name);
    if (index < 0 || index >= Count)
        return {};
    // Keyed by the full path, so that a changed program folder loads its own pictures.
    static QHash<QString, QIcon> cache;
    const QString file = fileName(name);
    const auto it = cache.constFind(file);
    if (it != cache.constEnd())
        return *it;
    const QPixmap picture(file);
    const QIcon result = picture.isNull() ? QIcon() : QIcon(picture);
    // A picture that cannot be read is cached as an empty icon too, so its file is tried only
    // once.
    cache.insert(file, result);
    return result;
}
