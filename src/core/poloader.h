#pragma once
// Loads the .po translation of a language into Translation::current() and sets
// the program-wide number format for it.
#include <QString>

namespace PoLoader {
// Empty or "de": German built-in texts. Returns false when no file was found
// for another language (the texts then stay German).
bool applyLanguage(const QString& lang, const QString& poPath, bool updateFormats);
}
