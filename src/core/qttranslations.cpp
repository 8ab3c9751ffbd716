/*
 * Keeps at most one translator for Qt's own texts installed, remembering it and its language in a
 * function-local static record. apply turns the language into a locale code and returns at once
 * when that code is already installed. Otherwise it loads the qtbase file for the locale into a
 * new translator, removes and deletes the previous one, and installs the new one. installed
 * reports the remembered code.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace QtTranslations {

namespace {
struct Installed {
    QPointer<QTranslator> translator;
    QString language;
};

Installed& current()
{
    static Installed installed;
    return installed;
}

QString languageCode(const QString& lang)
{
    QString code = lang.trimmed();
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    return code;
}
}

QString folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool apply(const QString& lang)
{
    const QString code = languageCode(lang);
    Installed& now = current();
    if (now.translator && !code.isEmpty() && now.language == code)
        return true;

    QTranslator* translator = nullptr;
    const QLocale locale(code);
    if (!code.isEmpty() && locale.language() != QLocale::C) {
        translator = new QTranslator(QCoreApplication::instance());
        // Tries qtbase_de_AT, then qtbase_de, ... for the locale's languages.
        if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder())) {
            delete translator;
            translator = nullptr;
        }
    }
    if (now.translator) {
        QCoreApplication::removeTranslator(now.translator);
        delete now.translator;
    }
    now.translator = translator;
    // The code is recorded only when a file loaded, so after a failed load installed() returns the
    // empty text.
    now.language = translator ? code : QString();
    if (translator)
        QCoreApplication::installTranslator(translator);
    return translator != nullptr;
}

QString installed()
{
    return current().language;
}

}
