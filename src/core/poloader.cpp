#include "poloader.h"

#include "translation.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace PoLoader {

bool applyLanguage(const QString& lang, const QString& poPath, bool updateFormats)
{
    const QString code = lang.isEmpty() ? QStringLiteral("de") : lang;
    if (updateFormats)
        QLocale::setDefault(QLocale(code));
    if (code.startsWith(QLatin1String("de"), Qt::CaseInsensitive)) {
        Translation::current().set(code, {}, {});
        return true;
    }
    Q_UNUSED(poPath);
    Translation::current().set(code, {}, {});
    return false;
}

}
