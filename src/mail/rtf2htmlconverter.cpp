/*
 * Turns an RTF document into an HTML page. StartReading drives the parser, which calls back into
 * DoText, DoGroup, DoCtrl and DoPicture; these collect text and formats in converter state. Text
 * passes through three buffers: code-page bytes in FAnsiText, UTF-8 for the current run in
 * FCurrText, and finished styled spans in FCurrParText, which become a paragraph, a table cell or
 * part of a row. FStack saves destination, character and paragraph format at each group start and
 * restores them at its end. Finished rows wait in FTblRows until the table closes, and picture hex
 * waits in FPictData until it is emitted as a base64 data URL.
 */
#include "rtf2htmlconverter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace {

// One decimal with "." whatever the process locale.
std::string fmt1(double v)
{
    // NaN and infinities print as 0.0. Example: 12 * 0.67 = 8.04 prints as "8.0".
    if (!std::isfinite(v))
        v = 0;
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 1);
    // A fixed-format value too long for 64 characters, such as 1e300, makes to_chars fail and
    // gives "0.0".
    if (r.ec != std::errc())
        return "0.0";
    return std::string(buf.data(), r.ptr);
}

// Writes cp as 1 to 4 bytes without checking range or surrogates. The callers in this file pass
// U+FFFD, a non-surrogate value up to 0xFFFF, or a code point combined from a surrogate pair.
// Example: U+00E9 gives 0xC3 0xA9.
void encodeUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Code points an HTML page may not carry: controls but tab, LF and CR, and
// the noncharacters.
bool forbidden(uint32_t cp)
{
    if (cp < 0x20)
        return cp != 9 && cp != 10 && cp != 13;
    // DEL and the C1 controls.
    if (cp >= 0x7F && cp <= 0x9F)
        return true;
    if (cp >= 0xFDD0 && cp <= 0xFDEF)
        return true;
    // True for U+FFFE, U+FFFF and the last two code points of every plane, e.g. 0x1FFFE.
    return (cp & 0xFFFE) == 0xFFFE;
}

constexpr uint32_t kReplacement = 0xFFFD;

// Saturates 64-bit products, such as a pixel width times a scale percentage, into int range.
int clampToInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A control word written without a number reads as absent, which defaults to 0.
int param(const TRTFParser& p, int absent = 0) { return p.rtfParam == rtfNoParam ? absent : p.rtfParam; }

} // namespace

// Walks the bytes one sequence at a time. A bad lead byte, a truncated or broken sequence, an
// overlong 3- or 4-byte form, a surrogate or a value above U+10FFFF writes one U+FFFD and advances
// a single byte, so the next byte is tried as a fresh lead. Valid but forbidden code points are
// dropped silently. Example: 'a', 0xC3, 'b' gives 'a', U+FFFD, 'b', because 'b' is no continuation
// byte.
std::string RtfCleanUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // Leads 0xC0 and 0xC1 can only start overlong 2-byte forms, so they are excluded here
            // and no 2-byte overlong check is needed below.
            cp = c & 0x1F;
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F;
            len = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // Leads above 0xF4 would encode values beyond U+10FFFF.
            cp = c & 0x07;
            len = 4;
        }
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) {
            const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
            if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                ok = false;
        }
        if (!ok) {
            encodeUtf8(out, kReplacement);
            ++i;
            continue;
        }
        // Valid bytes are copied unchanged rather than re-encoded.
        if (!forbidden(cp))
            out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

// Replaces the five characters that matter in HTML text and quoted attributes. All other bytes,
// including UTF-8, pass through unchanged.
std::string RtfHtmlEscape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Standard Base64 with '=' padding: each three bytes become four characters.
std::string RtfBase64(std::string_view bytes)
{
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // (n + 2) / 3 * 4 is the exact output length, e.g. n = 4 gives 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // The loop takes whole triples only; the 0, 1 or 2 bytes left over are padded below. Example:
    // 4 bytes give one group plus an "XX==" tail.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out.push_back(table[(v >> 18) & 63]);
        out.push_back(table[(v >> 12) & 63]);
        out.push_back(table[(v >> 6) & 63]);
        out.push_back(table[v & 63]);
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        out.push_back(table[(v >> 18) & 63]);
        out.push_back(table[(v >> 12) & 63]);
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out.push_back(table[(v >> 18) & 63]);
        out.push_back(table[(v >> 12) & 63]);
        out.push_back(table[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}


TRtf2HtmlConverter::TRtf2HtmlConverter(std::string_view rtf, int APixelsPerInch)
    : FParser(std::make_unique<TRTFParser>(rtf))
    , FPixelsPerInch(APixelsPerInch)
{
    // The lambdas capture this. Because the parser is held in FParser, it lives exactly as long as
    // the converter.
    FParser->SetClassCallback(rtfText, [this] { DoText(); });
    FParser->SetClassCallback(rtfGroup, [this] { DoGroup(); });
    FParser->SetClassCallback(rtfControl, [this] { DoCtrl(); });
    FParser->SetDestinationCallback(rtfPict, [this] { DoPicture(); });
}

TRtf2HtmlConverter::~TRtf2HtmlConverter() = default;

// Twips are 1/1440 inch. The result is rounded to nearest and clamped to int, and a non-finite
// value gives 0. Example: 720 twips at 96 PPI gives 48 px.
int TRtf2HtmlConverter::TwipsToPx(double twips, int PPI)
{
    const double px = std::nearbyint(double(PPI) * twips / 1440.0);
    if (!std::isfinite(px))
        return 0;
    return int(std::clamp(px, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

std::string TRtf2HtmlConverter::ConvertCodePage(const std::string& bytes)
{
    return m_codePages.toUtf8(FCodePage, bytes);
}

// Caches the CSS font-family declaration per font number. An unknown number or -1 yields an empty
// string, so the span has no font-family. Font names are converted with the current code page,
// which is why the code-page handlers clear this cache.
const std::string& TRtf2HtmlConverter::FontDeclaration(int fontNum)
{
    auto it = m_fontDeclarations.find(fontNum);
    if (it == m_fontDeclarations.end()) {
        std::string decl;
        if (const TRTFFont* entry = FParser->GetFont(fontNum); entry && fontNum != -1)
            decl = "font-family:" + RtfHtmlEscape(ConvertCodePage(entry->rtfFName)) + ";";
        it = m_fontDeclarations.emplace(fontNum, std::move(decl)).first;
    }
    return it->second;
}

// Caches formatted numbers by value and empties the map once it holds 256 entries. A returned
// reference stays valid only until a later call clears the map, so callers append it at once.
const std::string& TRtf2HtmlConverter::Fmt1(double value)
{
    auto it = m_numbers.find(value);
    if (it == m_numbers.end()) {
        if (m_numbers.size() >= 256)
            m_numbers.clear();
        it = m_numbers.emplace(value, fmt1(value)).first;
    }
    return it->second;
}

// Escaping <, > and & is enough for element text; forbidden code points are dropped.
void TRtf2HtmlConverter::AppendCodePoint(std::string& out, uint32_t cp)
{
    if (forbidden(cp))
        return;
    switch (cp) {
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '&': out += "&amp;"; return;
    default: encodeUtf8(out, cp);
    }
}

// Converts all of FAnsiText as one block with the current FCodePage, so callers flush it before
// the code page changes.
void TRtf2HtmlConverter::FlushAnsi()
{
    if (FAnsiText.empty())
        return;
    FCurrText += ConvertCodePage(FAnsiText);
    FAnsiText.clear();
}

// A high surrogate that no low surrogate followed becomes U+FFFD. FAnsiText is flushed first so
// its bytes stay ahead of the replacement in FCurrText.
void TRtf2HtmlConverter::FlushPendingHighSurrogate()
{
    if (!FPendingHigh)
        return;
    FPendingHigh = 0;
    FlushAnsi();
    encodeUtf8(FCurrText, kReplacement);
}

// True after a row definition until its \row: the table is open and not waiting after a finished
// row.
bool TRtf2HtmlConverter::InRow() const
{
    return (FTextState & rtsPreparingTable) && !(FTextState & rtsWaitingForNextRow);
}

void TRtf2HtmlConverter::WriteLine(std::string line)
{
    // Two spaces per level; a negative level counts as zero.
    if (Indented)
        line.insert(0, size_t(std::max(0, FIndentLevel)) * 2, ' ');
    FOutput.push_back(std::move(line));
}

// Resets the per-document state so the converter can run again, writes the page head, and lets the
// parser drive the callbacks. It then flushes whatever the input left open, in this order: the
// last run, a half-finished row or the last paragraph, and an open table. Lines are joined with
// CRLF, and none follows the last line.
std::string TRtf2HtmlConverter::ConvertToHtml(const std::string& ATitle)
{
    FTitle = ATitle;
    FActiveDestination = -1;
    FOutput.clear();
    FSetBr = false;
    FVersionOK = false;
    FCodePage.clear();
    FTextState = 0;
    FStack.clear();
    FActiveCharFormat = TRtfCharFormat{};
    FActiveParFormat = TRtfParFormat{};
    FActivePictAttrib = TRtfPictAttrib{};
    FTblAttrib = TRtfTblAttrib{};
    FTblRows.clear();
    FCurrUnicodeCounter = 0;
    FPendingHigh = 0;
    FDefaultFontSize = 0;
    FCurrParText.clear();
    FCurrText.clear();
    FAnsiText.clear();
    FPictData.clear();
    m_fontDeclarations.clear();

    FOutput.push_back("<html>");
    FOutput.push_back("  <head>");
    FOutput.push_back("    <meta charset=\"utf-8\">");
    // The title is cleaned to valid UTF-8 before escaping, since the page declares utf-8.
    FOutput.push_back("    <title>" + RtfHtmlEscape(RtfCleanUtf8(FTitle)) + "</title>");
    FOutput.push_back("  </head>");
    FOutput.push_back("  <body>");
    // Body content starts at depth 1; DoGroup never lets it fall below that.
    FIndentLevel = 1;

    FParser->StartReading();

    // Back in main text, the final flushes treat anything left over as body text, even if the
    // input ended inside a picture group.
    FActiveDestination = -1;
    CloseRun();
    if (InRow() && (!FCurrParText.empty() || !FTblAttrib.CellText.empty())) {
        // The document ends inside a table row: its cells are kept as a row.
        WriteTableRow();
    } else if (!FCurrParText.empty()) {
        WriteParagraph();
    }
    // Rows that \row finished but that are not yet written go out here as a table.
    if (FTextState & rtsPreparingTable)
        WriteTable();
    FOutput.push_back("  </body>");
    FOutput.push_back("</html>");

    // Adds two bytes per line for the CRLF separator so the page is built in one allocation.
    size_t size = 0;
    for (const std::string& l : FOutput)
        size += l.size() + 2;
    std::string page;
    page.reserve(size);
    for (size_t i = 0; i < FOutput.size(); ++i) {
        if (i)
            page += "\r\n";
        page += FOutput[i];
    }
    return page;
}

void TRtf2HtmlConverter::DoText()
{
    const int c = FParser->rtfMajor;
    if (FActiveDestination == -1) {
        if ((FTextState & rtsPreparingParFormat) && !FCurrParText.empty())
            WriteParagraph();
        FTextState &= ~TRtfTextStates(rtsPreparingParFormat | rtsPreparingCharFormat);
    }
    if (FCurrUnicodeCounter > 0) {
        --FCurrUnicodeCounter;
        return;
    }
    if (c == 0)
        return;
    // Inside a picture every byte goes to FPictData, where WritePicture skips the whitespace and
    // decodes the hex.
    if (FActiveDestination == 0) {
        FPictData.push_back(char(c));
        return;
    }
    FlushPendingHighSurrogate();
    if (c < 0x20 && c != 9 && c != 10 && c != 13)
        return;
    switch (c) {
    case '<': FAnsiText += "&lt;"; break;
    case '>': FAnsiText += "&gt;"; break;
    case '&': FAnsiText += "&amp;"; break;
    default: FAnsiText.push_back(char(c));
    }
}

void TRtf2HtmlConverter::DoGroup()
{
    // Before \rtf1 is seen, braces are neither pushed nor popped.
    if (!FVersionOK)
        return;
    if (FParser->rtfMajor == rtfBeginGroup) {
        ++FIndentLevel;
        FStack.push_back({FActiveDestination, FActiveCharFormat, FActiveParFormat});
        return;
    }
    if (FActiveDestination == -1) {
        // The group that holds the table ends: the table is written. A group
        // inside a cell ({\b ...}) leaves the table open.
        if ((FTextState & rtsPreparingTable) && FStack.size() <= FTableDepth && !InRow())
            WriteTable();
        // The run and a pending paragraph are written before the saved formats are restored below,
        // so text inside the group keeps the group's formatting.
        CloseRun();
        if ((FTextState & rtsPreparingParFormat) && !FCurrParText.empty())
            WriteParagraph();
    }
    const bool wasPicture = FActiveDestination == 0;
    // An unmatched closing brace leaves all formats as they are.
    if (!FStack.empty()) {
        const TRtfStackElement& top = FStack.back();
        FActiveDestination = top.Destination;
        FActiveCharFormat = top.CharFormat;
        FActiveParFormat = top.ParFormat;
        FStack.pop_back();
    }
    // The picture is written when its group closes and the restored destination is no longer a
    // picture.
    if (wasPicture && FActiveDestination != 0)
        WritePicture();
    // Depth never drops below 1, even on unmatched closing braces.
    FIndentLevel = std::max(1, FIndentLevel - 1);
}

void TRtf2HtmlConverter::DoCtrl()
{
    switch (FParser->rtfMajor) {
    case rtfVersion:
        // Only version 1 turns on group tracking; any other number turns it off.
        FVersionOK = FParser->rtfParam == 1;
        break;
    case rtfDefFont:
        FActiveCharFormat.DefaultFontNum = param(*FParser);
        break;
    case rtfCharSet: DoCharSet(); break;
    case rtfSpecialChar: DoSpecialChar(); break;
    case rtfTblAttr: DoTblAttributes(); break;
    case rtfParAttr: DoParAttributes(); break;
    case rtfCharAttr: DoCharAttributes(); break;
    case rtfPictAttr: DoPictAttributes(); break;
    default: break;
    }
}

void TRtf2HtmlConverter::DoCharSet()
{
    FlushAnsi(); // text so far belongs to the code page it was written in
    // Font names are converted with the code page, so the cached declarations are stale.
    m_fontDeclarations.clear();
    switch (FParser->rtfMinor) {
    case rtfAnsiCharSet: FCodePage = "ansi"; break;
    case rtfMacCharSet: FCodePage = "macintosh"; break;
    case rtfPcCharSet: FCodePage = "cp437"; break;
    case rtfPcaCharSet: FCodePage = "cp850"; break;
    // Other charsets keep the current code page.
    default: break;
    }
}

void TRtf2HtmlConverter::DoSpecialChar()
{
    switch (FParser->rtfMinor) {
    // The markup goes into FAnsiText together with the plain characters, so it keeps its place
    // among them.
    case rtfNoBrkSpace: FAnsiText += "&nbsp;"; break;
    case rtfLine: FAnsiText += "<br />"; break;
    case rtfTab: FAnsiText += "&#9;"; break;
    case rtfPar:
        // \par inside a picture is ignored.
        if (FActiveDestination == 0)
            break;
        CloseRun();
        // A \par between \cell controls adds a line break to the cell text instead of a paragraph.
        if (InRow()) {
            // A paragraph inside a cell stays in the cell.
            FCurrParText += "<br />";
            break;
        }
        WriteParagraph();
        // Set so that paragraph controls and the next text are handled as the start of a new
        // paragraph.
        FTextState |= rtsPreparingParFormat;
        break;
    case rtfCell:
        CloseRun();
        // The cell text is pushed even when empty, so later cells keep their column.
        FTblAttrib.CellText.push_back(FCurrParText);
        FCurrText.clear();
        FCurrParText.clear();
        FAnsiText.clear();
        break;
    case rtfRow: WriteTableRow(); break;
    case rtfOptDest:
        // SkipGroup consumes the rest of the group. The frame pushed at its opening brace is
        // popped here, as DoGroup would do at the end, but no text is written.
        FParser->SkipGroup();
        if (FVersionOK && !FStack.empty()) {
            const TRtfStackElement& top = FStack.back();
            FActiveDestination = top.Destination;
            FActiveCharFormat = top.CharFormat;
            FActiveParFormat = top.ParFormat;
            FStack.pop_back();
            FIndentLevel = std::max(1, FIndentLevel - 1);
        }
        break;
    case rtfUnicode: {
        if (FParser->rtfParam == rtfNoParam || FActiveDestination == 0)
            break;
        FlushAnsi();
        // Masking to 16 bits maps negative RTF values to their unsigned form: -4064 becomes
        // 0xF020.
        const uint32_t u = uint32_t(FParser->rtfParam) & 0xFFFF;
        if (u >= 0xD800 && u <= 0xDBFF) {
            FlushPendingHighSurrogate();
            FPendingHigh = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            if (FPendingHigh) {
                const uint32_t cp = 0x10000 + ((FPendingHigh - 0xD800) << 10) + (u - 0xDC00);
                FPendingHigh = 0;
                AppendCodePoint(FCurrText, cp);
            } else {
                // A low surrogate with no high one before it becomes U+FFFD.
                encodeUtf8(FCurrText, kReplacement);
            }
        } else {
            FlushPendingHighSurrogate();
            AppendCodePoint(FCurrText, u);
        }
        // The skip count is set after the character so DoText drops the fallback characters that
        // follow it.
        FCurrUnicodeCounter = FActiveCharFormat.UnicodeCount;
        break;
    }
    case rtfUnicodeSkip:
        FActiveCharFormat.UnicodeCount = std::max(0, param(*FParser, 1));
        break;
    case rtfAnsiCodePage:
        FlushAnsi();
        m_fontDeclarations.clear();
        // \ansicpg1252 selects "cp1252"; with no number the result is "cp0".
        FCodePage = "cp" + std::to_string(param(*FParser));
        break;
    default: break;
    }
}

// Writes a span only when there is text or a pending surrogate, so format changes between runs
// produce no empty spans.
void TRtf2HtmlConverter::CloseRun()
{
    if (!FCurrText.empty() || !FAnsiText.empty() || FPendingHigh)
        WriteFormattedText();
}

void TRtf2HtmlConverter::DoCharAttributes()
{
    // Closing the run first keeps the text before this control in the old format.
    CloseRun();
    FTextState |= rtsPreparingCharFormat;
    TRtfCharFormat& f = FActiveCharFormat;
    // A control with no number or a nonzero number turns its style on; \b0 turns bold off.
    const bool on = FParser->rtfParam == rtfNoParam || FParser->rtfParam != 0;
    auto style = [&](TRtfFontStyle s) {
        if (on)
            f.FontStyle |= s;
        else
            f.FontStyle &= ~TRtfFontStyles(s);
    };
    switch (FParser->rtfMinor) {
    // \plain goes back to the default font and size. The size is the first \fs seen while the
    // default font was active, or 12 pt if none was seen.
    case rtfPlain:
        f.FontNum = f.DefaultFontNum;
        if (FDefaultFontSize == 0)
            FDefaultFontSize = 12;
        f.FontSize = FDefaultFontSize;
        f.FontStyle = 0;
        f.Position = rcpNormal;
        f.CapsStyle = rcsNormal;
        f.UnderlineStyle = rusSingle;
        f.FgColor = -1;
        f.BkColor = -1;
        f.UnicodeCount = 1;
        break;
    case rtfBold: style(rfsBold); break;
    case rtfItalic: style(rfsItalic); break;
    case rtfStrikeThru: style(rfsStrikeThrough); break;
    case rtfOutline: style(rfsOutline); break;
    case rtfShadow: style(rfsShadow); break;
    case rtfAllCaps: f.CapsStyle = on ? rcsCaps : rcsNormal; break;
    case rtfSmallCaps: f.CapsStyle = on ? rcsSmallCaps : rcsNormal; break;
    case rtfFontNum: f.FontNum = param(*FParser); break;
    case rtfFontSize:
        if (FParser->rtfParam == rtfNoParam)
            break;
        // \fs counts half points: \fs24 gives 12 pt.
        f.FontSize = FParser->rtfParam / 2.0;
        if (f.FontNum == f.DefaultFontNum && FDefaultFontSize == 0)
            FDefaultFontSize = f.FontSize;
        break;
    case rtfUnderline:
    case rtfWUnderline:
        style(rfsUnderline);
        f.UnderlineStyle = rusSingle;
        break;
    case rtfDUnderline:
        style(rfsUnderline);
        f.UnderlineStyle = rusDotted;
        break;
    case rtfDbUnderline:
        style(rfsUnderline);
        f.UnderlineStyle = rusDouble;
        break;
    case rtfNoUnderline: f.FontStyle &= ~TRtfFontStyles(rfsUnderline); break;
    case rtfSuperScript: f.Position = on ? rcpSuperscript : rcpNormal; break;
    case rtfSubScript: f.Position = on ? rcpSubscript : rcpNormal; break;
    case rtfNoSuperSub: f.Position = rcpNormal; break;
    case rtfForeColor: f.FgColor = param(*FParser); break;
    case rtfBackColor: f.BkColor = param(*FParser); break;
    default: break;
    }
}

void TRtf2HtmlConverter::DoParAttributes()
{
    TRtfParFormat& p = FActiveParFormat;
    const int n = param(*FParser);
    switch (FParser->rtfMinor) {
    // \pard first writes a paragraph that still holds text, so the reset format applies only to
    // what follows.
    case rtfParDef:
        CloseRun();
        if (!FCurrParText.empty())
            WriteParagraph();
        p = TRtfParFormat{};
        FTextState |= rtsPreparingParFormat;
        break;
    case rtfQuadLeft: p.Alignment = raLeft; FTextState |= rtsPreparingParFormat; break;
    case rtfQuadCenter: p.Alignment = raCenter; FTextState |= rtsPreparingParFormat; break;
    case rtfQuadRight: p.Alignment = raRight; FTextState |= rtsPreparingParFormat; break;
    case rtfQuadJust: p.Alignment = raJustify; FTextState |= rtsPreparingParFormat; break;
    // Indents and spacing are kept in twips until WriteParagraph formats them.
    case rtfFirstIndent: p.FirstIndent = n; FTextState |= rtsPreparingParFormat; break;
    case rtfLeftIndent: p.LeftIndent = n; FTextState |= rtsPreparingParFormat; break;
    case rtfRightIndent: p.RightIndent = n; FTextState |= rtsPreparingParFormat; break;
    case rtfSpaceBefore: p.SpacingBefore = n; FTextState |= rtsPreparingParFormat; break;
    case rtfSpaceAfter: p.SpacingAfter = n; FTextState |= rtsPreparingParFormat; break;
    case rtfSpaceBetween: p.SpacingBetween = n; FTextState |= rtsPreparingParFormat; break;
    case rtfBorderSingle: {
        TRtfCellBorderStyles b;
        // The side is the one named by the last cell-border control, and one entry is added per
        // \brdrs.
        b.side[FCurrCellBorder] = rcbsSingle;
        FTblAttrib.CellBorders.push_back(b);
        break;
    }
    default: break;
    }
}

// Wraps the current run in one span. Font family, size, colors, decorations, caps and vertical
// position are written inline in a fixed order, then the run buffers are cleared.
void TRtf2HtmlConverter::WriteFormattedText()
{
    FlushPendingHighSurrogate();
    FlushAnsi();
    const TRtfCharFormat& f = FActiveCharFormat;
    const TRTFParser& p = *FParser;

    // Size 0 means unset and is written as 12 pt. Super- and subscript shrink to 67%, so 12 pt
    // becomes 8.0pt.
    double size = f.FontSize == 0 ? 12 : f.FontSize;
    if (f.Position != rcpNormal)
        size *= 0.67;
    // Index -1, a missing color-table entry, or any channel set to -1 gives no property. Channels
    // are clamped to 0..255, so 300 prints as FF.
    auto colour = [&](int index, const char* prop) -> std::string {
        if (index == -1)
            return {};
        const TRTFColor* c = p.GetColor(index);
        if (!c || c->rtfCRed == -1 || c->rtfCGreen == -1 || c->rtfCBlue == -1)
            return {};
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", std::clamp(c->rtfCRed, 0, 255), std::clamp(c->rtfCGreen, 0, 255),
                      std::clamp(c->rtfCBlue, 0, 255));
        return std::string(prop) + buf + ";";
    };
    std::string styles;
    if (f.FontStyle & rfsBold)
        styles += "font-weight:bold;";
    if (f.FontStyle & rfsItalic)
        styles += "font-style:italic;";
    if (f.FontStyle & rfsUnderline) {
        if (f.UnderlineStyle == rusSingle || f.UnderlineStyle == rusWord)
            styles += "text-decoration:underline;";
        else if (f.UnderlineStyle == rusDouble)
            styles += "text-decoration-line:underline;text-decoration-style:double;";
    }
    if (f.FontStyle & rfsStrikeThrough)
        styles += "text-decoration:line-through;";
    if (f.FontStyle & rfsShadow)
        styles += "text-shadow:2px 2px #CCCCCC;";
    if (f.FontStyle & rfsOutline)
        styles += "text-shadow: -1px 1px 2px #000, 1px 1px 2px #000, 1px -1px 0px #000, -1px -1px 0px #000;color:white;";
    const char* caps = f.CapsStyle == rcsCaps ? "text-transform:uppercase;"
                       : f.CapsStyle == rcsSmallCaps ? "font-variant:small-caps;"
                                                     : "";
    const char* position = f.Position == rcpSubscript ? "vertical-align:sub;"
                           : f.Position == rcpSuperscript ? "vertical-align:super;"
                                                          : "vertical-align:baseline;";

    FCurrParText += "<span style=\"";
    FCurrParText += FontDeclaration(f.FontNum);
    FCurrParText += "font-size:";
    FCurrParText += Fmt1(size);
    FCurrParText += "pt;";
    FCurrParText += colour(f.FgColor, "color:");
    FCurrParText += styles;
    FCurrParText += caps;
    FCurrParText += colour(f.BkColor, "background-color:");
    FCurrParText += position;
    FCurrParText += "\">";
    FCurrParText += FCurrText;
    FCurrParText += "</span>";

    // Writing a span consumes the pending format changes.
    FTextState &= ~TRtfTextStates(rtsPreparingParFormat | rtsPreparingCharFormat);
    FCurrText.clear();
    FAnsiText.clear();
}

void TRtf2HtmlConverter::WriteParagraph()
{
    CloseRun(); // the open run belongs to this paragraph
    if (InRow())
        return; // inside a cell the text waits for \cell
    if (FTextState & rtsWaitingForNextRow)
        WriteTable(); // a paragraph after the last row: the table comes first

    // An empty paragraph that follows an empty or "<br />" paragraph gets "<br />" as its content.
    std::string content = FCurrParText;
    if (content.empty() && FSetBr)
        content = "<br />";
    const TRtfParFormat& p = FActiveParFormat;
    static const char* const align[] = {"left", "center", "right", "justify"};
    std::string line = "<p style=\"text-align:";
    line += align[p.Alignment];
    line += ";margin-left:" + Fmt1(TwipsToPts(p.LeftIndent)) + "pt;";
    line += "margin-right:" + Fmt1(TwipsToPts(p.RightIndent)) + "pt;";
    line += "text-indent:" + Fmt1(TwipsToPts(p.FirstIndent)) + "pt;";
    line += "margin-top:" + Fmt1(TwipsToPts(p.SpacingBefore)) + "pt;";
    line += "margin-bottom:" + Fmt1(TwipsToPts(p.SpacingAfter)) + "pt;";
    // line-height is written only for a positive \sl; 0 and negative values leave it out.
    if (p.SpacingBetween > 0)
        line += "line-height:" + Fmt1(TwipsToPts(p.SpacingBetween)) + "pt;";
    line += "\">";
    WriteLine(std::move(line));
    ++FIndentLevel;
    WriteLine(content);
    --FIndentLevel;
    WriteLine("</p>");
    FSetBr = content.empty() || content == "<br />";

    FTextState &= ~TRtfTextStates(rtsPreparingParFormat | rtsPreparingCharFormat);
    FCurrParText.clear();
    FCurrText.clear();
    FAnsiText.clear();
}

void TRtf2HtmlConverter::DoTblAttributes()
{
    const int minor = FParser->rtfMinor;
    // \trowd opens a table if none is open, first writing any paragraph text before it. It records
    // the stack depth so DoGroup can tell when the group holding the table ends.
    if (minor == rtfRowDef) {
        if (!(FTextState & rtsPreparingTable)) {
            CloseRun();
            if (!FCurrParText.empty())
                WriteParagraph();
            FTextState |= rtsPreparingTable;
            FTblRows.clear();
            FTableDepth = FStack.size();
            FTblAttrib.CellText.clear();
        } else if (!InRow()) {
            FTblAttrib.CellText.clear();
        }
        // A row definition repeated inside a row (before its \row) keeps the
        // cells read so far.
        FTextState &= ~TRtfTextStates(rtsWaitingForNextRow);
        FTblAttrib.ColPos.clear();
        FTblAttrib.CellBorders.clear();
        return;
    }
    // Any other table control after a finished row, with no new \trowd, ends the table first.
    if (FTextState & rtsWaitingForNextRow)
        WriteTable();
    switch (minor) {
    case rtfCellBordLeft: FCurrCellBorder = rcbLeft; break;
    case rtfCellBordTop: FCurrCellBorder = rcbTop; break;
    case rtfCellBordRight: FCurrCellBorder = rcbRight; break;
    case rtfCellBordBottom: FCurrCellBorder = rcbBottom; break;
    case rtfRowGapH: FTblAttrib.HorPadding = param(*FParser); break;
    // Each \cellx gives a cell's right edge in twips; WriteTableRow turns these into widths.
    case rtfCellPos: FTblAttrib.ColPos.push_back(param(*FParser)); break;
    default: break;
    }
}

// Builds one row from CellText and stores it in FTblRows; WriteTable writes the rows later.
void TRtf2HtmlConverter::WriteTableRow()
{
    // A \row with no \trowd before it still opens a table.
    if (!(FTextState & rtsPreparingTable)) {
        FTextState |= rtsPreparingTable;
        FTblRows.clear();
        FTableDepth = FStack.size();
    }
    CloseRun();
    // Text after the last \cell becomes an extra cell unless it is empty or only spaces.
    if (FCurrParText.find_first_not_of(' ') != std::string::npos)
        FTblAttrib.CellText.push_back(FCurrParText); // text after the last \cell

    // One single border in any cell definition gives every cell in the row a border.
    bool borders = false;
    for (const TRtfCellBorderStyles& b : FTblAttrib.CellBorders)
        for (TRtfCellBorderStyle s : b.side)
            borders = borders || s == rcbsSingle;
    const std::string border = borders ? "border:1px solid black;border-collapse:collapse;" : "";
    const std::string pad = fmt1(TwipsToMM(FTblAttrib.HorPadding));
    const std::string padding = "padding-left:" + pad + "mm;padding-right:" + pad + "mm;";

    std::string row = "<tr>";
    const std::vector<int>& pos = FTblAttrib.ColPos;
    for (size_t i = 0; i < FTblAttrib.CellText.size(); ++i) {
        // A width is the difference between successive \cellx values, computed in 64 bits. A cell
        // beyond the \cellx list gets 2880 twips. Example: \cellx2000\cellx5000 gives 2000 and
        // 3000 twips.
        int64_t width = 2880;
        if (i < pos.size())
            width = i == 0 ? pos[0] : int64_t(pos[i]) - pos[i - 1];
        row += "<td style=\"width:" + fmt1(TwipsToMM(double(width))) + "mm;" + border + padding + "\">";
        row += FTblAttrib.CellText[i];
        row += "</td>";
    }
    row += "</tr>";
    FTblRows.push_back(std::move(row));
    FTblAttrib.CellText.clear();
    FCurrText.clear();
    FCurrParText.clear();
    FAnsiText.clear();
    // The flag keeps the table open for another \trowd; text or another table control ends it.
    FTextState |= rtsWaitingForNextRow;
}

// Moves the buffered rows into one table element, clears both table flags and empties FTblRows.
void TRtf2HtmlConverter::WriteTable()
{
    FTextState &= ~TRtfTextStates(rtsPreparingTable | rtsWaitingForNextRow);
    WriteLine("<table style=\"border-collapse: collapse;\">");
    ++FIndentLevel;
    for (std::string& row : FTblRows)
        WriteLine(std::move(row));
    --FIndentLevel;
    WriteLine("</table>");
    FTblRows.clear();
}

// Closes the run before the picture, routes later text to FPictData through destination 0, and
// resets goal sizes, scales and format. Width and Height keep earlier values until \picw and \pich
// set them.
void TRtf2HtmlConverter::DoPicture()
{
    if (FActiveDestination == -1)
        CloseRun();
    FActiveDestination = 0;
    FActivePictAttrib.GoalWidth = 0;
    FActivePictAttrib.GoalHeight = 0;
    FActivePictAttrib.ScaleX = 100;
    FActivePictAttrib.ScaleY = 100;
    FActivePictAttrib.Format = rpfUnknown;
    FPictData.clear();
}

void TRtf2HtmlConverter::DoPictAttributes()
{
    TRtfPictAttrib& a = FActivePictAttrib;
    const int n = param(*FParser);
    switch (FParser->rtfMinor) {
    case rtfPicWid: a.Width = n; break;
    case rtfPicHt: a.Height = n; break;
    case rtfPicGoalWid: a.GoalWidth = n; break;
    case rtfPicGoalHt: a.GoalHeight = n; break;
    case rtfPicScaleX: a.ScaleX = n; break;
    case rtfPicScaleY: a.ScaleY = n; break;
    // Other blip kinds leave the format unknown, so WritePicture falls back to looking at the
    // first bytes.
    case rtfPngBlip: a.Format = rpfPNG; break;
    case rtfJpegBlip: a.Format = rpfJPEG; break;
    default: break;
    }
}

// Decodes FPictData as hex pairs, skipping whitespace. Any other character, an odd number of
// digits or no bytes at all drops the picture. Example: "4a 4B" gives bytes 0x4A and 0x4B.
void TRtf2HtmlConverter::WritePicture()
{
    std::string bytes;
    bytes.reserve(FPictData.size() / 2);
    int high = -1;
    bool bad = false;
    for (char ch : FPictData) {
        const int c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            bad = true;
            break;
        }
        if (high < 0) {
            high = RtfHexVal(c);
        } else {
            bytes.push_back(char(high * 16 + RtfHexVal(c)));
            high = -1;
        }
    }
    FPictData.clear();
    if (bad || high >= 0 || bytes.empty())
        return; // not a picture we can show: left out

    const TRtfPictAttrib& a = FActivePictAttrib;
    std::string mime;
    // With an unknown format, only bytes starting with "GIF" or "BM" are kept; anything else is
    // dropped.
    if (a.Format == rpfPNG)
        mime = "image/png";
    else if (a.Format == rpfJPEG)
        mime = "image/jpeg";
    else if (bytes.rfind("GIF", 0) == 0)
        mime = "image/gif";
    else if (bytes.rfind("BM", 0) == 0)
        mime = "image/bmp";
    else
        return;
    // A goal size wins. Otherwise the code converts Width from twips and scales it by the
    // percentage: at 96 PPI, 1440 with a scale of 50 gives 96 * 50 / 100 = 48 px.
    const int width = a.GoalWidth ? TwipsToPx(a.GoalWidth, FPixelsPerInch)
                                  : clampToInt(int64_t(TwipsToPx(a.Width, FPixelsPerInch)) * a.ScaleX / 100);
    const int height = a.GoalHeight ? TwipsToPx(a.GoalHeight, FPixelsPerInch)
                                    : clampToInt(int64_t(TwipsToPx(a.Height, FPixelsPerInch)) * a.ScaleY / 100);
    // The image goes straight into the paragraph text as a data URL, outside any span.
    FCurrParText += "<img src=\"data:" + mime + ";base64," + RtfBase64(bytes) + "\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\">";
}
