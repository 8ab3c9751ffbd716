/*
 * Converts 8-bit RTF text to UTF-8 through iconv. toUtf8 returns printable ASCII unchanged, maps
 * the document's code-page name to an iconv name with iconvName, gets a converter from get, and
 * feeds the bytes through it in 4096-byte output chunks. Converters stay open in m_open, keyed by
 * iconv name, until the destructor closes them, so later calls for the same page reuse one handle.
 * Every converted result passes through RtfCleanUtf8 at the end.
 */
#include "rtfcodepage.h"

#include "rtf2htmlconverter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <iconv.h>

namespace {

// Code pages we convert from: single- and double-byte pages that keep ASCII
// as it is. Anything else (UTF-7, UTF-16, unknown numbers) is read as
// windows-1252, so no byte sequence can turn into markup after escaping.
std::string iconvName(const std::string& codePage)
{
    if (codePage == "macintosh")
        return "MACINTOSH";
    // Names other than "macintosh" that lack a "cp" prefix, "ansi" among them, are read as CP1252.
    if (codePage.rfind("cp", 0) != 0)
        return "CP1252";
    const std::string digits = codePage.substr(2);
    int n = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The rest must be all decimal digits: "cp12x" leaves r.ptr short and "cp" alone fails
    // from_chars, and both give CP1252.
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size())
        return "CP1252";
    if (n == 65001)
        return "UTF-8";
    if (n == 10000)
        return "MACINTOSH";
    if (n == 20866)
        return "KOI8-R";
    if (n == 21866)
        return "KOI8-U";
    // Numbers 28591 to 28606 map to ISO-8859 parts by subtracting 28590, e.g. 28605 gives
    // ISO-8859-15; the excluded numbers fall through to the list and then to CP1252.
    if (n >= 28591 && n <= 28606 && n != 28600 && n != 28601 && n != 28602 && n != 28604)
        return "ISO-8859-" + std::to_string(n - 28590);
    static const int known[] = {437, 720, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863, 864, 865, 866, 869,
                                874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
    if (std::find(std::begin(known), std::end(known), n) != std::end(known))
        return "CP" + std::to_string(n);
    return "CP1252";
}

} // namespace

RtfCodePage::~RtfCodePage()
{
    // A converter that failed to open is stored as -1 and must not be passed to iconv_close.
    for (auto& [name, cd] : m_open)
        if (iconv_t(cd) != iconv_t(-1))
            iconv_close(iconv_t(cd));
}

void* RtfCodePage::get(const std::string& name)
{
    auto it = m_open.find(name);
    if (it == m_open.end())
        it = m_open.emplace(name, static_cast<void*>(iconv_open("UTF-8", name.c_str()))).first;
    return it->second;
}

std::string RtfCodePage::toUtf8(const std::string& codePage, std::string_view bytes)
{
    // Printable ASCII plus tab, LF and CR needs neither conversion nor cleaning.
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return (c >= 0x20 && c < 0x7F) || c == 9 || c == 10 || c == 13;
    });
    if (plain)
        return std::string(bytes);
    const std::string name = iconvName(codePage);
    if (name == "UTF-8")
        return RtfCleanUtf8(bytes);
    iconv_t cd = iconv_t(get(name));
    if (cd == iconv_t(-1)) {
        cd = iconv_t(get("CP1252"));
        if (cd == iconv_t(-1))
            return RtfCleanUtf8(bytes);
    }
    // Resets any shift state an earlier call left in the cached handle.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(bytes.size() * 2);
    std::array<char, 4096> buf{};
    // iconv takes a non-const input pointer, so it works on a copy of the bytes.
    std::string copy(bytes);
    char* in = copy.data();
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* o = buf.data();
        size_t oLeft = buf.size();
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf.data(), size_t(o - buf.data()));
        if (r == size_t(-1)) {
            // E2BIG only means buf is full; what it holds is already appended, so the loop goes on
            // from where iconv stopped.
            if (errno == E2BIG)
                continue;
            // An unmappable or cut-off byte: U+FFFD, and on with the next one.
            out += "\xEF\xBF\xBD"; // U+FFFD
            ++in;
            --inLeft;
            // After skipping the bad byte, the state is reset so the next byte starts fresh.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return RtfCleanUtf8(out);
}
