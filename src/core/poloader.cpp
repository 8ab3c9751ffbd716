/*
 * Finds the .po files of a language and loads them into Translation::current(). filesForLanguage
 * picks the files by suffix, with a fallback from region to language. applyLanguage resolves an
 * empty choice and sets formats and Qt's texts. It then fills two lookup tables, one by string
 * name and one by German text, from every entry of those files.
 */
#include "poloader.h"

#include "pofile.h"
#include "polocalizer.h"
#include "qttranslations.h"
#include "translation.h"

#include <QDir>
#include <QLocale>

namespace PoLoader {

namespace {
QString normalised(const QString& lang)
{
    QString code = lang.trimmed();
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    return code;
}

QString baseLanguage(const QString& code)
{
    const int cut = code.indexOf(QLatin1Char('_'));
    return (cut < 0 ? code : code.left(cut)).toLower();
}

QStringList filesFor(const QString& code, const QString& poPath)
{
    if (code.isEmpty())
        return {};
    QDir dir(poPath);
    const QString suffix = QLatin1Char('.') + code + QStringLiteral(".po");
    QStringList files;
    // Names match case-insensitively and need something before the suffix: for code en, core.EN.po
    // counts, but a bare .en.po does not.
    for (const QString& name : dir.entryList({QStringLiteral("*.po")}, QDir::Files, QDir::Name))
        if (name.endsWith(suffix, Qt::CaseInsensitive) && name.size() > suffix.size())
            files << dir.filePath(name);
    return files;
}
}

QStringList filesForLanguage(const QString& lang, const QString& poPath)
{
    const QString code = normalised(lang);
    QStringList files = filesFor(code, poPath);
    if (files.isEmpty() && code.contains(QLatin1Char('_')))
        files = filesFor(baseLanguage(code), poPath);
    return files;
}

bool applyLanguage(const QString& lang, const QString& poPath, bool updateFormats)
{
    QString code = normalised(lang);
    if (code.isEmpty()) {
        // No language chosen yet: the system's, when we have it.
        const QString system = QLocale::system().name();
        // A system language with no files leaves the program in German rather than untranslated.
        code = filesForLanguage(system, poPath).isEmpty() ? QStringLiteral("de") : system;
    }
    if (updateFormats)
        TPOLocalizer::DoUpdateFormatSettings(lang);
    // Qt's own dialogs and buttons speak the same language.
    QtTranslations::apply(code);

    // Any German variant, de_AT included, clears both tables.
    if (baseLanguage(code) == QLatin1String("de")) {
        Translation::current().set(code, {}, {});
        return true;
    }
    QHash<QString, QString> byName, byGerman;
    const QStringList files = filesForLanguage(code, poPath);
    // Files are read in name order and QHash::insert overwrites, so for a key found in two files
    // the later file wins.
    for (const QString& file : files) {
        const PoFile po = PoFile::fromFile(file);
        for (const PoFile::Entry& e : po.entries()) {
            if (!e.context.isEmpty()) {
                byName.insert(e.context, e.msgstr);
                // "unit.rsName" contexts name the string after the last dot.
                const int dot = e.context.lastIndexOf(QLatin1Char('.'));
                if (dot >= 0)
                    byName.insert(e.context.mid(dot + 1), e.msgstr);
            }
            byGerman.insert(e.msgid, e.msgstr);
        }
    }
    Translation::current().set(code, std::move(byName), std::move(byGerman));
    return !files.isEmpty();
}

}
