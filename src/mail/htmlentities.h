#pragma once
// The named character references of HTML ("&uuml;", "&hellip;", "&amp"),
// the whole table the standard lists, read as in the text of a page: the
// longest name of the table that follows the "&" counts, and the 106 old
// names that the table also lists without ";" count without it too.
//   "J&uuml;rgen" -> "Jürgen"      "&notin;" -> "∉"     "&notit;" -> "¬it;"
//   "&uumlx" -> "üx"               "&hellip" -> "&hellip" (needs its ";")
// The table (htmlentitytable.cpp) is written by scripts/make-html-entities.
#include <QString>
#include <QStringView>
#include <cstddef>
#include <iterator>

class HtmlEntities {
public:
    struct Entry {
        const char* name; // with its ";" where the table has it
        char32_t first;   // the character it stands for
        char32_t second;  // a second one for the few names that stand for two; else 0
    };
    // Sorted by name in byte order.
    static const Entry kTable[];
    static const std::size_t kTableSize;

    // `text` is what follows an "&". Answers the length of the longest name
    // of the table it starts with and puts the characters that name stands
    // for into `decoded`; answers 0 (and leaves `decoded`) when none fits.
    static qsizetype Match(QStringView text, QString* decoded);
};
