/*
 * Tokenises RTF from a byte view and dispatches each token to callbacks. StartReading pulls tokens
 * with GetToken, which fills rtfClass, rtfMajor, rtfMinor, rtfParam and rtfTextBuf. RouteToken
 * then sends each token to the installed destination callback when it is a destination control
 * word, and otherwise to the callback for its class. Control words are resolved against a static
 * keyword table through a word index built on first use. ResetParser installs readers that fill
 * m_fonts, m_colors and m_styles from the font table, colour table and style sheet, plus skippers
 * for info and picture groups. Callers add or replace callbacks after construction or reset, since
 * a reset clears them.
 */
#include "rtfparser.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// Each entry is {major, minor, word, hash}. Lookup gives a found word the class rtfControl and
// copies its major and minor.
std::vector<TRTFKey> buildKeywords()
{
    // Several words share one major and minor: "par", "\n" and "\r" (a backslash before a line
    // break) are all paragraph marks, and "up"/"super", "dn"/"sub", "cb"/"highlight" and both goal
    // spellings are also pairs.
    std::vector<TRTFKey> keys{
        // rtfVersion
        {rtfVersion, -1, "rtf", 0},
        // rtfDefFont
        {rtfDefFont, -1, "deff", 0},
        // rtfCharSet
        {rtfCharSet, 0, "ansi", 0}, {rtfCharSet, 1, "mac", 0}, {rtfCharSet, 2, "pc", 0},
        {rtfCharSet, 3, "pca", 0},
        // rtfDestination
        {rtfDestination, 0, "pict", 0}, {rtfDestination, 1, "NeXTGraphic", 0},
        {rtfDestination, 2, "footnote", 0}, {rtfDestination, 3, "header", 0},
        {rtfDestination, 4, "headerl", 0}, {rtfDestination, 5, "headerr", 0},
        {rtfDestination, 6, "headerf", 0}, {rtfDestination, 7, "footer", 0},
        {rtfDestination, 8, "footerl", 0}, {rtfDestination, 9, "footerr", 0},
        {rtfDestination, 10, "footerf", 0}, {rtfDestination, 11, "ftnsep", 0},
        {rtfDestination, 12, "ftnsepc", 0}, {rtfDestination, 13, "ftncn", 0}, {rtfDestination, 14, "info", 0},
        {rtfDestination, 15, "stylesheet", 0}, {rtfDestination, 16, "fonttbl", 0},
        {rtfDestination, 17, "colortbl", 0}, {rtfDestination, 18, "field", 0},
        {rtfDestination, 19, "fldinst", 0}, {rtfDestination, 20, "fldrslt", 0}, {rtfDestination, 21, "xe", 0},
        {rtfDestination, 22, "bxe", 0}, {rtfDestination, 23, "ixe", 0}, {rtfDestination, 24, "txe", 0},
        {rtfDestination, 25, "rxe", 0}, {rtfDestination, 26, "tc", 0}, {rtfDestination, 27, "bkmkstart", 0},
        {rtfDestination, 28, "bkmkend", 0}, {rtfDestination, 29, "title", 0},
        {rtfDestination, 30, "subject", 0}, {rtfDestination, 31, "author", 0},
        {rtfDestination, 32, "operator", 0}, {rtfDestination, 33, "keywords", 0},
        {rtfDestination, 34, "comment", 0}, {rtfDestination, 35, "version", 0},
        {rtfDestination, 36, "doccomm", 0}, {rtfDestination, 37, "company", 0},
        // rtfFontFamily
        {rtfFontFamily, 0, "fnil", 0}, {rtfFontFamily, 1, "froman", 0}, {rtfFontFamily, 2, "fswiss", 0},
        {rtfFontFamily, 3, "fmodern", 0}, {rtfFontFamily, 4, "fscript", 0}, {rtfFontFamily, 5, "fdecor", 0},
        {rtfFontFamily, 6, "ftech", 0},
        // rtfColorName
        {rtfColorName, 0, "red", 0}, {rtfColorName, 1, "green", 0}, {rtfColorName, 2, "blue", 0},
        // rtfSpecialChar
        {rtfSpecialChar, 0, "chpgn", 0}, {rtfSpecialChar, 1, "chftn", 0}, {rtfSpecialChar, 2, "chpict", 0},
        {rtfSpecialChar, 3, "chdate", 0}, {rtfSpecialChar, 4, "chtime", 0}, {rtfSpecialChar, 5, "|", 0},
        {rtfSpecialChar, 6, "~", 0}, {rtfSpecialChar, 7, "-", 0}, {rtfSpecialChar, 8, "_", 0},
        {rtfSpecialChar, 9, "page", 0}, {rtfSpecialChar, 10, "line", 0}, {rtfSpecialChar, 11, "par", 0},
        {rtfSpecialChar, 11, "\n", 0}, {rtfSpecialChar, 11, "\r", 0}, {rtfSpecialChar, 12, "sect", 0},
        {rtfSpecialChar, 13, "tab", 0}, {rtfSpecialChar, 14, "cell", 0}, {rtfSpecialChar, 15, "row", 0},
        {rtfSpecialChar, 17, "annotation", 0}, {rtfSpecialChar, 18, "atnid", 0},
        {rtfSpecialChar, 19, "chatn", 0}, {rtfSpecialChar, 20, "chftnsep", 0},
        {rtfSpecialChar, 21, "chftnsepc", 0}, {rtfSpecialChar, 22, "column", 0}, {rtfSpecialChar, 23, "*", 0},
        {rtfSpecialChar, 24, "vern", 0}, {rtfSpecialChar, 25, "creatim", 0},
        {rtfSpecialChar, 26, "revtim", 0}, {rtfSpecialChar, 27, "printim", 0},
        {rtfSpecialChar, 28, "buptim", 0}, {rtfSpecialChar, 29, "edmins", 0}, {rtfSpecialChar, 30, "yr", 0},
        {rtfSpecialChar, 31, "mo", 0}, {rtfSpecialChar, 32, "dy", 0}, {rtfSpecialChar, 33, "hr", 0},
        {rtfSpecialChar, 34, "min", 0}, {rtfSpecialChar, 35, "nofpages", 0},
        {rtfSpecialChar, 36, "nofwords", 0}, {rtfSpecialChar, 37, "nofchars", 0},
        {rtfSpecialChar, 38, "id", 0}, {rtfSpecialChar, 39, "u", 0}, {rtfSpecialChar, 40, "uc", 0},
        {rtfSpecialChar, 41, "ansicpg", 0},
        // rtfStyleAttr
        {rtfStyleAttr, 0, "sbasedon", 0}, {rtfStyleAttr, 1, "snext", 0},
        // rtfDocAttr
        {rtfDocAttr, 0, "paperw", 0}, {rtfDocAttr, 1, "paperh", 0}, {rtfDocAttr, 2, "margl", 0},
        {rtfDocAttr, 3, "margr", 0}, {rtfDocAttr, 4, "margt", 0}, {rtfDocAttr, 5, "margb", 0},
        {rtfDocAttr, 6, "facingp", 0}, {rtfDocAttr, 7, "gutter", 0}, {rtfDocAttr, 8, "deftab", 0},
        {rtfDocAttr, 9, "widowctrl", 0}, {rtfDocAttr, 10, "hyphhotz", 0}, {rtfDocAttr, 11, "endnotes", 0},
        {rtfDocAttr, 12, "enddoc", 0}, {rtfDocAttr, 13, "ftntj", 0}, {rtfDocAttr, 14, "ftnbj", 0},
        {rtfDocAttr, 15, "ftnstart", 0}, {rtfDocAttr, 16, "ftnrestart", 0}, {rtfDocAttr, 17, "pgnstart", 0},
        {rtfDocAttr, 18, "linestart", 0}, {rtfDocAttr, 19, "landscape", 0}, {rtfDocAttr, 20, "fracwidth", 0},
        {rtfDocAttr, 21, "nextfile", 0}, {rtfDocAttr, 22, "template", 0}, {rtfDocAttr, 23, "makeback", 0},
        {rtfDocAttr, 24, "defformat", 0}, {rtfDocAttr, 25, "revisions", 0}, {rtfDocAttr, 26, "margmirror", 0},
        {rtfDocAttr, 27, "revprop", 0}, {rtfDocAttr, 28, "revbar", 0},
        // rtfSectAttr
        {rtfSectAttr, 0, "sectd", 0}, {rtfSectAttr, 1, "sbknone", 0}, {rtfSectAttr, 2, "sbkcol", 0},
        {rtfSectAttr, 3, "sbkpage", 0}, {rtfSectAttr, 4, "sbkeven", 0}, {rtfSectAttr, 5, "sbkodd", 0},
        {rtfSectAttr, 6, "pgnstarts", 0}, {rtfSectAttr, 7, "pgncont", 0}, {rtfSectAttr, 8, "pgnrestart", 0},
        {rtfSectAttr, 9, "pgndec", 0}, {rtfSectAttr, 10, "pgnucrm", 0}, {rtfSectAttr, 11, "pgnlcrm", 0},
        {rtfSectAttr, 12, "pgnucltr", 0}, {rtfSectAttr, 13, "pgnlcltr", 0}, {rtfSectAttr, 14, "pgnx", 0},
        {rtfSectAttr, 15, "pgny", 0}, {rtfSectAttr, 16, "headery", 0}, {rtfSectAttr, 17, "footery", 0},
        {rtfSectAttr, 18, "linemod", 0}, {rtfSectAttr, 19, "linex", 0}, {rtfSectAttr, 20, "linestarts", 0},
        {rtfSectAttr, 21, "linerestart", 0}, {rtfSectAttr, 22, "lineppage", 0},
        {rtfSectAttr, 23, "linecont", 0}, {rtfSectAttr, 24, "vertalt", 0}, {rtfSectAttr, 25, "vertal", 0},
        {rtfSectAttr, 26, "vertalc", 0}, {rtfSectAttr, 27, "vertalj", 0}, {rtfSectAttr, 28, "cols", 0},
        {rtfSectAttr, 29, "colsx", 0}, {rtfSectAttr, 30, "linebetcol", 0}, {rtfSectAttr, 31, "endnhere", 0},
        {rtfSectAttr, 32, "titlepg", 0},
        // rtfTblAttr
        {rtfTblAttr, 0, "clbrdrb", 0}, {rtfTblAttr, 1, "clbrdrt", 0}, {rtfTblAttr, 2, "clbrdrl", 0},
        {rtfTblAttr, 3, "clbrdrr", 0}, {rtfTblAttr, 4, "trowd", 0}, {rtfTblAttr, 5, "trql", 0},
        {rtfTblAttr, 6, "trqr", 0}, {rtfTblAttr, 7, "trqc", 0}, {rtfTblAttr, 8, "trgaph", 0},
        {rtfTblAttr, 9, "trrh", 0}, {rtfTblAttr, 10, "trleft", 0}, {rtfTblAttr, 11, "trhdr", 0},
        {rtfTblAttr, 12, "cellx", 0}, {rtfTblAttr, 13, "clcbpat", 0}, {rtfTblAttr, 14, "clmgf", 0},
        {rtfTblAttr, 15, "clmrg", 0},
        // rtfParAttr
        {rtfParAttr, 0, "pard", 0}, {rtfParAttr, 1, "s", 0}, {rtfParAttr, 2, "ql", 0},
        {rtfParAttr, 3, "qr", 0}, {rtfParAttr, 4, "qj", 0}, {rtfParAttr, 5, "qc", 0},
        {rtfParAttr, 6, "fi", 0}, {rtfParAttr, 7, "li", 0}, {rtfParAttr, 8, "ri", 0},
        {rtfParAttr, 9, "sb", 0}, {rtfParAttr, 10, "sa", 0}, {rtfParAttr, 11, "sl", 0},
        {rtfParAttr, 12, "intbl", 0}, {rtfParAttr, 13, "keep", 0}, {rtfParAttr, 14, "keepn", 0},
        {rtfParAttr, 15, "sbys", 0}, {rtfParAttr, 16, "pagebb", 0}, {rtfParAttr, 17, "noline", 0},
        {rtfParAttr, 18, "tx", 0}, {rtfParAttr, 19, "tqr", 0}, {rtfParAttr, 20, "tqc", 0},
        {rtfParAttr, 21, "tqdec", 0}, {rtfParAttr, 22, "tb", 0}, {rtfParAttr, 23, "brdrt", 0},
        {rtfParAttr, 24, "brdrb", 0}, {rtfParAttr, 25, "brdrl", 0}, {rtfParAttr, 26, "brdrr", 0},
        {rtfParAttr, 27, "box", 0}, {rtfParAttr, 28, "bar", 0}, {rtfParAttr, 29, "brdrbtw", 0},
        {rtfParAttr, 30, "brdrs", 0}, {rtfParAttr, 31, "brdrth", 0}, {rtfParAttr, 32, "brdrsh", 0},
        {rtfParAttr, 33, "brdrdb", 0}, {rtfParAttr, 34, "brdrdot", 0}, {rtfParAttr, 35, "brdrhair", 0},
        {rtfParAttr, 36, "brsp", 0}, {rtfParAttr, 37, "tldot", 0}, {rtfParAttr, 38, "tlhyph", 0},
        {rtfParAttr, 39, "tlul", 0}, {rtfParAttr, 40, "tlth", 0},
        // rtfCharAttr
        {rtfCharAttr, 0, "plain", 0}, {rtfCharAttr, 1, "b", 0}, {rtfCharAttr, 2, "i", 0},
        {rtfCharAttr, 3, "strike", 0}, {rtfCharAttr, 4, "outl", 0}, {rtfCharAttr, 5, "shad", 0},
        {rtfCharAttr, 6, "scaps", 0}, {rtfCharAttr, 7, "caps", 0}, {rtfCharAttr, 8, "v", 0},
        {rtfCharAttr, 9, "f", 0}, {rtfCharAttr, 10, "fs", 0}, {rtfCharAttr, 11, "expnd", 0},
        {rtfCharAttr, 12, "ul", 0}, {rtfCharAttr, 13, "ulw", 0}, {rtfCharAttr, 14, "uld", 0},
        {rtfCharAttr, 15, "uldb", 0}, {rtfCharAttr, 16, "ulnone", 0}, {rtfCharAttr, 17, "up", 0},
        {rtfCharAttr, 17, "super", 0}, {rtfCharAttr, 18, "dn", 0}, {rtfCharAttr, 18, "sub", 0},
        {rtfCharAttr, 19, "revised", 0}, {rtfCharAttr, 20, "cf", 0}, {rtfCharAttr, 21, "cb", 0},
        {rtfCharAttr, 21, "highlight", 0}, {rtfCharAttr, 22, "gray", 0}, {rtfCharAttr, 23, "nosupersub", 0},
        // rtfPictAttr
        {rtfPictAttr, 0, "macpict", 0}, {rtfPictAttr, 1, "wmetafile", 0}, {rtfPictAttr, 2, "wbitmap", 0},
        {rtfPictAttr, 3, "picw", 0}, {rtfPictAttr, 4, "pich", 0}, {rtfPictAttr, 5, "picwgoal", 0},
        {rtfPictAttr, 5, "picwGoal", 0}, {rtfPictAttr, 6, "pichgoal", 0}, {rtfPictAttr, 6, "pichGoal", 0},
        {rtfPictAttr, 7, "picscalex", 0}, {rtfPictAttr, 8, "picscaley", 0}, {rtfPictAttr, 9, "picscaled", 0},
        {rtfPictAttr, 10, "piccropt", 0}, {rtfPictAttr, 11, "piccropb", 0}, {rtfPictAttr, 12, "piccropl", 0},
        {rtfPictAttr, 13, "piccropr", 0}, {rtfPictAttr, 14, "wbmbitspixel", 0},
        {rtfPictAttr, 15, "wbmplanes", 0}, {rtfPictAttr, 16, "wbmwidthbytes", 0}, {rtfPictAttr, 17, "bin", 0},
        {rtfPictAttr, 18, "pngblip", 0}, {rtfPictAttr, 19, "jpegblip", 0},
        // rtfNeXTGrAttr
        {rtfNeXTGrAttr, 0, "width", 0}, {rtfNeXTGrAttr, 1, "height", 0},
        // rtfFieldAttr
        {rtfFieldAttr, 0, "flddirty", 0}, {rtfFieldAttr, 1, "fldedit", 0}, {rtfFieldAttr, 2, "fldlock", 0},
        {rtfFieldAttr, 3, "fldpriv", 0},
        // rtfTOCAttr
        {rtfTOCAttr, 0, "tcf", 0}, {rtfTOCAttr, 1, "tcl", 0},
        // rtfPosAttr
        {rtfPosAttr, 0, "posx", 0}, {rtfPosAttr, 1, "posxc", 0}, {rtfPosAttr, 2, "posxi", 0},
        {rtfPosAttr, 3, "posxl", 0}, {rtfPosAttr, 4, "posxo", 0}, {rtfPosAttr, 5, "posxr", 0},
        {rtfPosAttr, 6, "posy", 0}, {rtfPosAttr, 7, "posyil", 0}, {rtfPosAttr, 8, "posyt", 0},
        {rtfPosAttr, 9, "posyc", 0}, {rtfPosAttr, 10, "posyb", 0}, {rtfPosAttr, 11, "absw", 0},
        {rtfPosAttr, 12, "dxfrtext", 0}, {rtfPosAttr, 13, "pvmrg", 0}, {rtfPosAttr, 14, "pvpg", 0},
        {rtfPosAttr, 15, "phmrg", 0}, {rtfPosAttr, 16, "phpg", 0}, {rtfPosAttr, 17, "phcol", 0},
        {0, 0, "", 0},
    };
    // The hash column is filled here from each word, so the literal can leave it 0.
    for (TRTFKey& k : keys)
        k.rtfKHash = RtfHash(k.rtfKStr);
    return keys;
}

// These are ASCII-only tests, independent of the locale.
bool isAlpha(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

} // namespace

const std::vector<TRTFKey>& RtfKeywords()
{
    // The function-local static is built on the first call and shared by every parser.
    static const std::vector<TRTFKey> keys = buildKeywords();
    return keys;
}

int32_t RtfHash(std::string_view s)
{
    // The hash is the byte sum: "ab" gives 97 + 98 = 195, so words with the same letters in a
    // different order share a hash.
    int32_t h = 0;
    for (unsigned char c : s)
        h += c;
    return h;
}

// Characters outside 0-9, a-f and A-F count as 0, so \'zz reads as byte 0.
int RtfHexVal(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

TRTFParser::TRTFParser(std::string_view input)
    : m_input(input)
{
    RtfKeywords(); // the hash column is filled once, before the first lookup
    ResetParser();
}

void TRTFParser::ResetParser()
{
    // Any callbacks the caller installed are dropped here, so callbacks must be set after
    // construction or a reset.
    m_classCallbacks.fill(nullptr);
    m_destCallbacks.fill(nullptr);
    // Table destinations get built-in readers; info and picture groups are skipped unless their
    // callbacks are replaced.
    m_destCallbacks[rtfFontTbl] = [this] { ReadFontTbl(); };
    m_destCallbacks[rtfColorTbl] = [this] { ReadColorTbl(); };
    m_destCallbacks[rtfStyleSheet] = [this] { ReadStyleSheet(); };
    m_destCallbacks[rtfInfo] = [this] { ReadInfoGroup(); };
    m_destCallbacks[rtfPict] = [this] { ReadPictGroup(); };
    m_readHook = nullptr;
    m_fonts.clear();
    m_colors.clear();
    m_styles.clear();
    // There is no current token and no pushed-back character.
    rtfClass = -1;
    m_pushedChar = rtfEOFChar;
    m_pos = 0;
}

void TRTFParser::SetClassCallback(int Aclass, Callback callback)
{
    // Classes outside the callback array are ignored.
    if (Aclass >= 0 && Aclass < rtfMaxClass)
        m_classCallbacks[size_t(Aclass)] = std::move(callback);
}

TRTFParser::Callback TRTFParser::GetClassCallback(int Aclass) const
{
    if (Aclass >= 0 && Aclass < rtfMaxClass)
        return m_classCallbacks[size_t(Aclass)];
    return nullptr;
}

void TRTFParser::SetDestinationCallback(int ADestination, Callback callback)
{
    if (ADestination >= 0 && ADestination < rtfMaxDestination)
        m_destCallbacks[size_t(ADestination)] = std::move(callback);
}

TRTFParser::Callback TRTFParser::GetDestinationCallback(int ADestination) const
{
    if (ADestination >= 0 && ADestination < rtfMaxDestination)
        return m_destCallbacks[size_t(ADestination)];
    return nullptr;
}

void TRTFParser::StartReading()
{
    // Reading always starts from the beginning of the input.
    m_pos = 0;
    m_pushedChar = rtfEOFChar;
    // Each token is routed before the next is read. Callbacks may read further tokens themselves,
    // as the table readers do.
    while (GetToken() != rtfEOF)
        RouteToken();
}

int TRTFParser::GetToken()
{
    for (;;) {
        ReadToken();
        // The read hook sees every token, including the raw line breaks skipped just below.
        if (m_readHook)
            m_readHook();
        // Raw CR and LF in the input are not content and are never returned.
        if (rtfClass == rtfText && (rtfMajor == 13 || rtfMajor == 10))
            continue;
        return rtfClass;
    }
}

void TRTFParser::RouteToken()
{
    // A class outside the callback array is reported instead of routed.
    if (rtfClass < 0 || rtfClass >= rtfMaxClass) {
        Error("No such class : " + rtfTextBuf);
        return;
    }
    // A destination word with an installed callback goes there. Otherwise, and for every other
    // token, the class callback runs if one is set.
    if (CheckCM(rtfControl, rtfDestination) && rtfMinor >= 0 && rtfMinor < rtfMaxDestination) {
        if (const Callback& cb = m_destCallbacks[size_t(rtfMinor)]) {
            cb();
            return;
        }
    }
    if (const Callback& cb = m_classCallbacks[size_t(rtfClass)])
        cb();
}

void TRTFParser::SkipGroup()
{
    // This is called after the opening brace was read: level 1 counts it, and reading stops after
    // the matching brace or at end of input. Example: after \info in {\info{\title x}}, the inner
    // braces take the level to 2 and back to 1, and the last brace ends it at 0.
    int level = 1;
    while (GetToken() != rtfEOF) {
        if (rtfClass == rtfGroup) {
            if (rtfMajor == rtfBeginGroup) {
                ++level;
            } else if (rtfMajor == rtfEndGroup) {
                if (--level < 1)
                    break;
            }
        }
    }
}

int TRTFParser::GetChar()
{
    // Past the end this returns rtfEOFChar, which every caller checks.
    if (m_pos >= m_input.size())
        return rtfEOFChar;
    int c = static_cast<unsigned char>(m_input[m_pos++]);
    if (c >= 128)
        c = '?';
    // rtfTextBuf keeps the raw text of the token, capped at kMaxText.
    if (rtfTextBuf.size() < kMaxText)
        rtfTextBuf.push_back(char(c));
    return c;
}

void TRTFParser::ReadToken()
{
    // Each token starts from a clean state: unknown class and no parameter.
    rtfClass = rtfUnknown;
    rtfMajor = 0;
    rtfMinor = 0;
    rtfParam = rtfNoParam;
    rtfTextBuf.clear();
    FTokenClass = 0;

    int c;
    // A character pushed back after the previous control word is taken first. It is added to
    // rtfTextBuf by hand because GetChar did not read it this time.
    if (m_pushedChar != rtfEOFChar) {
        c = m_pushedChar;
        rtfTextBuf.push_back(char(c));
        m_pushedChar = rtfEOFChar;
    } else {
        c = GetChar();
    }
    if (c == rtfEOFChar) {
        rtfClass = rtfEOF;
        return;
    }
    if (c == '{' || c == '}') {
        rtfClass = rtfGroup;
        rtfMajor = c == '{' ? rtfBeginGroup : rtfEndGroup;
        return;
    }
    // Byte 8 is read as a \tab control.
    if (c == 8) {
        rtfClass = rtfControl;
        rtfMajor = rtfSpecialChar;
        rtfMinor = rtfTab;
        return;
    }
    if (c != '\\') {
        rtfClass = rtfText;
        rtfMajor = c;
        return;
    }

    c = GetChar();
    // A backslash at the end of input stays an unknown token.
    if (c == rtfEOFChar)
        return; // stays unknown
    if (isAlpha(c)) {
        std::string word(1, char(c));
        // A word longer than kMaxWord is read to its end but not looked up, so it stays unknown.
        bool tooLong = false;
        while ((c = GetChar()) != rtfEOFChar && isAlpha(c)) {
            if (word.size() < kMaxWord)
                word.push_back(char(c));
            else
                tooLong = true;
        }
        if (tooLong)
            FTokenClass = rtfControl; // looked up, never found
        else
            Lookup(word);
        // An optional '-' followed by digits forms the parameter; a '-' with no digits after it is
        // consumed and leaves no parameter.
        bool negative = false;
        if (c == '-') {
            negative = true;
            c = GetChar();
        }
        if (c != rtfEOFChar && isDigit(c)) {
            int64_t value = 0;
            while (c != rtfEOFChar && isDigit(c)) {
                // Accumulation stops at INT32_MAX + 1, so the int64 cannot overflow. After the
                // sign, the clamp gives INT32_MAX for huge positives, such as \fs99999999999, and
                // exactly INT32_MIN for -2147483648.
                value = std::min<int64_t>(value * 10 + (c - '0'), int64_t(std::numeric_limits<int32_t>::max()) + 1);
                c = GetChar();
            }
            if (negative)
                value = -value;
            rtfParam = int(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
        }
        // A space after the word is its delimiter and is dropped, while any other character is
        // pushed back for the next token. Either way it is removed from rtfTextBuf.
        if (c != rtfEOFChar) {
            if (c != ' ')
                m_pushedChar = c;
            if (!rtfTextBuf.empty())
                rtfTextBuf.pop_back();
        }
        return;
    }
    // \'xx gives a text token holding that byte value; a missing digit at end of input leaves the
    // token unknown.
    if (c == '\'') {
        const int hi = GetChar();
        if (hi == rtfEOFChar)
            return;
        const int lo = GetChar();
        if (lo == rtfEOFChar)
            return;
        rtfClass = rtfText;
        rtfMajor = RtfHexVal(hi) * 16 + RtfHexVal(lo);
        return;
    }
    // Escaped braces, backslash, ':' and ';' are literal text.
    if (c == ':' || c == '{' || c == '}' || c == ';' || c == '\\') {
        rtfClass = rtfText;
        rtfMajor = c;
        return;
    }
    // Any other symbol is looked up as a one-character word: \~, \*, \- and a backslash before CR
    // or LF, which maps to \par.
    const char symbol = char(c);
    Lookup(std::string_view(&symbol, 1));
}

void TRTFParser::Lookup(std::string_view word)
{
    // The first entry of the table with this word; an index built once over
    // the table finds it without scanning all of it.
    static const std::unordered_map<std::string_view, const TRTFKey*> index = [] {
        std::unordered_map<std::string_view, const TRTFKey*> m;
        for (const TRTFKey& k : RtfKeywords())
            if (k.rtfKStr[0] != '\0')
                m.emplace(k.rtfKStr, &k); // emplace keeps the first of equal words
        return m;
    }();
    // FTokenClass marks the token as a control word even when the word is unknown, in which case
    // rtfClass stays rtfUnknown.
    FTokenClass = rtfControl;
    const auto it = index.find(word);
    if (it == index.end()) {
        rtfClass = rtfUnknown;
        return;
    }
    rtfClass = rtfControl;
    rtfMajor = it->second->rtfKMajor;
    rtfMinor = it->second->rtfKMinor;
}

const TRTFFont* TRTFParser::GetFont(int num) const
{
    // -1 asks for the last font defined. Otherwise the search runs from the back, so a later entry
    // with the same number wins, and nullptr means no match.
    if (m_fonts.empty())
        return nullptr;
    if (num == -1)
        return &m_fonts.back();
    for (auto it = m_fonts.rbegin(); it != m_fonts.rend(); ++it)
        if (it->rtfFNum == num)
            return &*it;
    return nullptr;
}

const TRTFColor* TRTFParser::GetColor(int num) const
{
    // The same rules apply as for GetFont. Colour numbers are table positions, so \cf0 names the
    // first entry.
    if (m_colors.empty())
        return nullptr;
    if (num == -1)
        return &m_colors.back();
    for (auto it = m_colors.rbegin(); it != m_colors.rend(); ++it)
        if (it->rtfCNum == num)
            return &*it;
    return nullptr;
}

void TRTFParser::Error(const std::string& msg)
{
    // Errors are only reported and never stop parsing; without a handler they are dropped.
    if (OnRTFError)
        OnRTFError(msg);
}

void TRTFParser::ReadFontTbl()
{
    bool known = false;  // the first entry decides the form
    bool braced = false; // each entry in a group of its own
    for (;;) {
        // This runs after \fonttbl and reads until the closing brace of the table group or the end
        // of input.
        GetToken();
        if (rtfClass == rtfEOF || CheckCM(rtfGroup, rtfEndGroup))
            break;
        if (!known) {
            // The first token decides: \fN means entries follow each other bare, and '{' means
            // each entry has its own group. Any other token is reported and skipped until one of
            // these appears.
            if (CheckCMM(rtfControl, rtfCharAttr, rtfFontNum)) {
                braced = false;
            } else if (CheckCM(rtfGroup, rtfBeginGroup)) {
                braced = true;
            } else {
                Error("FTErr - Cannot determine format");
                continue;
            }
            known = true;
        }
        if (braced) {
            if (!CheckCM(rtfGroup, rtfBeginGroup)) {
                Error("FTErr - missing {");
                continue;
            }
            GetToken();
        }
        // The entry is added before its parts are checked, so a malformed entry still takes a
        // place with whatever was read.
        m_fonts.push_back(TRTFFont{});
        TRTFFont& font = m_fonts.back();
        if (!CheckCMM(rtfControl, rtfCharAttr, rtfFontNum)) {
            Error("FTErr - missing font number");
        } else {
            font.rtfFNum = rtfParam;
            GetToken();
        }
        if (!CheckCM(rtfControl, rtfFontFamily)) {
            Error("FTErr - missing font family ");
        } else {
            font.rtfFFamily = rtfMinor;
            GetToken();
        }
        // Further control words (\fcharset, \fprq, unknown ones) and nested
        // groups (\panose, ...) before the name.
        while (rtfClass != rtfEOF && rtfClass != rtfText && !CheckCM(rtfGroup, rtfEndGroup)) {
            // A nested group is skipped whole before the next token.
            if (CheckCM(rtfGroup, rtfBeginGroup))
                SkipGroup();
            GetToken();
        }
        // The name up to ";"; an alternate font's group may stand inside it.
        while ((rtfClass == rtfText && rtfMajor != ';') || CheckCM(rtfGroup, rtfBeginGroup)) {
            // The current token is the group's opening brace; SkipGroup consumes up to its match.
            if (rtfClass == rtfGroup)
                SkipGroup();
            else if (font.rtfFName.size() < kMaxText)
                font.rtfFName.push_back(char(rtfMajor));
            GetToken();
        }
        if (font.rtfFName.empty())
            Error("FTErr - missing font name");
        if (rtfClass == rtfEOF)
            break;
        if (!braced) {
            // The token after ";" starts the next entry; a "}" instead of ";"
            // ends the table.
            if (CheckCM(rtfGroup, rtfEndGroup))
                break;
            continue;
        }
        // In braced form, after ';' the entry's group may hold alternate font groups before its
        // '}'.
        if (CheckCM(rtfText, ';'))
            GetToken();
        while (CheckCM(rtfGroup, rtfBeginGroup)) { // an alternate font
            SkipGroup();
            GetToken();
        }
        if (!CheckCM(rtfGroup, rtfEndGroup))
            Error("FTErr - missing }");
        if (rtfClass == rtfEOF)
            break;
    }
    // Routes the last token read, normally the table's closing brace, so class callbacks see the
    // group end that matches the brace before \fonttbl.
    RouteToken();
}

// Each entry runs to ';' and is numbered by position. Example: {\colortbl;\red255\green128\blue0;}
// gives entry 0 from the bare ';' with TRTFColor's defaults, and entry 1 with 255, 128, 0.
void TRTFParser::ReadColorTbl()
{
    for (;;) {
        GetToken();
        if (rtfClass == rtfEOF || CheckCM(rtfGroup, rtfEndGroup))
            break;
        TRTFColor color;
        color.rtfCNum = int(m_colors.size());
        bool malformed = false;
        while (rtfClass != rtfEOF && !CheckCM(rtfText, ';') && !CheckCM(rtfGroup, rtfEndGroup)) {
            if (CheckCM(rtfControl, rtfColorName)) {
                // A colour word without a number gives 0.
                const int value = rtfParam == rtfNoParam ? 0 : rtfParam;
                if (rtfMinor == 0)
                    color.rtfCRed = value;
                else if (rtfMinor == 1)
                    color.rtfCGreen = value;
                else
                    color.rtfCBlue = value;
            } else {
                // Anything else inside an entry marks it malformed, but the colour is still kept.
                malformed = true;
            }
            GetToken();
        }
        m_colors.push_back(color);
        if (malformed || !CheckCM(rtfText, ';'))
            Error("CTErr - malformed entry");
        // A '}' before ';' ends the table after that entry has been kept.
        if (rtfClass == rtfEOF || CheckCM(rtfGroup, rtfEndGroup))
            break;
    }
    RouteToken();
}

void TRTFParser::ReadStyleSheet()
{
    // Each style is its own group: control words up to the first text token, then the name up to
    // ';'.
    for (;;) {
        GetToken();
        if (rtfClass == rtfEOF || CheckCM(rtfGroup, rtfEndGroup))
            break;
        if (!CheckCM(rtfGroup, rtfBeginGroup)) {
            Error("SSErr - missing {");
            continue;
        }
        TRTFStyle style;
        for (;;) {
            GetToken();
            if (rtfClass == rtfEOF || rtfClass == rtfText || CheckCM(rtfGroup, rtfEndGroup))
                break;
            if (CheckCM(rtfGroup, rtfBeginGroup)) {
                // Nested groups inside a style are skipped.
                SkipGroup();
            } else if (CheckCMM(rtfControl, rtfParAttr, rtfStyleNum)) {
                style.rtfSNum = rtfParam;
            } else if (CheckCMM(rtfControl, rtfStyleAttr, rtfBasedOn)) {
                style.rtfSBasedOn = rtfParam;
            } else if (CheckCMM(rtfControl, rtfStyleAttr, rtfNext)) {
                style.rtfSNextPar = rtfParam;
            } else if (rtfClass == rtfControl) {
                // Other control words are stored with their raw text, for the caller to apply.
                style.rtfSSEList.push_back({rtfClass, rtfMajor, rtfMinor, rtfParam, rtfTextBuf});
            }
        }
        while (rtfClass == rtfText && rtfMajor != ';') {
            if (style.rtfSName.size() < kMaxText)
                style.rtfSName.push_back(char(rtfMajor));
            GetToken();
        }
        if (style.rtfSName.empty())
            Error("SSErr - missing style name");
        // A style without \s gets number 0; this is reported unless the style is named Normal.
        if (style.rtfSNum < 0) {
            if (style.rtfSName != "Normal")
                Error("SSErr - missing style number");
            style.rtfSNum = 0;
        }
        // A style whose next-paragraph style is still -1 is followed by itself.
        if (style.rtfSNextPar == -1)
            style.rtfSNextPar = style.rtfSNum;
        m_styles.push_back(std::move(style));
        if (CheckCM(rtfText, ';'))
            GetToken();
        if (!CheckCM(rtfGroup, rtfEndGroup))
            Error("SSErr - missing }");
        if (rtfClass == rtfEOF)
            break;
    }
    // The closing token is routed, as in the other table readers.
    RouteToken();
}

void TRTFParser::ReadInfoGroup()
{
    // The group's content is not read: SkipGroup consumes it up to the matching brace, and that
    // brace is then routed.
    SkipGroup();
    RouteToken();
}

void TRTFParser::ReadPictGroup()
{
    // Picture groups are skipped and closed the same way as info groups.
    SkipGroup();
    RouteToken();
}
