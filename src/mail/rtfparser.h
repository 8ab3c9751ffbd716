#pragma once
// Cuts an RTF document into tokens and hands each one to the callback of its
// class, or, for a destination control word, to the callback of that
// destination. Font table, colour table and style sheet are read into lists by
// the parser itself; the document information group is skipped.
//
// Plain C++ on bytes: the input is a byte string in memory, nothing here needs
// Qt, so the tokenizer and the converter built on it can be fuzzed alone.
// The parser never stops on malformed input: problems go to OnRTFError (when
// set) and reading goes on with the next token. Control words longer than
// kMaxWord letters are read to their end but never match a keyword, and
// parameters are clamped to 32 bits.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Token classes.
inline constexpr int rtfUnknown = 0;
inline constexpr int rtfGroup = 1;
inline constexpr int rtfText = 2;
inline constexpr int rtfControl = 3;
inline constexpr int rtfEOF = 4;
inline constexpr int rtfMaxClass = 5;

// Group majors.
inline constexpr int rtfBeginGroup = 0;
inline constexpr int rtfEndGroup = 1;

inline constexpr int rtfNoParam = -1000000;
inline constexpr int rtfEOFChar = -255;

// Families of control words (majors of class rtfControl).
inline constexpr int rtfVersion = 0;
inline constexpr int rtfDefFont = 1;
inline constexpr int rtfCharSet = 2;
inline constexpr int rtfDestination = 3;
inline constexpr int rtfFontFamily = 4;
inline constexpr int rtfColorName = 5;
inline constexpr int rtfSpecialChar = 6;
inline constexpr int rtfStyleAttr = 7;
inline constexpr int rtfDocAttr = 8;
inline constexpr int rtfSectAttr = 9;
inline constexpr int rtfTblAttr = 10;
inline constexpr int rtfParAttr = 11;
inline constexpr int rtfCharAttr = 12;
inline constexpr int rtfPictAttr = 13;
inline constexpr int rtfNeXTGrAttr = 14;
inline constexpr int rtfFieldAttr = 15;
inline constexpr int rtfTOCAttr = 16;
inline constexpr int rtfPosAttr = 17;

// Destinations (minors of rtfDestination).
inline constexpr int rtfPict = 0;
inline constexpr int rtfInfo = 14;
inline constexpr int rtfStyleSheet = 15;
inline constexpr int rtfFontTbl = 16;
inline constexpr int rtfColorTbl = 17;
inline constexpr int rtfMaxDestination = 38;

// Character sets (minors of rtfCharSet).
inline constexpr int rtfAnsiCharSet = 0;
inline constexpr int rtfMacCharSet = 1;
inline constexpr int rtfPcCharSet = 2;
inline constexpr int rtfPcaCharSet = 3;

// Special characters (minors of rtfSpecialChar) that a client acts on.
inline constexpr int rtfNoBrkSpace = 6;
inline constexpr int rtfPage = 9;
inline constexpr int rtfLine = 10;
inline constexpr int rtfPar = 11;
inline constexpr int rtfSect = 12;
inline constexpr int rtfTab = 13;
inline constexpr int rtfCell = 14;
inline constexpr int rtfRow = 15;
inline constexpr int rtfOptDest = 23;
inline constexpr int rtfUnicode = 39;
inline constexpr int rtfUnicodeSkip = 40;
inline constexpr int rtfAnsiCodePage = 41;

// Style attributes.
inline constexpr int rtfBasedOn = 0;
inline constexpr int rtfNext = 1;

// Table attributes.
inline constexpr int rtfCellBordBottom = 0;
inline constexpr int rtfCellBordTop = 1;
inline constexpr int rtfCellBordLeft = 2;
inline constexpr int rtfCellBordRight = 3;
inline constexpr int rtfRowDef = 4;
inline constexpr int rtfRowGapH = 8;
inline constexpr int rtfCellPos = 12;

// Paragraph attributes.
inline constexpr int rtfParDef = 0;
inline constexpr int rtfStyleNum = 1;
inline constexpr int rtfQuadLeft = 2;
inline constexpr int rtfQuadRight = 3;
inline constexpr int rtfQuadJust = 4;
inline constexpr int rtfQuadCenter = 5;
inline constexpr int rtfFirstIndent = 6;
inline constexpr int rtfLeftIndent = 7;
inline constexpr int rtfRightIndent = 8;
inline constexpr int rtfSpaceBefore = 9;
inline constexpr int rtfSpaceAfter = 10;
inline constexpr int rtfSpaceBetween = 11;
inline constexpr int rtfBorderSingle = 30;

// Character attributes.
inline constexpr int rtfPlain = 0;
inline constexpr int rtfBold = 1;
inline constexpr int rtfItalic = 2;
inline constexpr int rtfStrikeThru = 3;
inline constexpr int rtfOutline = 4;
inline constexpr int rtfShadow = 5;
inline constexpr int rtfSmallCaps = 6;
inline constexpr int rtfAllCaps = 7;
inline constexpr int rtfInvisible = 8;
inline constexpr int rtfFontNum = 9;
inline constexpr int rtfFontSize = 10;
inline constexpr int rtfExpand = 11;
inline constexpr int rtfUnderline = 12;
inline constexpr int rtfWUnderline = 13;
inline constexpr int rtfDUnderline = 14;
inline constexpr int rtfDbUnderline = 15;
inline constexpr int rtfNoUnderline = 16;
inline constexpr int rtfSuperScript = 17;
inline constexpr int rtfSubScript = 18;
inline constexpr int rtfRevised = 19;
inline constexpr int rtfForeColor = 20;
inline constexpr int rtfBackColor = 21;
inline constexpr int rtfGray = 22;
inline constexpr int rtfNoSuperSub = 23;

// Picture attributes.
inline constexpr int rtfPicWid = 3;
inline constexpr int rtfPicHt = 4;
inline constexpr int rtfPicGoalWid = 5;
inline constexpr int rtfPicGoalHt = 6;
inline constexpr int rtfPicScaleX = 7;
inline constexpr int rtfPicScaleY = 8;
inline constexpr int rtfPngBlip = 18;
inline constexpr int rtfJpegBlip = 19;

struct TRTFKey {
    int32_t rtfKMajor;
    int32_t rtfKMinor;
    const char* rtfKStr; // the word without backslash
    int32_t rtfKHash;    // sum of the character codes of rtfKStr
};

// The keyword table: every control word the parser knows, family by family,
// followed by one entry with an empty word.
const std::vector<TRTFKey>& RtfKeywords();

struct TRTFFont {
    std::string rtfFName;
    int rtfFNum = 0;
    int rtfFFamily = 0;
};

struct TRTFColor {
    int rtfCNum = 0;
    int rtfCRed = -1;
    int rtfCGreen = -1;
    int rtfCBlue = -1;
};

struct TRTFStyleElt {
    int rtfSEClass = 0;
    int rtfSEMajor = 0;
    int rtfSEMinor = 0;
    int rtfSEParam = rtfNoParam;
    std::string rtfSEText;
};

struct TRTFStyle {
    std::string rtfSName;
    int rtfSNum = -1;
    int rtfSBasedOn = 222;
    int rtfSNextPar = -1;
    std::vector<TRTFStyleElt> rtfSSEList;
    bool rtfExpanding = false;
};

class TRTFParser {
public:
    using Callback = std::function<void()>;
    static constexpr size_t kMaxText = 255;
    static constexpr size_t kMaxWord = 32;

    // The parser reads `input`, which must outlive it.
    explicit TRTFParser(std::string_view input);

    void ResetParser();
    // A callback must not replace itself while it runs.
    void SetClassCallback(int Aclass, Callback callback);
    Callback GetClassCallback(int Aclass) const;
    void SetDestinationCallback(int ADestination, Callback callback);
    Callback GetDestinationCallback(int ADestination) const;
    void SetReadHook(Callback hook) { m_readHook = std::move(hook); }
    Callback GetReadHook() const { return m_readHook; }
    std::function<void(const std::string&)> OnRTFError;

    // Rewinds and reads every token, routing each, until the end of input.
    void StartReading();
    // Reads the next token (raw line breaks are not text) and returns its class.
    int GetToken();
    void RouteToken();
    // Reads up to and including the "}" that closes the current group.
    void SkipGroup();

    // The entry with that number (the newest when a number repeats), nullptr
    // when none; -1 gives the newest entry.
    const TRTFFont* GetFont(int num) const;
    const TRTFColor* GetColor(int num) const;
    // In the order read (the newest last).
    const std::vector<TRTFFont>& Fonts() const { return m_fonts; }
    const std::vector<TRTFColor>& Colors() const { return m_colors; }
    const std::vector<TRTFStyle>& Styles() const { return m_styles; }

    bool CheckCM(int Aclass, int major) const { return rtfClass == Aclass && rtfMajor == major; }
    bool CheckCMM(int Aclass, int major, int minor) const
    {
        return rtfClass == Aclass && rtfMajor == major && rtfMinor == minor;
    }
    bool CheckMM(int major, int minor) const { return rtfMajor == major && rtfMinor == minor; }

    void Error(const std::string& msg);

    // The current token.
    int rtfClass = -1;
    int rtfMajor = 0;
    int rtfMinor = 0;
    int rtfParam = rtfNoParam;
    std::string rtfTextBuf;
    int FTokenClass = 0;

private:
    int GetChar();
    void ReadToken();
    void Lookup(std::string_view word);
    void ReadFontTbl();
    void ReadColorTbl();
    void ReadStyleSheet();
    void ReadInfoGroup();
    void ReadPictGroup();

    std::string_view m_input;
    size_t m_pos = 0;
    int m_pushedChar = rtfEOFChar;
    std::array<Callback, rtfMaxClass> m_classCallbacks;
    std::array<Callback, rtfMaxDestination> m_destCallbacks;
    Callback m_readHook;
    std::vector<TRTFFont> m_fonts;
    std::vector<TRTFColor> m_colors;
    std::vector<TRTFStyle> m_styles;
};

int32_t RtfHash(std::string_view s);
int RtfHexVal(int c);
