// The editor's RTF: what the writer writes, the reader reads back and writes
// again unchanged (open and save loses nothing), and the mail converter shows.
#include "mail/rtf2htmlconverter.h"
#include "mail/rtfdocumentreader.h"
#include "mail/rtfdocumentwriter.h"
#include "rtfmutator.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <QtTest>
#include <functional>

using DocBuilder = std::function<void(QTextDocument&)>;
// Registers the builder type so that a std::function can serve as a QTest data column.
Q_DECLARE_METATYPE(DocBuilder)

namespace {

QTextCharFormat family(const QString& name, double size)
{
    // Sets only the family and the point size. Merging this format therefore changes just those
    // two properties.
    QTextCharFormat f;
    f.setFontFamilies({name});
    f.setFontPointSize(size);
    return f;
}

// Text in the template font with `change` merged in.
DocBuilder text(const QString& s, const QTextCharFormat& change = {})
{
    // Inserts at the document start with Arial 12 as the base. change overrides only the
    // properties it sets, so passing family(...) replaces both font and size.
    return [s, change](QTextDocument& d) {
        QTextCursor c(&d);
        QTextCharFormat f = family(QStringLiteral("Arial"), 12);
        f.merge(change);
        c.insertText(s, f);
    };
}

QTextCharFormat with(const std::function<void(QTextCharFormat&)>& set)
{
    // Starts from an empty format, so only the properties the lambda sets take part in a merge.
    QTextCharFormat f;
    set(f);
    return f;
}

QByteArray picture(const char* format, QSize size)
{
    // Encodes a 40x20 solid-colour image. pictureKeepsItsBytes compares the result of a fresh call
    // with what the reader gives back.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(255, 128, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

DocBuilder pictureDoc(const char* format, double width)
{
    return [format, width](QTextDocument& d) {
        // The bytes are stored as a document resource under the URL that the image format names.
        // This is where the writer must take them from.
        d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("test:pic")), picture(format, QSize(40, 20)));
        QTextCursor c(&d);
        c.insertText(QStringLiteral("Logo: "), family(QStringLiteral("Arial"), 12));
        QTextImageFormat f;
        f.setName(QStringLiteral("test:pic"));
        // A width of 0 leaves the width unset, so the image keeps its own 40x20 pixels.
        if (width > 0)
            f.setWidth(width);
        c.insertImage(f);
    };
}

QString html(const QByteArray& rtf)
{
    // The string_view passes the bytes with their length, so the converter sees the input exactly
    // as given.
    TRtf2HtmlConverter converter(std::string_view(rtf.constData(), size_t(rtf.size())), 96);
    return QString::fromStdString(converter.ConvertToHtml("t"));
}

QByteArray roundTrip(const QByteArray& rtf)
{
    // Reads into a fresh document and writes it again. "Settles" in the test names means that the
    // output of this is a fixed point.
    QTextDocument d;
    RtfDocumentReader::read(rtf, d);
    return RtfDocumentWriter::write(d);
}

// The text a browser would show of the converter's page, blanks folded.
QString visibleText(const QString& page)
{
    QString s = page;
    // Line breaks, paragraph ends and cell ends become spaces, so the words on either side stay
    // apart once the tags are removed.
    s.replace(QRegularExpression(QStringLiteral("<br />|</p>|</td>")), QStringLiteral(" "));
    s.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&#9;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // &amp; is replaced last, so a typed "&lt;", written as "&amp;lt;", comes back as "&lt;" and
    // not as '<'.
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // simplified() folds each run of whitespace to one space and trims both ends.
    return s.simplified();
}

// The document's layout in short: paragraphs joined by "|", a table as
// "[cell;cell/cell;cell]" with the paragraphs of a cell joined by "+".
QString shape(QTextFrame* frame)
{
    QStringList parts;
    // Walks only the frame's direct children. Tables are expanded, blocks contribute their text,
    // and other frames are skipped. The empty parts in layouts such as "|[a;b]|" are the blocks
    // that come before and after a table.
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            QStringList rows;
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    QStringList paras;
                    const QTextTableCell cell = table->cellAt(r, c);
                    // Lists each paragraph of the cell. A cell with no text gives "", as in the
                    // "z;" of a short row.
                    for (QTextFrame::iterator ci = cell.begin(); !ci.atEnd(); ++ci)
                        paras << ci.currentBlock().text();
                    cells << paras.join('+');
                }
                rows << cells.join(';');
            }
            parts << "[" + rows.join('/') + "]";
        } else if (it.currentBlock().isValid()) {
            parts << it.currentBlock().text();
        }
    }
    return parts.join('|');
}

} // namespace

class TestRtfDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writtenTwiceIsTheSame_data();
    void writtenTwiceIsTheSame();
    void readsWhereTheConverterDoes_data();
    void readsWhereTheConverterDoes();
    void readBackFormats();
    void requestedFamilyIsWrittenNotTheSubstitute();
    void pictureKeepsItsBytes();
    void tableKeepsCellsWidthsAndBorders();
    void paragraphsAroundTables();
    void foreignDocumentsSettleAfterOneSave_data();
    void foreignDocumentsSettleAfterOneSave();
    void codePageTextIsRead();
    void damagedDocumentsSettleAfterOneSave();
};

void TestRtfDocument::writtenTwiceIsTheSame_data()
{
    QTest::addColumn<DocBuilder>("build");
    QTest::addColumn<QStringList>("rtfHas");  // pieces of the written RTF
    QTest::addColumn<QStringList>("htmlHas"); // and of the converter's page

    const QString base = QStringLiteral("font-family:Arial;font-size:12.0pt;");
    // Even an empty document ends by resetting to \plain\f0\fs24 before the closing brace.
    QTest::newRow("empty document") << DocBuilder([](QTextDocument&) {}) << QStringList{"\\plain\\f0\\fs24\r\n}"}
                                    << QStringList{};
    // Arial is always \f0, and 12 pt is \fs24, so base is the style that precedes each run's own
    // keywords.
    QTest::newRow("bold") << text("Fett", with([](auto& f) { f.setFontWeight(QFont::Bold); }))
                          << QStringList{"\\b Fett"} << QStringList{base + "font-weight:bold;vertical-align:baseline;\">Fett<"};
    QTest::newRow("italic") << text("Kursiv", with([](auto& f) { f.setFontItalic(true); }))
                            << QStringList{"\\i Kursiv"} << QStringList{"font-style:italic;"};
    QTest::newRow("underline") << text("Unter", with([](auto& f) { f.setFontUnderline(true); }))
                               << QStringList{"\\ul Unter"} << QStringList{"text-decoration:underline;"};
    QTest::newRow("strike-out") << text("Durch", with([](auto& f) { f.setFontStrikeOut(true); }))
                                << QStringList{"\\strike Durch"} << QStringList{"text-decoration:line-through;"};
    QTest::newRow("four styles at once")
        << text("Alles", with([](auto& f) {
               f.setFontWeight(QFont::Bold);
               f.setFontItalic(true);
               f.setFontUnderline(true);
               f.setFontStrikeOut(true);
           }))
        << QStringList{"\\b\\i\\ul\\strike Alles"}
        << QStringList{"font-weight:bold;font-style:italic;text-decoration:underline;text-decoration:line-through;"};
    // f0 is the document's Arial, so Times New Roman becomes \f1. 14 pt in half points is \fs28.
    QTest::newRow("Times New Roman 14 pt") << text("Zeit", family("Times New Roman", 14))
                                           << QStringList{"{\\f1\\fnil Times New Roman;}", "\\f1\\fs28 Zeit"}
                                           << QStringList{"font-family:Times New Roman;font-size:14.0pt;"};
    // Sizes are kept to the half point: 10.5 pt is written as \fs21.
    QTest::newRow("half point size") << text("klein", family("Arial", 10.5)) << QStringList{"\\fs21 klein"}
                                     << QStringList{"font-size:10.5pt;"};
    // The colour table opens with an empty default entry, so the first real colour is \cf1. Its
    // 255,128,0 shows as #FF8000.
    QTest::newRow("colour #FF8000") << text("Orange", with([](auto& f) { f.setForeground(QColor("#FF8000")); }))
                                    << QStringList{"{\\colortbl;\\red255\\green128\\blue0;}", "\\cf1 Orange"}
                                    << QStringList{"color:#FF8000;"};
    // Backgrounds share the same colour table: yellow is its only entry here, so it is
    // \highlight1.
    QTest::newRow("background") << text("Mark", with([](auto& f) { f.setBackground(QColor(255, 255, 0)); }))
                                << QStringList{"\\highlight1 Mark"} << QStringList{"background-color:#FFFF00;"};
    QTest::newRow("Grüße") << text("Grüße") << QStringList{"Gr\\u252?\\u223?e"} << QStringList{">Grüße<"};
    QTest::newRow("euro") << text("20 €") << QStringList{"20 \\u8364?"} << QStringList{">20 €<"};
    // A character beyond the BMP goes out as two signed 16-bit halves, the same pair the converter
    // test reads back as one emoji.
    QTest::newRow("emoji beyond the BMP") << text("Hi 😀!") << QStringList{"Hi \\u-10179?\\u-8704?!"}
                                          << QStringList{">Hi 😀!<"};
    QTest::newRow("tab") << text("a\tb") << QStringList{"a\\tab b"} << QStringList{">a&#9;b<"};
    // U+2028 in the document is a soft line break. It is written as \line and shown as <br />.
    QTest::newRow("soft line break") << text(QStringLiteral("Zeile 1") + QChar(0x2028) + "Zeile 2")
                                     << QStringList{"Zeile 1\\line Zeile 2"} << QStringList{">Zeile 1<br />Zeile 2<"};
    QTest::newRow("no-break space") << text(QStringLiteral("20") + QChar(0xA0) + "€") << QStringList{"20\\~\\u8364?"}
                                    << QStringList{">20&nbsp;€<"};
    // Braces and backslash are escaped in the RTF. < and & stay literal there and become entities
    // only in the page.
    QTest::newRow("braces, backslash and markup") << text("{a} \\ <b> & c") << QStringList{"\\{a\\} \\\\ <b> & c"}
                                                  << QStringList{">{a} \\ &lt;b&gt; &amp; c<"};
    QTest::newRow("superscript") << text("2", with([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }))
                                 << QStringList{"\\super 2"} << QStringList{"font-size:8.0pt;vertical-align:super;"};
    QTest::newRow("subscript") << text("2", with([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }))
                               << QStringList{"\\sub 2"} << QStringList{"vertical-align:sub;"};
    QTest::newRow("capitals") << text("gross", with([](auto& f) { f.setFontCapitalization(QFont::AllUppercase); }))
                              << QStringList{"\\caps gross"} << QStringList{"text-transform:uppercase;"};
    QTest::newRow("small capitals") << text("klein", with([](auto& f) { f.setFontCapitalization(QFont::SmallCaps); }))
                                    << QStringList{"\\scaps klein"} << QStringList{"font-variant:small-caps;"};
    QTest::newRow("dotted underline") << text("x", with([](auto& f) { f.setUnderlineStyle(QTextCharFormat::DotLine); }))
                                      << QStringList{"\\uld x"} << QStringList{};
    QTest::newRow("double underline") << text("x", with([](auto& f) {
                                             f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
                                             f.setProperty(RtfDocumentWriter::DoubleUnderlineProperty, true);
                                         }))
                                      << QStringList{"\\uldb x"} << QStringList{"text-decoration-style:double;"};
    // A text outline from a pen gives \outl, and the writer's shadow property gives \shad. Only
    // the shadow has a page style.
    QTest::newRow("outline and shadow") << text("x", with([](auto& f) {
                                               f.setTextOutline(QPen(Qt::black, 0.5));
                                               f.setProperty(RtfDocumentWriter::ShadowProperty, true);
                                           }))
                                        << QStringList{"\\outl\\shad x"} << QStringList{"text-shadow:2px 2px #CCCCCC;"};
    // Every run restates \plain\f0\fs24 before its own keywords, so no run depends on the previous
    // one. The space after \fs24 only ends the keyword, hence the two spaces before "ist".
    QTest::newRow("style on one word") << DocBuilder([](QTextDocument& d) {
        QTextCursor c(&d);
        const QTextCharFormat plain = family("Arial", 12);
        QTextCharFormat bold = plain;
        bold.setFontWeight(QFont::Bold);
        c.insertText("Ihre ", plain);
        c.insertText("Anmeldung", bold);
        c.insertText(" ist da", plain);
    }) << QStringList{"\\plain\\f0\\fs24 Ihre \\plain\\f0\\fs24\\b Anmeldung\\plain\\f0\\fs24  ist da"}
       << QStringList{">Ihre </span><span style=\"" + base + "font-weight:bold;vertical-align:baseline;\">Anmeldung</span>"};
    // Each document unit is written as 15 twips: 48 gives \li720, 16 gives \ri240, -24 gives
    // \fi-360, 8 gives \sb120, 4 gives \sa60, and a minimum height of 24 gives \sl360. The
    // converter then divides by 20, so 720 becomes 36.0pt and 240 becomes 12.0pt.
    QTest::newRow("paragraph formats") << DocBuilder([](QTextDocument& d) {
        QTextCursor c(&d);
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        b.setLeftMargin(48);
        b.setRightMargin(16);
        b.setTextIndent(-24);
        b.setTopMargin(8);
        b.setBottomMargin(4);
        b.setLineHeight(24, QTextBlockFormat::MinimumHeight);
        c.setBlockFormat(b);
        c.insertText("Mitte", family("Arial", 12));
        QTextBlockFormat r;
        r.setAlignment(Qt::AlignRight);
        c.insertBlock(r);
        c.insertText("Rechts");
        QTextBlockFormat j;
        j.setAlignment(Qt::AlignJustify);
        c.insertBlock(j);
        c.insertText("Block");
    }) << QStringList{"\\pard\\qc\\li720\\ri240\\fi-360\\sb120\\sa60\\sl360", "\\pard\\qr", "\\pard\\qj"}
       << QStringList{"<p style=\"text-align:center;margin-left:36.0pt;margin-right:12.0pt;text-indent:-18.0pt;"
                      "margin-top:6.0pt;margin-bottom:3.0pt;line-height:18.0pt;\">",
                      "text-align:right;", "text-align:justify;"};
    // The middle paragraph is empty yet formatted as Courier New 20 pt. Its \f1\fs40 must be
    // written before its \par so the font survives the round trip.
    QTest::newRow("empty paragraphs keep their font") << DocBuilder([](QTextDocument& d) {
        QTextCursor c(&d);
        c.insertText("a", family("Arial", 12));
        c.insertBlock(QTextBlockFormat(), family("Courier New", 20));
        c.insertBlock(QTextBlockFormat(), family("Arial", 12));
        c.insertText("b");
    }) << QStringList{"\\plain\\f1\\fs40\\par"} << QStringList{};
    // A width of 96 gives \picwgoal1440. The unset height follows the 40:20 ratio, giving 48 and
    // so \pichgoal720, and \picw/\pich keep the pixel size.
    QTest::newRow("PNG picture") << pictureDoc("PNG", 96) << QStringList{"{\\pict\\pngblip\\picw40\\pich20\\picwgoal1440\\pichgoal720\r\n89504e47"}
                                 << QStringList{"<img src=\"data:image/png;base64,iVBORw0KGgo", "width=\"96\" height=\"48\">"};
    // With no width set, the goals come from the natural size: 40 x 15 = 600 and 20 x 15 = 300.
    // The converter turns these back into 40 by 20.
    QTest::newRow("JPEG picture, natural size") << pictureDoc("JPEG", 0)
                                                << QStringList{"{\\pict\\jpegblip\\picw40\\pich20\\picwgoal600\\pichgoal300\r\nffd8ff"}
                                                << QStringList{"<img src=\"data:image/jpeg;base64,/9j/", "width=\"40\" height=\"20\">"};
    // Border 1 gives \brdrs on all four sides of each cell, and padding 4 gives \trgaph60, about
    // 1.1mm. Widths 96 and 192 give right edges of 1440 and 1440 + 2880 = 4320. A second paragraph
    // in a cell is written as \par\pard\intbl and shown as <br />.
    QTest::newRow("table") << DocBuilder([](QTextDocument& d) {
        QTextCursor c(&d);
        c.insertText("Vorher", family("Arial", 12));
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setCellPadding(4);
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 96), QTextLength(QTextLength::FixedLength, 192)});
        QTextTable* t = c.insertTable(2, 2, tf);
        t->cellAt(0, 0).firstCursorPosition().insertText("Platz");
        t->cellAt(0, 1).firstCursorPosition().insertText("Punkte");
        t->cellAt(1, 0).firstCursorPosition().insertText("1");
        QTextCursor cell = t->cellAt(1, 1).firstCursorPosition();
        cell.insertText("100");
        cell.insertBlock();
        cell.insertText("Bonus");
        // Moves to the block after the table, so Nachher is placed outside it.
        c = t->lastCursorPosition();
        c.movePosition(QTextCursor::NextBlock);
        c.insertText("Nachher");
    }) << QStringList{"\\trowd\\trgaph60\\clbrdrl\\brdrs\\clbrdrt\\brdrs\\clbrdrr\\brdrs\\clbrdrb\\brdrs\\cellx1440",
                      "\\cellx4320", "Platz\\cell", "100\\par\\pard\\intbl", "Bonus\\cell\r\n\\row"}
       << QStringList{"<td style=\"width:25.4mm;border:1px solid black;border-collapse:collapse;padding-left:1.1mm;"
                      "padding-right:1.1mm;\"><span",
                      "width:50.8mm;", ">100</span><br /><span", ">Bonus</span></td></tr>", "Nachher"};
}

void TestRtfDocument::writtenTwiceIsTheSame()
{
    QFETCH(DocBuilder, build);
    QFETCH(QStringList, rtfHas);
    QFETCH(QStringList, htmlHas);

    QTextDocument d;
    // Arial 12 as the default font makes \f0 Arial, which the header check requires.
    d.setDefaultFont(QFont("Arial", 12));
    build(d);
    const QByteArray first = RtfDocumentWriter::write(d);
    for (char ch : first)
        QVERIFY2(uchar(ch) < 128, "the RTF is 7-bit");
    // The header and the leading font entry are fixed. A colour table is written even when it
    // holds no colours.
    QVERIFY(first.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil Arial;}"));
    QVERIFY(first.contains("{\\colortbl;"));
    for (const QString& piece : rtfHas)
        QVERIFY2(first.contains(piece.toUtf8()), qPrintable(piece + " not in " + first));

    // Reading the written RTF and writing it again must reproduce the same bytes, so opening and
    // saving never drifts.
    QCOMPARE(roundTrip(first), first);

    const QString page = html(first);
    for (const QString& piece : htmlHas)
        QVERIFY2(page.contains(piece), qPrintable(piece + " not in " + page));
}

void TestRtfDocument::readsWhereTheConverterDoes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("layout");
    QTest::newRow("two paragraphs") << QByteArray("{\\rtf1 a\\par b}") << "a|b";
    QTest::newRow("empty paragraphs stay") << QByteArray("{\\rtf1 a\\par\\par\\par b}") << "a|||b";
    QTest::newRow("\\pard inside a paragraph starts a new one") << QByteArray("{\\rtf1 a\\pard b}") << "a|b";
    QTest::newRow("paragraph in a cell") << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\par b\\cell c\\cell\\row}")
                                         << "|[a+b;c]|";
    QTest::newRow("a group inside a cell keeps the table")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000 {\\b x}\\cell y\\cell\\row\\trowd\\cellx1000 z\\cell\\row}")
        << "|[x;y/z;]|";
    QTest::newRow("a paragraph after the last row ends the table")
        << QByteArray("{\\rtf1 v\\par\\trowd\\cellx1000 a\\cell\\row b\\par c}") << "v|[a]|b|c";
    // Text after the last \cell but before \row becomes one more cell rather than being lost.
    QTest::newRow("text after the last cell is a cell") << QByteArray("{\\rtf1\\trowd\\cellx1000 a\\cell b\\row}") << "|[a;b]|";
    QTest::newRow("fallback characters skipped") << QByteArray("{\\rtf1\\uc2 \\u8364 EUx\\u228 aey}") << QString::fromUtf8("€xäy");
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 \\u-10179?x}") << QString::fromUtf8("\xEF\xBF\xBDx");
    QTest::newRow("line, tab and no-break space") << QByteArray("{\\rtf1 a\\line b\\tab c\\~d}")
                                                  << QStringLiteral("a") + QChar(0x2028) + "b\tc" + QChar(0xA0) + "d";
    QTest::newRow("optional destination skipped") << QByteArray("{\\rtf1{\\*\\generator x;}a}") << "a";
    QTest::newRow("document information skipped") << QByteArray("{\\rtf1{\\info{\\title T}}a}") << "a";
    // Input without an \rtf1 header is still read, and its groups and \par still give the two
    // paragraphs.
    QTest::newRow("no \\rtf1: groups restore nothing") << QByteArray("{\\b a}\\par{b}") << "a|b";
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << "{x}\\";
    // Raw CR and LF bytes are not content, so a and b join.
    QTest::newRow("raw line breaks are no text") << QByteArray("{\\rtf1 a\r\nb}") << "ab";
}

void TestRtfDocument::readsWhereTheConverterDoes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, layout);
    QTextDocument d;
    RtfDocumentReader::read(rtf, d);
    QCOMPARE(shape(d.rootFrame()), layout);
}

void TestRtfDocument::readBackFormats()
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\froman Times New Roman;}}"
                           "{\\colortbl;\\red255\\green128\\blue0;}\\pard\\qc\\plain\\f1\\fs28\\cf1\\b\\i Gr\\u252?\\u223?e"
                           "\\plain\\f0\\fs24  x}";
    QTextDocument d;
    RtfDocumentReader::read(rtf, d);
    QCOMPARE(d.toPlainText(), QStringLiteral("Grüße x"));
    QCOMPARE(d.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor c(&d);
    // A cursor's char format is that of the character before it, so position 1 reads G and
    // position 7 reads the x.
    c.setPosition(1);
    const QTextCharFormat f = c.charFormat();
    QCOMPARE(f.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    // \fs28 counts half points, so the size is 14.0.
    QCOMPARE(f.fontPointSize(), 14.0);
    QCOMPARE(f.foreground().color(), QColor("#FF8000"));
    QCOMPARE(f.fontWeight(), int(QFont::Bold));
    QVERIFY(f.fontItalic());
    c.setPosition(7);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(c.charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
}

void TestRtfDocument::requestedFamilyIsWrittenNotTheSubstitute()
{
    // A family this machine lacks is written under its own name.
    QTextDocument d;
    d.setDefaultFont(QFont("Arial", 12));
    QTextCursor c(&d);
    QTextCharFormat f;
    // The requested family must be written under its own name as \f1, since \f0 is the Arial
    // default.
    f.setFont(QFont(QStringLiteral("Brelvantix Missing Sans"), 11));
    c.insertText("x", f);
    QVERIFY(RtfDocumentWriter::write(d).contains("{\\f1\\fnil Brelvantix Missing Sans;}"));
}

void TestRtfDocument::pictureKeepsItsBytes()
{
    QTextDocument d;
    pictureDoc("PNG", 120)(d);
    const QByteArray png = picture("PNG", QSize(40, 20));
    QTextDocument back;
    RtfDocumentReader::read(RtfDocumentWriter::write(d), back);
    QTextCursor c(&back);
    // Position 7 follows the six characters of "Logo: " and the image, so it reads the image
    // format.
    c.setPosition(7);
    QVERIFY(c.charFormat().isImageFormat());
    const QTextImageFormat img = c.charFormat().toImageFormat();
    QCOMPARE(img.width(), 120.0);
    // Height 60 keeps the picture's 40:20 ratio at the width of 120.
    QCOMPARE(img.height(), 60.0);
    // The bytes read back must equal a fresh encoding of the same image.
    QCOMPARE(back.resource(QTextDocument::ImageResource, QUrl(img.name())).toByteArray(), png);
}

void TestRtfDocument::tableKeepsCellsWidthsAndBorders()
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\plain\\f0\\fs24 a\\par"
                           "\\trowd\\trgaph108\\clbrdrl\\brdrs\\cellx1440\\cellx4320\\pard\\intbl\\plain\\f0\\fs24 A1\\cell B1\\cell\\row"
                           "\\trowd\\trgaph108\\cellx1440\\cellx4320\\pard\\intbl 1\\cell 2\\par 3\\cell\\row"
                           "\\pard\\plain\\f0\\fs24 b}";
    QTextDocument d;
    RtfDocumentReader::read(rtf, d);
    QTextTable* table = nullptr;
    for (QTextFrame* f : d.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(f);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->format().border(), 1.0);
    // \trgaph108 divided by 15 gives a cell padding of 7.2.
    QCOMPARE(table->format().cellPadding(), 108 / 15.0);
    // The second column is 4320 - 1440 = 2880 twips, and 2880 / 15 = 192.
    QCOMPARE(table->format().columnWidthConstraints().value(1).rawValue(), 2880 / 15.0);
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.setPosition(table->cellAt(1, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    // selectedText separates paragraphs with U+2029, so the cell holds "2", the separator, and
    // "3".
    QCOMPARE(cell.selectedText(), QStringLiteral("2") + QChar(QChar::ParagraphSeparator) + "3");
    QCOMPARE(d.firstBlock().text(), QStringLiteral("a"));
    QCOMPARE(d.lastBlock().text(), QStringLiteral("b"));
}

void TestRtfDocument::paragraphsAroundTables()
{
    // Two tables with one empty paragraph between them, a table first and last.
    QTextDocument d;
    QTextCursor c(&d);
    QTextTable* t1 = c.insertTable(1, 1);
    t1->cellAt(0, 0).firstCursorPosition().insertText("T1");
    c = t1->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    QTextTable* t2 = c.insertTable(1, 2);
    t2->cellAt(0, 1).firstCursorPosition().insertText("T2");
    // Both tables must be written as tables after a round trip, neither merged nor lost: two \row
    // and two <table> elements.
    const QByteArray first = RtfDocumentWriter::write(d);
    QCOMPARE(roundTrip(first), first);
    QCOMPARE(first.count("\\row"), 2);
    QCOMPARE(html(first).count("<table"), 2);
}

void TestRtfDocument::foreignDocumentsSettleAfterOneSave_data()
{
    QTest::addColumn<QString>("file");
    const QDir corpus(QStringLiteral(BX_SOURCE_DIR "/tests/mail/rtf-corpus"));
    // The corpus is listed by name, so the rows keep the same order from run to run.
    for (const QString& name : corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void TestRtfDocument::foreignDocumentsSettleAfterOneSave()
{
    // Opening a document and saving it keeps the text the reply would show;
    // opening and saving that again changes nothing.
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    const QByteArray saved = roundTrip(original);
    // After one save, the output must be a fixed point of reading and writing.
    QCOMPARE(roundTrip(saved), saved);
    // The text shown in the page must be the same for the saved file as for the original, so
    // saving drops no visible text.
    QCOMPARE(visibleText(html(saved)), visibleText(html(original)));
}

void TestRtfDocument::codePageTextIsRead()
{
    QTextDocument d;
    // In code page 1252 the escaped bytes give ü, ß and the euro.
    RtfDocumentReader::read("{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\'80}", d);
    QCOMPARE(d.toPlainText(), QStringLiteral("Grüße €"));
    // \mac gives the same letters from other bytes. Reading into the same document must leave only
    // the new text.
    RtfDocumentReader::read("{\\rtf1\\mac Gr\\'9f\\'a7e}", d);
    QCOMPARE(d.toPlainText(), QStringLiteral("Grüße"));
}

void TestRtfDocument::damagedDocumentsSettleAfterOneSave()
{
    // Whatever a damaged document gives, saving it once more changes nothing.
    const QDir corpus(QStringLiteral(BX_SOURCE_DIR "/tests/mail/rtf-corpus"));
    std::vector<std::string> seeds;
    for (const QString& name : corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        QFile f(corpus.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each corpus file becomes one mutation seed.
        seeds.push_back(f.readAll().toStdString());
    }
    // The fixed seed makes the 400 mutated inputs the same on every run. The rounds cycle through
    // the seeds in turn.
    std::mt19937_64 rng(4711);
    for (int i = 0; i < 400; ++i) {
        std::string input = seeds[size_t(i) % seeds.size()];
        // mutateRtf changes input in place, using the seeds and the random engine.
        mutateRtf(input, seeds, rng);
        const QByteArray saved = roundTrip(QByteArray::fromStdString(input));
        const QByteArray again = roundTrip(saved);
        // Only on a mismatch is the damaged input written to damaged-<i>.rtf in the working
        // directory, before the comparison fails, so the case can be opened again.
        if (again != saved) {
            QFile out(QStringLiteral("damaged-%1.rtf").arg(i));
            if (out.open(QIODevice::WriteOnly))
                out.write(QByteArray::fromStdString(input));
            QCOMPARE(again, saved);
        }
    }
}

QTEST_MAIN(TestRtfDocument)
#include "tst_rtfdocument.moc"
