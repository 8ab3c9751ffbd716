/*
 * Fills a QTextDocument from RTF bytes. Reader registers callbacks on TRTFParser for text, groups,
 * control words and the pict destination; run drives the parser, closes whatever run, row, table
 * and paragraph is still open, then calls build. While parsing, 8-bit text gathers in m_ansi, is
 * converted into m_text when the format or code page changes, and becomes Runs in m_cur.
 * Paragraphs then go to m_items, or, inside a table row, through m_cellParas and m_cells into
 * m_rows. A group start saves destination, character and paragraph state on m_stack and its end
 * restores them. build clears the document, sets its default font, registers the pictures and
 * inserts paragraphs and tables in one edit block.
 */
#include "rtfdocumentreader.h"

#include "rtfcodepage.h"
#include "rtfdocumentwriter.h"
#include "rtfparser.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Character formatting as the control words set it; saved with each group and restored at its end.
struct CharState {
    int font = 0;
    int defaultFont = 0;
    double size = 0; // points; 0: not set (12)
    bool bold = false, italic = false, strike = false, outline = false, shadow = false, underline = false;
    enum { Single, Dotted, Double } underlineStyle = Single;
    enum { NoCaps, Caps, SmallCaps } caps = NoCaps;
    enum { Normal, Sub, Super } position = Normal;
    int fg = -1;
    int bg = -1;
    int unicodeCount = 1;
};

// Paragraph settings in twips; blockFormat turns them into pixels.
struct ParState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0; // twips
};

// Either text in one character format or, when picture is set, an image reference, in which case
// only image is used.
struct Run {
    QTextCharFormat format;
    QString text;
    bool picture = false;
    QTextImageFormat image;
};

struct Para {
    QTextBlockFormat format;
    // The character format current when the paragraph ended, applied to the block itself.
    QTextCharFormat blockChar;
    std::vector<Run> runs;
};

struct Cell {
    std::vector<Para> paras;
};

// cellx holds right cell boundaries in twips; build takes column widths and padding (gaph) only
// from a table's first row, and borders from any row.
struct Row {
    std::vector<Cell> cells;
    std::vector<int> cellx;
    bool borders = false;
    int gaph = 0;
};

// One top-level element in reading order: a paragraph, or a table when isTable is set.
struct Item {
    bool isTable = false;
    Para para;
    std::vector<Row> rows;
};

// State saved at "{" and restored at the matching "}".
struct Frame {
    int destination;
    CharState chars;
    ParState par;
};

// One-shot converter: construct, call run once, and the document is filled.
class Reader {
public:
    // m_rtf is declared before m_parser, so the bytes are copied into storage the Reader owns
    // before the parser is built on it.
    Reader(const QByteArray& rtf, QTextDocument& doc)
        : m_rtf(rtf.constData(), size_t(rtf.size())), m_parser(m_rtf), m_doc(doc)
    {
        m_parser.SetClassCallback(rtfText, [this] { onText(); });
        m_parser.SetClassCallback(rtfGroup, [this] { onGroup(); });
        m_parser.SetClassCallback(rtfControl, [this] { onControl(); });
        // onPicture switches m_destination to 0 so the text that follows is collected as picture
        // data.
        m_parser.SetDestinationCallback(rtfPict, [this] { onPicture(); });
    }

    void run()
    {
        m_parser.StartReading();
        // A document that ends with groups still open may leave a picture or other destination
        // active; body-text handling is restored for the final flush.
        m_destination = -1;
        closeRun();
        // A row with content but no closing \row is still ended, so its cells are kept.
        if (inRow() && (!m_cur.runs.empty() || !m_cellParas.empty() || !m_cells.empty())) {
            endRow();
        }
        if (m_tableOpen)
            endTable();
        // The paragraph after the last \par is one even when empty (as the
        // editor writes it); one ended by a group or \pard has been written.
        if (!m_cur.runs.empty() || m_openedByPar || m_items.empty())
            pushParagraph();
        build();
    }

private:
    // In a table and not between \row and the next \trowd.
    bool inRow() const { return m_tableOpen && !m_waitingForRow; }
    // A control word without a parameter reads as `absent`, 0 by default.
    int param(int absent = 0) const { return m_parser.rtfParam == rtfNoParam ? absent : m_parser.rtfParam; }

    // ---- text ---------------------------------------------------------

    void flushAnsi()
    {
        if (m_ansi.empty())
            return;
        // All bytes gathered since the last flush are converted together in the current code page,
        // so double-byte characters stay whole.
        m_text += QString::fromStdString(m_codePages.toUtf8(m_codePage, m_ansi));
        m_ansi.clear();
    }
    void flushHighSurrogate()
    {
        if (!m_pendingHigh)
            return;
        // An unpaired high surrogate becomes U+FFFD, placed after the 8-bit text that came before
        // it.
        m_pendingHigh = 0;
        flushAnsi();
        m_text += QChar(0xFFFD);
    }
    void appendUnit(char16_t u)
    {
        // Pending 8-bit bytes go first to keep text order.
        flushAnsi();
        m_text += QChar(u);
    }

    void onText()
    {
        // Each call carries one byte in rtfMajor.
        const int c = m_parser.rtfMajor;
        if (m_destination == -1) {
            // A paragraph attribute or \pard sets m_parPending; the next body character then ends
            // the paragraph whose runs are already in m_cur, using the paragraph settings current
            // at that moment.
            if (m_parPending && !m_cur.runs.empty())
                endParagraph();
            m_parPending = false;
        }
        if (m_unicodeSkip > 0) {
            --m_unicodeSkip;
            return;
        }
        if (c == 0)
            return;
        // Inside \pict every byte is kept as raw hex data, unconverted.
        if (m_destination == 0) {
            m_pictData.push_back(char(c));
            return;
        }
        // An ordinary character after a high surrogate ends the pair as U+FFFD.
        flushHighSurrogate();
        // Control bytes other than tab are dropped; line breaks in the RTF source are not text.
        if (c < 0x20 && c != 9)
            return;
        m_ansi.push_back(char(c));
    }

    // ---- groups -------------------------------------------------------

    void onGroup()
    {
        // Until \rtf1 sets m_versionOk, groups are not tracked; pop ignores an empty stack, so the
        // closing brace of the unpushed outer group does nothing.
        if (!m_versionOk)
            return;
        if (m_parser.rtfMajor == rtfBeginGroup) {
            m_stack.push_back({m_destination, m_chars, m_par});
            return;
        }
        if (m_destination == -1) {
            // A table waiting for its next row ends when the group that held its \trowd closes;
            // the stack still includes this group here, hence "<=".
            if (m_tableOpen && m_stack.size() <= m_tableDepth && !inRow())
                endTable();
            closeRun();
            if (m_parPending && !m_cur.runs.empty())
                endParagraph();
        }
        // Nested groups inside \pict keep destination 0, so the picture is decoded only when the
        // pop leaves the pict destination.
        const bool wasPicture = m_destination == 0;
        pop();
        if (wasPicture && m_destination != 0)
            endPicture();
    }

    void pop()
    {
        if (m_stack.empty())
            return;
        m_destination = m_stack.back().destination;
        m_chars = m_stack.back().chars;
        m_par = m_stack.back().par;
        m_stack.pop_back();
    }

    // ---- control words ------------------------------------------------

    void onControl()
    {
        switch (m_parser.rtfMajor) {
        // Only version 1 enables group tracking.
        case rtfVersion: m_versionOk = m_parser.rtfParam == 1; break;
        case rtfDefFont:
            // m_deff keeps the default font for build; defaultFont is what \plain restores.
            m_chars.defaultFont = m_deff = param();
            break;
        case rtfCharSet:
            // Bytes gathered under the old code page are converted before the name changes.
            flushAnsi();
            switch (m_parser.rtfMinor) {
            case rtfAnsiCharSet: m_codePage = "ansi"; break;
            case rtfMacCharSet: m_codePage = "macintosh"; break;
            case rtfPcCharSet: m_codePage = "cp437"; break;
            case rtfPcaCharSet: m_codePage = "cp850"; break;
            default: break;
            }
            break;
        case rtfSpecialChar: onSpecial(); break;
        case rtfTblAttr: onTable(); break;
        case rtfParAttr: onParagraph(); break;
        case rtfCharAttr: onChar(); break;
        case rtfPictAttr: onPictureAttribute(); break;
        default: break;
        }
    }

    void onSpecial()
    {
        switch (m_parser.rtfMinor) {
        case rtfNoBrkSpace: appendUnit(0xA0); break;
        case rtfLine: appendUnit(0x2028); break;
        case rtfTab: appendUnit('\t'); break;
        case rtfPar:
            // \par inside picture data is ignored.
            if (m_destination == 0)
                break;
            closeRun();
            // In a table row, \par ends a paragraph of the current cell, not of the document.
            if (inRow()) {
                m_cellParas.push_back(takeParagraph());
                break;
            }
            endParagraph();
            m_parPending = true;
            // Marks that the open paragraph began at \par, so run writes it even if it stays
            // empty.
            m_openedByPar = true;
            break;
        case rtfCell:
            closeRun();
            m_cellParas.push_back(takeParagraph());
            // The cell takes every paragraph gathered since the last \cell, the current one
            // included.
            m_cells.push_back({std::move(m_cellParas)});
            m_cellParas.clear();
            m_ansi.clear();
            m_text.clear();
            break;
        case rtfRow: endRow(); break;
        case rtfOptDest:
            // SkipGroup consumes the \* group through its closing brace, so the frame pushed at
            // its "{" is popped here.
            m_parser.SkipGroup();
            if (m_versionOk)
                pop();
            break;
        case rtfUnicode: {
            if (m_parser.rtfParam == rtfNoParam || m_destination == 0)
                break;
            flushAnsi();
            const char16_t u = char16_t(uint32_t(m_parser.rtfParam) & 0xFFFF);
            // A high half waits in m_pendingHigh; an earlier one still waiting becomes U+FFFD
            // first.
            if (QChar::isHighSurrogate(u)) {
                flushHighSurrogate();
                m_pendingHigh = u;
            } else if (QChar::isLowSurrogate(u)) {
                // A low half joins a waiting high half into one supplementary character; alone it
                // becomes U+FFFD.
                if (m_pendingHigh) {
                    m_text += QChar(m_pendingHigh);
                    m_text += QChar(u);
                    m_pendingHigh = 0;
                } else {
                    m_text += QChar(0xFFFD);
                }
            } else {
                flushHighSurrogate();
                // Control characters other than tab are dropped, as in onText.
                if (u >= 0x20 || u == '\t')
                    m_text += QChar(u);
            }
            m_unicodeSkip = m_chars.unicodeCount;
            break;
        }
        case rtfUnicodeSkip: m_chars.unicodeCount = std::max(0, param(1)); break;
        case rtfAnsiCodePage:
            flushAnsi();
            // \ansicpg1251 gives "cp1251", which RtfCodePage maps to its converter.
            m_codePage = "cp" + std::to_string(param());
            break;
        default: break;
        }
    }

    void onChar()
    {
        // Every character attribute closes the current run, so text before and after it gets
        // separate formats.
        closeRun();
        CharState& f = m_chars;
        // A bare word such as \b, or any nonzero parameter, turns the attribute on; \b0 turns it
        // off.
        const bool on = m_parser.rtfParam == rtfNoParam || m_parser.rtfParam != 0;
        switch (m_parser.rtfMinor) {
        case rtfPlain: {
            const int deff = f.defaultFont;
            // \plain resets everything except the default font, which also becomes the current
            // font.
            f = CharState{};
            f.defaultFont = deff;
            f.font = deff;
            // If no size was seen yet for the default font, 12 points becomes the default size
            // from now on.
            if (m_defaultSize == 0)
                m_defaultSize = 12;
            f.size = m_defaultSize;
            break;
        }
        case rtfBold: f.bold = on; break;
        case rtfItalic: f.italic = on; break;
        case rtfStrikeThru: f.strike = on; break;
        case rtfOutline: f.outline = on; break;
        case rtfShadow: f.shadow = on; break;
        case rtfAllCaps: f.caps = on ? CharState::Caps : CharState::NoCaps; break;
        case rtfSmallCaps: f.caps = on ? CharState::SmallCaps : CharState::NoCaps; break;
        case rtfFontNum: f.font = param(); break;
        case rtfFontSize:
            if (m_parser.rtfParam == rtfNoParam)
                break;
            // \fs counts half-points: \fs24 is 12 points.
            f.size = m_parser.rtfParam / 2.0;
            // The first size given while the default font is current becomes the document's
            // default size, used by \plain and by build.
            if (f.font == f.defaultFont && m_defaultSize == 0)
                m_defaultSize = f.size;
            break;
        case rtfUnderline:
        case rtfWUnderline:
            f.underline = on;
            f.underlineStyle = CharState::Single;
            break;
        case rtfDUnderline:
            f.underline = on;
            f.underlineStyle = CharState::Dotted;
            break;
        case rtfDbUnderline:
            f.underline = on;
            f.underlineStyle = CharState::Double;
            break;
        case rtfNoUnderline: f.underline = false; break;
        case rtfSuperScript: f.position = on ? CharState::Super : CharState::Normal; break;
        case rtfSubScript: f.position = on ? CharState::Sub : CharState::Normal; break;
        case rtfNoSuperSub: f.position = CharState::Normal; break;
        case rtfForeColor: f.fg = param(); break;
        case rtfBackColor: f.bg = param(); break;
        default: break;
        }
    }

    void onParagraph()
    {
        ParState& p = m_par;
        const int n = param();
        switch (m_parser.rtfMinor) {
        case rtfParDef:
            // \pard ends a paragraph that has runs, except inside a row, where the runs stay for
            // the cell; the settings then reset.
            closeRun();
            if (!m_cur.runs.empty() && !inRow())
                endParagraph();
            p = ParState{};
            m_parPending = true;
            return;
        case rtfQuadLeft: p.alignment = Qt::AlignLeft; break;
        case rtfQuadCenter: p.alignment = Qt::AlignHCenter; break;
        case rtfQuadRight: p.alignment = Qt::AlignRight; break;
        case rtfQuadJust: p.alignment = Qt::AlignJustify; break;
        case rtfFirstIndent: p.fi = n; break;
        case rtfLeftIndent: p.li = n; break;
        case rtfRightIndent: p.ri = n; break;
        case rtfSpaceBefore: p.sb = n; break;
        case rtfSpaceAfter: p.sa = n; break;
        case rtfSpaceBetween: p.sl = n; break;
        // \brdrs only flags the current row's borders; it does not mark a paragraph boundary.
        case rtfBorderSingle: m_rowBorders = true; return;
        default: return;
        }
        m_parPending = true;
    }

    void onTable()
    {
        const int minor = m_parser.rtfMinor;
        // \trowd opens a table when none is open, ending the open paragraph first and recording
        // the group depth; between rows it drops stray cells. In every case the row's cell
        // boundaries and border flag start over.
        if (minor == rtfRowDef) {
            if (!m_tableOpen) {
                closeRun();
                if (!m_cur.runs.empty())
                    endParagraph();
                m_tableOpen = true;
                m_rows.clear();
                m_tableDepth = m_stack.size();
                m_cells.clear();
                m_cellParas.clear();
            } else if (!inRow()) {
                m_cells.clear();
                m_cellParas.clear();
            }
            m_waitingForRow = false;
            m_cellx.clear();
            m_rowBorders = false;
            return;
        }
        // Any other table control word after \row, with no \trowd in between, ends the table.
        if (m_waitingForRow)
            endTable();
        switch (minor) {
        case rtfRowGapH: m_gaph = param(); break;
        case rtfCellPos: m_cellx.push_back(param()); break;
        default: break;
        }
    }

    // ---- runs, paragraphs, tables --------------------------------------

    QTextCharFormat charFormat() const
    {
        const CharState& s = m_chars;
        QTextCharFormat f;
        // Font number -1 means no font; the name is converted through the code page because font
        // tables hold 8-bit text.
        if (const TRTFFont* font = m_parser.GetFont(s.font); font && s.font != -1) {
            const QString name = QString::fromStdString(m_codePages.toUtf8(m_codePage, font->rtfFName)).trimmed();
            if (!name.isEmpty())
                f.setFontFamilies({name});
        }
        f.setFontPointSize(s.size > 0 ? s.size : 12);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        if (s.underline) {
            // QTextCharFormat has no double underline, so double is set as a single underline plus
            // a property named by RtfDocumentWriter.
            f.setUnderlineStyle(s.underlineStyle == CharState::Dotted ? QTextCharFormat::DotLine
                                                                      : QTextCharFormat::SingleUnderline);
            if (s.underlineStyle == CharState::Double)
                f.setProperty(RtfDocumentWriter::DoubleUnderlineProperty, true);
        }
        if (s.strike)
            f.setFontStrikeOut(true);
        if (s.outline)
            f.setTextOutline(QPen(Qt::black, 0.5));
        if (s.shadow)
            f.setProperty(RtfDocumentWriter::ShadowProperty, true);
        if (s.caps == CharState::Caps)
            f.setFontCapitalization(QFont::AllUppercase);
        else if (s.caps == CharState::SmallCaps)
            f.setFontCapitalization(QFont::SmallCaps);
        if (s.position == CharState::Super)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (s.position == CharState::Sub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        QColor c;
        if (color(s.fg, c))
            f.setForeground(c);
        if (color(s.bg, c))
            f.setBackground(c);
        return f;
    }

    bool color(int index, QColor& out) const
    {
        // -1 means no colour; a table entry with any -1 component also gives none, and components
        // are clamped to 0..255.
        if (index == -1)
            return false;
        const TRTFColor* c = m_parser.GetColor(index);
        if (!c || c->rtfCRed == -1 || c->rtfCGreen == -1 || c->rtfCBlue == -1)
            return false;
        out = QColor(std::clamp(c->rtfCRed, 0, 255), std::clamp(c->rtfCGreen, 0, 255), std::clamp(c->rtfCBlue, 0, 255));
        return true;
    }

    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat f;
        f.setAlignment(m_par.alignment);
        // 15 twips make one pixel at 96 per inch, e.g. \li720 gives a 48 px margin.
        f.setLeftMargin(m_par.li / 15.0);
        f.setRightMargin(m_par.ri / 15.0);
        f.setTextIndent(m_par.fi / 15.0);
        f.setTopMargin(m_par.sb / 15.0);
        f.setBottomMargin(m_par.sa / 15.0);
        // A positive line spacing is a minimum height and a negative one an exact height.
        if (m_par.sl > 0)
            f.setLineHeight(m_par.sl / 15.0, QTextBlockFormat::MinimumHeight);
        else if (m_par.sl < 0)
            f.setLineHeight(-double(m_par.sl) / 15.0, QTextBlockFormat::FixedHeight);
        return f;
    }

    void closeRun()
    {
        flushHighSurrogate();
        flushAnsi();
        if (!m_text.isEmpty()) {
            m_cur.runs.push_back({charFormat(), m_text, false, {}});
            m_text.clear();
        }
    }

    // The paragraph takes the block and character formats current when it ends, and m_cur starts
    // empty.
    Para takeParagraph()
    {
        Para p = std::move(m_cur);
        p.format = blockFormat();
        p.blockChar = charFormat();
        m_cur = Para{};
        return p;
    }

    void pushParagraph() { m_items.push_back({false, takeParagraph(), {}}); }

    void endParagraph()
    {
        closeRun();
        // Inside a row the runs stay in m_cur for the cell; a table waiting for its next row ends
        // first so the paragraph follows it.
        if (inRow())
            return;
        if (m_waitingForRow)
            endTable();
        pushParagraph();
        m_parPending = false;
        m_openedByPar = false;
    }

    void endRow()
    {
        // A \row without a preceding \trowd still opens a table at the current depth.
        if (!m_tableOpen) {
            m_tableOpen = true;
            m_rows.clear();
            m_tableDepth = m_stack.size();
        }
        closeRun();
        if (!m_cur.runs.empty() || !m_cellParas.empty()) { // text after the last \cell
            m_cellParas.push_back(takeParagraph());
            m_cells.push_back({std::move(m_cellParas)});
        }
        m_cellParas.clear();
        // m_cellx is copied, not moved, since it is only cleared by the next \trowd.
        m_rows.push_back({std::move(m_cells), m_cellx, m_rowBorders, m_gaph});
        m_cells.clear();
        m_cur = Para{};
        m_text.clear();
        m_ansi.clear();
        // The table stays open until a \trowd continues it or other content ends it.
        m_waitingForRow = true;
    }

    void endTable()
    {
        m_tableOpen = false;
        m_waitingForRow = false;
        // A table with no rows adds no item.
        if (!m_rows.empty()) {
            Item item;
            item.isTable = true;
            item.rows = std::move(m_rows);
            m_items.push_back(std::move(item));
        }
        m_rows.clear();
    }

    // ---- pictures -----------------------------------------------------

    void onPicture()
    {
        // Text before the picture becomes its own run so it stays ahead of the image.
        if (m_destination == -1)
            closeRun();
        m_destination = 0;
        m_goalW = m_goalH = 0;
        m_scaleX = m_scaleY = 100;
        m_format = 0;
        m_pictData.clear();
    }

    void onPictureAttribute()
    {
        const int n = param();
        switch (m_parser.rtfMinor) {
        case rtfPicWid: m_picW = n; break;
        case rtfPicHt: m_picH = n; break;
        case rtfPicGoalWid: m_goalW = n; break;
        case rtfPicGoalHt: m_goalH = n; break;
        case rtfPicScaleX: m_scaleX = n; break;
        case rtfPicScaleY: m_scaleY = n; break;
        case rtfPngBlip: m_format = 1; break;
        case rtfJpegBlip: m_format = 2; break;
        default: break;
        }
    }

    void endPicture()
    {
        QByteArray hex;
        hex.reserve(qsizetype(m_pictData.size()));
        for (char ch : m_pictData) {
            // Whitespace inside the hex data is skipped; any other non-hex character drops the
            // whole picture.
            if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')
                continue;
            if (!std::isxdigit(static_cast<unsigned char>(ch)))
                return m_pictData.clear();
            hex.push_back(ch);
        }
        m_pictData.clear();
        // Empty or odd-length data gives no picture.
        if (hex.isEmpty() || hex.size() % 2)
            return;
        QByteArray bytes = QByteArray::fromHex(hex);
        QByteArray ext = m_format == 2 ? "jpg" : "png";
        // Pictures of unknown format are kept only when they start with a GIF or BMP signature and
        // decode; they are stored as PNG with the "png" extension.
        if (m_format == 0) {
            // The converter shows GIF and BMP pictures of unknown format; the
            // editor keeps them as PNG.
            if (!bytes.startsWith("GIF") && !bytes.startsWith("BM"))
                return;
            const QImage image = QImage::fromData(bytes);
            if (image.isNull())
                return;
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // The name is the SHA-1 of the stored bytes, so identical pictures share one resource
        // name.
        const QString name = QStringLiteral("rtfimage:%1.%2")
                                 .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()),
                                      QString::fromLatin1(ext));
        m_pictures.push_back({name, bytes});
        auto px = [](int twips) { return twips / 15.0; };
        // A goal size in twips wins; otherwise \picw and \pich are taken in twips and scaled, e.g.
        // width 1500 at \picscalex50 gives round(100) * 50 / 100 = 50 px.
        const double w = m_goalW ? px(m_goalW) : std::round(m_picW / 15.0) * m_scaleX / 100;
        const double h = m_goalH ? px(m_goalH) : std::round(m_picH / 15.0) * m_scaleY / 100;
        Run run;
        run.picture = true;
        run.image.setName(name);
        run.image.setWidth(std::max(0.0, w));
        run.image.setHeight(std::max(0.0, h));
        m_cur.runs.push_back(std::move(run));
    }

    // ---- the document -------------------------------------------------

    static void insertRuns(QTextCursor& cursor, const Para& p)
    {
        for (const Run& run : p.runs) {
            if (run.picture)
                cursor.insertImage(run.image);
            else
                cursor.insertText(run.text, run.format);
        }
    }

    // With fillCurrent, the first paragraph reuses the block under the cursor (the document's
    // first block or a fresh cell's block) instead of inserting one, so no empty block is left
    // before it.
    static void fillParagraphs(QTextCursor& cursor, const std::vector<Para>& paras, bool fillCurrent)
    {
        for (const Para& p : paras) {
            if (fillCurrent) {
                cursor.setBlockFormat(p.format);
                cursor.setBlockCharFormat(p.blockChar);
            } else {
                cursor.insertBlock(p.format, p.blockChar);
            }
            fillCurrent = false;
            insertRuns(cursor, p);
        }
    }

    void build()
    {
        // Fonts and images of an earlier read do not carry over.
        m_doc.clear(); // also drops the old pictures
        // The document's font is the RTF's default font (in its first size).
        if (const TRTFFont* font = m_parser.GetFont(m_deff)) {
            const QString name = QString::fromStdString(m_codePages.toUtf8(m_codePage, font->rtfFName)).trimmed();
            if (!name.isEmpty()) {
                QFont f = m_doc.defaultFont();
                f.setFamily(name);
                f.setFamilies({name});
                f.setPointSizeF(m_defaultSize > 0 ? m_defaultSize : 12);
                m_doc.setDefaultFont(f);
            }
        }
        // Each picture is registered under the rtfimage: name its image run refers to.
        for (const auto& [name, bytes] : m_pictures)
            m_doc.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
        QTextCursor cursor(&m_doc);
        cursor.beginEditBlock();
        bool fillCurrent = true;
        for (const Item& item : m_items) {
            if (!item.isTable) {
                fillParagraphs(cursor, {item.para}, fillCurrent);
                fillCurrent = false;
                continue;
            }
            int columns = 0;
            bool borders = false;
            for (const Row& row : item.rows) {
                columns = std::max(columns, int(row.cells.size()));
                borders = borders || row.borders;
            }
            // A table whose rows have no cells is skipped.
            if (columns == 0)
                continue;
            const Row& first = item.rows.front();
            QTextTableFormat tf;
            tf.setBorder(borders ? 1 : 0);
            tf.setBorderStyle(borders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
            tf.setBorderBrush(QBrush(Qt::black));
            tf.setBorderCollapse(true);
            tf.setCellSpacing(0);
            tf.setCellPadding(std::max(0, first.gaph) / 15.0);
            QList<QTextLength> widths;
            // Widths come from the first row's boundary differences, e.g. \cellx1440 and
            // \cellx4320 give 1440 and 2880 twips, 96 and 192 px; columns beyond its boundaries
            // get 2880 twips, and every width is at least 1 twip.
            for (int c = 0; c < columns; ++c) {
                int w = 2880;
                if (size_t(c) < first.cellx.size())
                    w = c == 0 ? first.cellx[0] : first.cellx[size_t(c)] - first.cellx[size_t(c) - 1];
                widths.append(QTextLength(QTextLength::FixedLength, std::max(1, w) / 15.0));
            }
            tf.setColumnWidthConstraints(widths);
            QTextTable* table = cursor.insertTable(int(item.rows.size()), columns, tf);
            for (int r = 0; r < int(item.rows.size()); ++r) {
                const Row& row = item.rows[size_t(r)];
                // A row with fewer cells than the table leaves its remaining cells empty.
                for (int c = 0; c < int(row.cells.size()); ++c) {
                    QTextCursor cellCursor = table->cellAt(r, c).firstCursorPosition();
                    fillParagraphs(cellCursor, row.cells[size_t(c)].paras, true);
                }
            }
            // The cursor moves to the block after the table, and fillCurrent lets the next
            // paragraph fill that block rather than add another.
            cursor = table->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
            fillCurrent = true;
        }
        cursor.endEditBlock();
    }

    std::string m_rtf;
    TRTFParser m_parser;
    QTextDocument& m_doc;
    // mutable so the const charFormat can convert font names through the cached converters.
    mutable RtfCodePage m_codePages;
    std::string m_codePage;

    bool m_versionOk = false;
    int m_deff = 0; // the default font's number
    int m_destination = -1;
    std::vector<Frame> m_stack;
    CharState m_chars;
    ParState m_par;
    double m_defaultSize = 0;
    bool m_parPending = false;
    bool m_openedByPar = true; // the open paragraph began at the start or at \par
    int m_unicodeSkip = 0;
    char16_t m_pendingHigh = 0;

    std::string m_ansi;
    QString m_text;
    Para m_cur;
    std::vector<Item> m_items;

    bool m_tableOpen = false;
    // Set between \row and the next \trowd; inRow is false then.
    bool m_waitingForRow = false;
    // Stack size when the table began, compared at each group end.
    size_t m_tableDepth = 0;
    std::vector<Row> m_rows;
    std::vector<Cell> m_cells;
    std::vector<Para> m_cellParas;
    std::vector<int> m_cellx;
    bool m_rowBorders = false;
    int m_gaph = 0;

    std::string m_pictData;
    std::vector<std::pair<QString, QByteArray>> m_pictures;
    int m_picW = 0, m_picH = 0, m_goalW = 0, m_goalH = 0, m_scaleX = 100, m_scaleY = 100;
    int m_format = 0; // 0 unknown, 1 PNG, 2 JPEG
};

} // namespace

void RtfDocumentReader::read(const QByteArray& rtf, QTextDocument& document)
{
    // The Reader is used once and dropped; the document is cleared and refilled.
    Reader(rtf, document).run();
}
