#pragma once
// Turns an RTF document into a complete HTML page: paragraphs as "p" elements
// with inline CSS, runs of equal formatting as "span" elements, tables as
// "table" elements and PNG, JPEG, GIF and BMP pictures as "img" elements with
// base64 data URIs. A reply template is stored as RTF and sent as this page.
//
// Plain C++ on bytes, output in memory. Whatever the input, the conversion
// ends, throws nothing and gives valid UTF-8: text, the title and font names
// are escaped, characters HTML forbids are dropped, 8-bit text is converted
// from the document's code page (windows-1252 when none or an unknown one is
// named), lone UTF-16 halves and unmappable bytes become U+FFFD.
#include "rtfcodepage.h"
#include "rtfparser.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TRtfFontStyle { rfsBold = 1, rfsItalic = 2, rfsStrikeThrough = 4, rfsUnderline = 8, rfsShadow = 16, rfsOutline = 32 };
using TRtfFontStyles = unsigned;
enum TRtfCharPosition { rcpNormal, rcpSubscript, rcpSuperscript };
enum TRtfCapsStyle { rcsNormal, rcsCaps, rcsSmallCaps };
enum TRtfUnderlineStyle { rusSingle, rusDouble, rusDotted, rusWord };
enum TRtfAlignment { raLeft, raCenter, raRight, raJustify };
enum TRtfCellBorder { rcbLeft, rcbTop, rcbRight, rcbBottom };
enum TRtfCellBorderStyle { rcbsNone, rcbsSingle };
struct TRtfCellBorderStyles {
    TRtfCellBorderStyle side[4] = {rcbsNone, rcbsNone, rcbsNone, rcbsNone};
};
enum TRtfPictFormat { rpfUnknown, rpfBMP, rpfPNG, rpfJPEG, rpfWMF };
enum TRtfTextState {
    rtsPreparingParFormat = 1,
    rtsPreparingCharFormat = 2,
    rtsPreparingTable = 4,
    rtsWaitingForNextRow = 8
};
using TRtfTextStates = unsigned;

struct TRtfCharFormat {
    int DefaultFontNum = 0;
    int FontNum = 0;
    double FontSize = 0; // points; 0: not set
    TRtfFontStyles FontStyle = 0;
    TRtfCharPosition Position = rcpNormal;
    TRtfCapsStyle CapsStyle = rcsNormal;
    TRtfUnderlineStyle UnderlineStyle = rusSingle;
    int FgColor = -1; // colour-table index, -1: none
    int BkColor = -1;
    int UnicodeCount = 1; // fallback characters after each \u
};

struct TRtfParFormat {
    TRtfAlignment Alignment = raLeft;
    int LeftIndent = 0; // twips
    int RightIndent = 0;
    int FirstIndent = 0;
    int SpacingBefore = 0;
    int SpacingAfter = 0;
    int SpacingBetween = 0;
};

struct TRtfPictAttrib {
    int Width = 0;
    int Height = 0;
    int GoalWidth = 0; // twips; 0: not given
    int GoalHeight = 0;
    int ScaleX = 100; // percent
    int ScaleY = 100;
    TRtfPictFormat Format = rpfUnknown;
};

struct TRtfTblAttrib {
    std::vector<std::string> CellText; // finished cells of the current row (HTML)
    std::vector<int> ColPos;           // right cell boundaries, twips
    std::vector<TRtfCellBorderStyles> CellBorders;
    int HorPadding = 0; // twips
};

struct TRtfStackElement {
    int Destination = -1;
    TRtfCharFormat CharFormat;
    TRtfParFormat ParFormat;
};

class TRtf2HtmlConverter {
public:
    // `rtf` must outlive the converter.
    TRtf2HtmlConverter(std::string_view rtf, int APixelsPerInch);
    ~TRtf2HtmlConverter();

    // Converts the whole document and returns the page, lines joined with CR LF.
    std::string ConvertToHtml(const std::string& ATitle);
    // The page's lines of the last conversion.
    const std::vector<std::string>& Lines() const { return FOutput; }

    bool Indented = false;

    // Helpers shared with the tests.
    static double TwipsToMM(double twips) { return twips / 1440.0 * 25.4; }
    static double TwipsToPts(double twips) { return twips / 20.0; }
    static int TwipsToPx(double twips, int PPI);

private:
    void DoText();
    void DoGroup();
    void DoCtrl();
    void DoPicture();
    void DoCharSet();
    void DoSpecialChar();
    void DoCharAttributes();
    void DoParAttributes();
    void DoTblAttributes();
    void DoPictAttributes();

    void CloseRun();                // a pending run into the paragraph
    void WriteFormattedText();      // closes the current run as a span
    void WriteParagraph();
    void WriteTableRow();
    void WriteTable();
    void WritePicture();
    void WriteLine(std::string line);
    void FlushAnsi();                // FAnsiText, converted, onto FCurrText
    void AppendCodePoint(std::string& out, uint32_t cp);
    void FlushPendingHighSurrogate();
    bool InRow() const;
    std::string ConvertCodePage(const std::string& bytes);

    std::unique_ptr<TRTFParser> FParser;
    bool FVersionOK = false;
    std::string FCodePage;
    std::string FTitle;
    int FActiveDestination = -1;
    TRtfTextStates FTextState = 0;
    int FPixelsPerInch = 96;
    bool FSetBr = false;
    std::vector<TRtfStackElement> FStack;
    TRtfCharFormat FActiveCharFormat;
    TRtfParFormat FActiveParFormat;
    TRtfPictAttrib FActivePictAttrib;
    TRtfTblAttrib FTblAttrib;
    std::vector<std::string> FTblRows;
    size_t FTableDepth = 0; // group depth at which the table began
    TRtfCellBorder FCurrCellBorder = rcbLeft;
    int FCurrUnicodeCounter = 0;
    uint32_t FPendingHigh = 0; // a high surrogate waiting for its low half
    double FDefaultFontSize = 0;
    std::vector<std::string> FOutput;
    std::string FCurrParText; // HTML of the finished runs of the paragraph
    std::string FCurrText;    // UTF-8 text of the current run
    std::string FAnsiText;    // 8-bit text of the current run, still in FCodePage
    std::string FPictData;    // hexadecimal picture data
    int FIndentLevel = 0;

    const std::string& FontDeclaration(int fontNum);
    const std::string& Fmt1(double value);

    std::map<int, std::string> m_fontDeclarations; // per font number, for FCodePage
    std::map<double, std::string> m_numbers;       // formatted numbers, a bounded memo
    RtfCodePage m_codePages;
};

// Helpers, plain functions for tests and the editor.
std::string RtfHtmlEscape(std::string_view utf8);
// Drops what HTML forbids (controls but tab, LF, CR; noncharacters) and turns
// invalid UTF-8 into U+FFFD.
std::string RtfCleanUtf8(std::string_view utf8);
std::string RtfBase64(std::string_view bytes);
