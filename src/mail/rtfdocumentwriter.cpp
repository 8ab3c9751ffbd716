/*
 * Serialises a QTextDocument to 7-bit RTF by walking the root frame into a flat list of paragraphs
 * and tables and writing each into a body buffer. The header, with the font and colour tables, is
 * built only after the body, because those tables grow as runs are written. Writer holds the
 * shared state: the font and colour lists that turn families and colours into \fN and \cfN
 * numbers, the body, and a flag saying whether the last output was a control word, so that
 * following text gets a delimiting space. Paragraph, run and text output all go through control,
 * literal and symbol to keep that flag right. Pictures come from the document's image resources,
 * and tables are written row by row between \trowd and \row.
 */
#include "rtfdocumentwriter.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVariant>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Document units are pixels at 96 dots per inch: 15 twips each.
int toTwips(double px)
{
    // Non-finite sizes such as NaN or infinity become 0, so lround always gets a defined input.
    if (!std::isfinite(px))
        return 0;
    // Example: 10 px gives 150 twips. The clamp keeps huge values inside int range before
    // rounding.
    return int(std::lround(std::clamp(px * 15.0, -1e9, 1e9)));
}

class Writer {
public:
    // Registering the default family first makes it \f0, which matches \deff0 in the header.
    explicit Writer(const QTextDocument& doc) : m_doc(doc)
    {
        const QFont f = doc.defaultFont();
        // The first entry of families() is preferred; family() is the fallback when no family list
        // is set.
        m_defaultFamily = f.families().isEmpty() ? f.family() : f.families().first();
        fontIndex(m_defaultFamily);
    }

    QByteArray run()
    {
        // Items keep document order, and each table stays one item so its rows are written
        // together.
        std::vector<Item> items;
        collect(m_doc.rootFrame(), items);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].table) {
                writeTable(*items[i].table);
            } else {
                writeParagraph(items[i].block, false);
                // No \par follows the last block, so the output ends without a trailing paragraph
                // mark.
                if (i + 1 < items.size())
                    control("\\par");
                // The line break is only for readability. It also ends a preceding control word,
                // which is why the delimiter flag is cleared.
                m_body += "\r\n";
                m_delimit = false;
            }
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        for (size_t i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(qsizetype(i)) + "\\fnil " + fontName(m_fonts[i]) + ";}";
        // The lone ';' is the empty automatic entry 0, which is why colorIndex counts from 1.
        out += "}\r\n{\\colortbl;";
        for (QRgb c : m_colors)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
                   QByteArray::number(qBlue(c)) + ";";
        out += "}\r\n";
        out += m_body;
        out += "}";
        return out;
    }

private:
    // Only one of the two is used: a non-null table marks a table item, otherwise block is the
    // paragraph.
    struct Item {
        QTextBlock block;
        QTextTable* table = nullptr;
    };

    // The blocks and tables of a frame in reading order; frames that are not
    // tables give their blocks.
    static void collect(QTextFrame* frame, std::vector<Item>& items)
    {
        // A child frame that is a table becomes one item; other frames are flattened in place into
        // their blocks.
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child))
                    items.push_back({{}, table});
                else
                    collect(child, items);
            } else if (it.currentBlock().isValid()) {
                items.push_back({it.currentBlock(), nullptr});
            }
        }
    }

    // The blocks of a table cell, nested tables flattened.
    static void cellBlocks(QTextFrame* frame, const QTextTableCell& cell, std::vector<QTextBlock>& blocks)
    {
        // Frames inside the cell, nested tables included, are flattened into their blocks, so a
        // nested table's cells become plain paragraphs of this cell.
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame())
                frameBlocks(child, blocks);
            else if (it.currentBlock().isValid())
                blocks.push_back(it.currentBlock());
        }
        Q_UNUSED(frame);
    }
    static void frameBlocks(QTextFrame* frame, std::vector<QTextBlock>& blocks)
    {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame())
                frameBlocks(child, blocks);
            else if (it.currentBlock().isValid())
                blocks.push_back(it.currentBlock());
        }
    }

    // Control words go straight into the body. The flag makes the next literal start with a space,
    // so that \b followed by "Text" becomes "\b Text".
    void control(const QByteArray& word)
    {
        m_body += word;
        m_delimit = true;
    }
    void literal(const QByteArray& text)
    {
        if (text.isEmpty())
            return;
        if (m_delimit)
            m_body += ' ';
        m_body += text;
        m_delimit = false;
    }
    // A control symbol (\~, \{, ...) or \uN? needs no delimiter after it.
    void symbol(const QByteArray& text)
    {
        if (m_delimit && !text.startsWith('\\'))
            m_body += ' ';
        m_body += text;
        m_delimit = false;
    }

    // A linear search keeps first-seen order; the returned index is the N of \fN.
    int fontIndex(const QString& family)
    {
        for (size_t i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i] == family)
                return int(i);
        m_fonts.push_back(family);
        return int(m_fonts.size() - 1);
    }
    int colorIndex(const QColor& color)
    {
        // Alpha is forced to opaque, so colours that differ only in transparency share one entry.
        const QRgb rgb = color.rgb() | 0xFF000000u;
        for (size_t i = 0; i < m_colors.size(); ++i)
            if (m_colors[i] == rgb)
                return int(i) + 1;
        m_colors.push_back(rgb);
        return int(m_colors.size());
    }

    // A font name in the table: ASCII as it is, Latin-1 letters as \'xx
    // (windows-1252 agrees there), anything else "?"; ";" and controls left out.
    static QByteArray fontName(const QString& name)
    {
        QByteArray out;
        for (QChar ch : name) {
            const ushort u = ch.unicode();
            // A ';' would end the font entry early, and control characters are not kept.
            if (u == ';' || u < 0x20 || u == 0x7F)
                continue;
            // Example: "Zoë" gives "Zo\'eb", since ë is 0xEB and falls in the Latin-1 range.
            if (u == '\\' || u == '{' || u == '}')
                out += '\\' + QByteArray(1, char(u));
            else if (u < 0x80)
                out += char(u);
            else if (u >= 0xA0 && u <= 0xFF)
                out += "\\'" + QByteArray::number(u, 16);
            else
                out += '?';
        }
        // A name that is empty, or has every character dropped, falls back to Arial, so a table
        // entry always has a name.
        return out.isEmpty() ? QByteArray("Arial") : out;
    }

    void writeParagraphFormat(const QTextBlockFormat& f, bool inTable)
    {
        // \pard resets paragraph properties, so every paragraph states all of its own.
        control("\\pard");
        if (inTable)
            control("\\intbl");
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        // Justify is tested first. AlignRight or AlignTrailing maps to \qr, and anything else to
        // \ql.
        if (a & Qt::AlignJustify)
            control("\\qj");
        else if (a & Qt::AlignHCenter)
            control("\\qc");
        else if (a & (Qt::AlignRight | Qt::AlignTrailing))
            control("\\qr");
        else
            control("\\ql");
        // Example: left margin 10 px, indent 2 and indentWidth 40 give 90 px, written as \li1350.
        const double indent = f.leftMargin() + f.indent() * m_doc.indentWidth();
        control("\\li" + QByteArray::number(toTwips(indent)));
        control("\\ri" + QByteArray::number(toTwips(f.rightMargin())));
        control("\\fi" + QByteArray::number(toTwips(f.textIndent())));
        control("\\sb" + QByteArray::number(toTwips(f.topMargin())));
        control("\\sa" + QByteArray::number(toTwips(f.bottomMargin())));
        const int lh = toTwips(f.lineHeight());
        // Minimum height gives a positive \sl and fixed height a negative one. Other line height
        // types, or a zero height, write no \sl.
        if (lh > 0 && f.lineHeightType() == QTextBlockFormat::MinimumHeight)
            control("\\sl" + QByteArray::number(lh));
        else if (lh > 0 && f.lineHeightType() == QTextBlockFormat::FixedHeight)
            control("\\sl-" + QByteArray::number(lh));
    }

    // The control words of a run: \plain, font, size, colours, styles.
    QByteArray charFormat(const QTextCharFormat& f)
    {
        QByteArray out;
        // This local control shadows the member, so the words are gathered into out rather than
        // the body and can be compared between runs.
        auto control = [&out](const QByteArray& word) { out += word; };
        // Properties the format leaves unset are taken from the document's default font.
        const QFont font = f.font().resolve(m_doc.defaultFont());
        QString family;
        // The family is taken from the format itself, not from the resolved font, so a family
        // substituted by the system is not written.
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            family = families.first();
        else if (f.hasProperty(QTextFormat::FontFamily))
            family = f.stringProperty(QTextFormat::FontFamily);
        if (family.isEmpty())
            family = m_defaultFamily;
        // Example: a 12 pt run gives \fs24. With no point size, a 16 px font gives 12 pt; with
        // neither, 12 pt is used. std::max keeps \fs at least 1.
        double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font.pointSizeF();
        if (size <= 0)
            size = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12;

        control("\\plain");
        control("\\f" + QByteArray::number(fontIndex(family)));
        control("\\fs" + QByteArray::number(std::max(1, int(std::lround(size * 2)))));
        if (f.foreground().style() != Qt::NoBrush)
            control("\\cf" + QByteArray::number(colorIndex(f.foreground().color())));
        if (f.background().style() != Qt::NoBrush)
            control("\\highlight" + QByteArray::number(colorIndex(f.background().color())));
        // Any weight from DemiBold upwards counts as bold.
        if (font.weight() >= QFont::DemiBold)
            control("\\b");
        if (font.italic())
            control("\\i");
        switch (f.underlineStyle()) {
        case QTextCharFormat::NoUnderline:
        case QTextCharFormat::SpellCheckUnderline: break;
        case QTextCharFormat::DotLine: control("\\uld"); break;
        case QTextCharFormat::SingleUnderline:
            control(f.boolProperty(RtfDocumentWriter::DoubleUnderlineProperty) ? "\\uldb" : "\\ul");
            break;
        default: control("\\ul"); break;
        }
        if (font.strikeOut())
            control("\\strike");
        if (f.textOutline().style() != Qt::NoPen)
            control("\\outl");
        if (f.boolProperty(RtfDocumentWriter::ShadowProperty))
            control("\\shad");
        if (font.capitalization() == QFont::AllUppercase)
            control("\\caps");
        else if (font.capitalization() == QFont::SmallCaps)
            control("\\scaps");
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            control("\\super");
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            control("\\sub");
        return out;
    }

    // Going through the member control sets the delimiter flag, so the run's text gets its
    // separating space.
    void writeCharFormat(const QTextCharFormat& f) { control(charFormat(f)); }

    void writeText(const QString& text)
    {
        QByteArray ascii;
        // ASCII is batched and flushed before each control or symbol, so the output keeps the text
        // order.
        auto flush = [&] {
            literal(ascii);
            ascii.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            if (u == '\t') {
                flush();
                control("\\tab");
            } else if (u == 0x2028) { // soft line break
                flush();
                control("\\line");
            } else if (u == 0xA0) {
                flush();
                symbol("\\~");
            } else if (u == '\\' || u == '{' || u == '}') {
                // Backslash and braces are escaped inside the ASCII batch.
                ascii += '\\';
                ascii += char(u);
            } else if (u < 0x20 || u == 0x7F || u == 0x2029 || u == QChar::ObjectReplacementCharacter) {
                // controls, stray block separators, objects without a picture
            } else if (u < 0x80) {
                ascii += char(u);
            } else {
                flush();
                char16_t unit = u;
                if (QChar::isHighSurrogate(u)) {
                    if (i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                        symbol("\\u" + QByteArray::number(int(int16_t(u))) + "?");
                        unit = text.at(++i).unicode();
                    } else {
                        unit = 0xFFFD;
                    }
                } else if (QChar::isLowSurrogate(u)) {
                    unit = 0xFFFD;
                }
                symbol("\\u" + QByteArray::number(int(int16_t(unit))) + "?");
            }
        }
        flush();
    }

    // The picture's bytes as PNG or JPEG, with its size in pixels; false when
    // the document holds no picture under that name.
    bool pictureBytes(const QString& name, QByteArray& bytes, bool& jpeg, QSize& size) const
    {
        // The resource is looked up under the image format's name.
        const QVariant res = m_doc.resource(QTextDocument::ImageResource, QUrl(name));
        QImage image;
        if (res.userType() == QMetaType::QByteArray) {
            bytes = res.toByteArray();
            // The leading signature bytes tell JPEG from PNG. Such bytes are kept as they are when
            // the reader can determine their size.
            jpeg = bytes.startsWith("\xFF\xD8\xFF");
            if (jpeg || bytes.startsWith("\x89PNG\r\n\x1A\n")) {
                QBuffer buffer(&bytes);
                QImageReader reader(&buffer);
                size = reader.size();
                if (size.isValid())
                    return true;
            }
            // Other byte resources, and PNG or JPEG bytes whose size could not be read, are
            // decoded here and re-encoded as PNG below.
            image = QImage::fromData(bytes);
        } else if (res.userType() == QMetaType::QImage) {
            image = res.value<QImage>();
        } else if (res.userType() == QMetaType::QPixmap) {
            image = res.value<QPixmap>().toImage();
        }
        if (image.isNull())
            return false;
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Encoding failure is treated like a missing picture, so the object is left out.
        if (!image.save(&buffer, "PNG"))
            return false;
        jpeg = false;
        size = image.size();
        return true;
    }

    bool writePicture(const QTextImageFormat& f)
    {
        QByteArray bytes;
        bool jpeg = false;
        QSize size;
        if (!pictureBytes(f.name(), bytes, jpeg, size))
            return false;
        double w = f.width();
        double h = f.height();
        // A missing width or height is derived from the picture's aspect ratio: a 200×100 picture
        // with width 50 gets height 25. With neither set, the picture's own pixel size is used.
        if (w <= 0 && h <= 0) {
            w = size.width();
            h = size.height();
        } else if (w <= 0) {
            w = size.height() > 0 ? h * size.width() / size.height() : h;
        } else if (h <= 0) {
            h = size.width() > 0 ? w * size.height() / size.width() : w;
        }
        // The picture is a group of its own, so its control words do not affect the surrounding
        // run.
        m_body += "{";
        m_delimit = false;
        control(jpeg ? "\\pict\\jpegblip" : "\\pict\\pngblip");
        // \picw and \pich hold the source pixel size; the goal values hold the displayed size in
        // twips.
        control("\\picw" + QByteArray::number(size.width()));
        control("\\pich" + QByteArray::number(size.height()));
        control("\\picwgoal" + QByteArray::number(toTwips(w)));
        control("\\pichgoal" + QByteArray::number(toTwips(h)));
        const QByteArray hex = bytes.toHex();
        // The hex data is split into lines of 128 digits, which is 64 bytes per line.
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            m_body += "\r\n";
            m_body += hex.mid(i, 128);
        }
        m_body += "}";
        m_delimit = false;
        return true;
    }

    void writeParagraph(const QTextBlock& block, bool inTable)
    {
        writeParagraphFormat(block.blockFormat(), inTable);
        // empty stays true when the block has neither text nor a written picture.
        bool empty = true;
        QByteArray lastControls;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            const QString text = fragment.text();
            if (f.isImageFormat()) {
                for (QChar ch : text)
                    if (ch == QChar::ObjectReplacementCharacter && writePicture(f.toImageFormat()))
                        empty = false;
                // Clearing lastControls makes the run after a picture restate its format.
                lastControls.clear();
                continue;
            }
            if (text.isEmpty())
                continue;
            // Runs that differ only in what RTF does not hold are one run.
            const QByteArray controls = charFormat(f);
            // Runs whose control words come out identical are not restated, so they merge into one
            // run.
            if (controls != lastControls)
                control(controls);
            lastControls = controls;
            writeText(text);
            empty = false;
        }
        // An empty paragraph still gets its block character format, so its font and size survive.
        if (empty)
            writeCharFormat(block.charFormat());
    }

    void writeTable(QTextTable& table)
    {
        const QTextTableFormat tf = table.format();
        // Borders are written only for a positive width with a style other than none, and then on
        // all four sides as \brdrs.
        const bool borders = tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
        const QList<QTextLength> widths = tf.columnWidthConstraints();
        for (int r = 0; r < table.rows(); ++r) {
            // Each row carries its own definition, with the cell padding written as \trgaph.
            control("\\trowd");
            control("\\trgaph" + QByteArray::number(toTwips(tf.cellPadding())));
            int pos = 0;
            for (int c = 0; c < table.columns(); ++c) {
                if (borders)
                    control("\\clbrdrl\\brdrs\\clbrdrt\\brdrs\\clbrdrr\\brdrs\\clbrdrb\\brdrs");
                // Columns without a positive fixed width get 2880 twips. \cellx takes the right
                // edge, so positions add up: widths of 100 px and 50 px give \cellx1500 and
                // \cellx2250.
                int w = 2880;
                if (c < widths.size() && widths[c].type() == QTextLength::FixedLength && widths[c].rawValue() > 0)
                    w = toTwips(widths[c].rawValue());
                pos += w;
                control("\\cellx" + QByteArray::number(pos));
            }
            m_body += "\r\n";
            m_delimit = false;
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                std::vector<QTextBlock> blocks;
                // A place covered by a span returns the spanning cell, whose row or column
                // differs, so only the cell's own origin writes its content.
                if (cell.isValid() && cell.row() == r && cell.column() == c)
                    cellBlocks(&table, cell, blocks);
                if (blocks.empty()) {
                    // a place covered by a merged cell: an empty cell
                    writeParagraphFormat(QTextBlockFormat(), true);
                    writeCharFormat(QTextCharFormat());
                }
                // The blocks of a cell are joined by \par, and the last one is closed by \cell
                // instead.
                for (size_t b = 0; b < blocks.size(); ++b) {
                    writeParagraph(blocks[b], true);
                    if (b + 1 < blocks.size())
                        control("\\par");
                }
                control("\\cell");
                m_body += "\r\n";
                m_delimit = false;
            }
            control("\\row");
            m_body += "\r\n";
            m_delimit = false;
        }
    }

    const QTextDocument& m_doc;
    // Used for runs without a family of their own; it is also font 0.
    QString m_defaultFamily;
    // The index of a family is its \fN number.
    std::vector<QString> m_fonts;
    // Opaque colours; the index plus one is the \cfN or \highlightN number.
    std::vector<QRgb> m_colors;
    QByteArray m_body;
    bool m_delimit = false; // the last thing written was a control word
};

} // namespace

QByteArray RtfDocumentWriter::write(const QTextDocument& document)
{
    // Each call uses a fresh Writer, so the tables and the body start empty.
    return Writer(document).run();
}
