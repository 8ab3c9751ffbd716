#pragma once
// Loads the .po translation of a language into Translation::current().
//
// The languages folder holds one file per program area and language,
// "<name>.<lang>.po" (brelvantix-core.en.po, brelvantix-clock.en.po, ...); all
// files of the language are loaded. A region code with no files falls back to
// its language ("en_US" -> "en"). German is built in and needs no file.
#include <QString>
#include <QStringList>

namespace PoLoader {
// The files of `lang` in `poPath`, sorted by name (the region fallback applied).
QStringList filesForLanguage(const QString& lang, const QString& poPath);

// Sets the translation of `lang` (empty: the system's language). Returns false
// when a language other than German has no file; its texts then stay German.
// With updateFormats the program-wide number and date formats follow the
// language (see TPOLocalizer::DoUpdateFormatSettings). Qt's own texts follow
// the language too (QtTranslations).
bool applyLanguage(const QString& lang, const QString& poPath, bool updateFormats);
}
