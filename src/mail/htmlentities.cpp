#include "htmlentities.h"

#include <algorithm>
#include <string_view>

namespace {

// The longest name of the table, ";" included.
constexpr qsizetype cLongestName = 32;

const HtmlEntities::Entry* find(std::string_view name)
{
    const auto* begin = HtmlEntities::kTable;
    const auto* end = HtmlEntities::kTable + HtmlEntities::kTableSize;
    const auto* at = std::lower_bound(begin, end, name,
                                      [](const HtmlEntities::Entry& e, std::string_view n) { return std::string_view(e.name) < n; });
    return (at != end && std::string_view(at->name) == name) ? at : nullptr;
}

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

} // namespace

qsizetype HtmlEntities::Match(QStringView text, QString* decoded)
{
    // Names are ASCII letters and digits, most of them closed by ";".
    char name[cLongestName + 1];
    qsizetype letters = 0;
    while (letters < text.size() && letters < cLongestName && isAsciiLetterOrDigit(text[letters])) {
        name[letters] = static_cast<char>(text[letters].unicode());
        ++letters;
    }
    auto take = [&](const Entry* e, qsizetype length) {
        if (decoded) {
            decoded->append(QString::fromUcs4(&e->first, 1));
            if (e->second)
                decoded->append(QString::fromUcs4(&e->second, 1));
        }
        return length;
    };
    if (letters < text.size() && text[letters] == u';') {
        name[letters] = ';';
        if (const Entry* e = find(std::string_view(name, static_cast<std::size_t>(letters + 1))))
            return take(e, letters + 1);
    }
    // Without its ";" only an old name counts, and a shorter one of them may
    // stand before more letters ("&notit" is "¬it").
    for (qsizetype length = letters; length > 0; --length)
        if (const Entry* e = find(std::string_view(name, static_cast<std::size_t>(length))))
            return take(e, length);
    return 0;
}
