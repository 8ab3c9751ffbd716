#pragma once
// Qt's own texts - the standard buttons, the file dialog, the print preview's
// toolbar - in the program's language. They come from Qt's translation files
// ("qtbase_de.qm", ...) in Qt's translations folder, not from our .po files.
#include <QString>

namespace QtTranslations {
// Qt's translations folder (QLibraryInfo's TranslationsPath).
QString folder();

// Installs Qt's translation of `lang` (de, en, de_AT, de-at: a region falls back
// to its language), replacing the one installed before; open windows are told
// and retranslate Qt's texts. English, or a language Qt ships no file for,
// leaves Qt's built-in English. Returns whether a file was loaded.
bool apply(const QString& lang);

// The language of the translation installed now ("" for Qt's built-in English).
QString installed();
}
