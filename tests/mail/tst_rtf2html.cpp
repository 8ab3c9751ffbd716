// RTF to HTML: the page's exact lines for the cases that matter, the safe
// forms (escaping, dropped characters, valid UTF-8) and no text lost.
#include "mail/rtf2htmlconverter.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

namespace {

// Runs the converter over the RTF bytes and splits the page at CRLF, so each list entry is one
// written line. The 96 is the value that picture sizes scale with: in the picture cases, a goal of
// 1440 twips gives 96 pixels.
QStringList convert(const QByteArray& rtf, const std::string& title = "T")
{
    const std::string input = rtf.toStdString();
    TRtf2HtmlConverter c(input, 96);
    const std::string page = c.ConvertToHtml(title);
    QStringList lines = QString::fromStdString(page).split(QStringLiteral("\r\n"));
    return lines;
}

// The body lines, without the six head lines and the two foot lines.
QStringList body(const QByteArray& rtf) { return convert(rtf).mid(6, -1).mid(0, convert(rtf).size() - 8); }

// Joins the body lines with '\n' so that a substring check can cross a line break, for example
// from a span to the closing tag that follows it.
QString joined(const QByteArray& rtf) { return body(rtf).join(QLatin1Char('\n')); }

// Opening tag of a paragraph with no formatting: left alignment, with every margin and the indent
// at 0.0pt.
const QString kPlainP = QStringLiteral(
    "<p style=\"text-align:left;margin-left:0.0pt;margin-right:0.0pt;text-indent:0.0pt;margin-top:0.0pt;margin-bottom:0.0pt;\">");

// Builds the span the converter writes for one run. 12.0pt is the size used when there is no \fs.
// The extra styles sit between the size and vertical-align, as in the bold case.
QString span(const QString& text, const QString& extra = QString())
{
    return QStringLiteral("<span style=\"font-size:12.0pt;%1vertical-align:baseline;\">%2</span>").arg(extra, text);
}

// A stateless decoder carries nothing between calls, so a byte sequence cut off at the end counts
// as an error. A decoded NUL also fails the check.
bool validUtf8(const std::string& s)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = d.decode(QByteArrayView(s.data(), qsizetype(s.size())));
    return !d.hasError() && !text.contains(QChar(0));
}

} // namespace

class TestRtf2Html : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyDocumentIsHeadAndFoot()
    {
        // The title holds an umlaut and angle brackets, so the head line proves that the title is
        // written as UTF-8 and that < and > become entities.
        const QStringList lines = convert("{\\rtf1}", "Bestätigung <1>");
        const QStringList expected{QStringLiteral("<html>"),
                                   QStringLiteral("  <head>"),
                                   QStringLiteral("    <meta charset=\"utf-8\">"),
                                   QStringLiteral("    <title>Bestätigung &lt;1&gt;</title>"),
                                   QStringLiteral("  </head>"),
                                   QStringLiteral("  <body>"),
                                   QStringLiteral("  </body>"),
                                   QStringLiteral("</html>")};
        // With no content, the page is exactly the six head lines and the two foot lines, so
        // body() is empty for this input.
        QCOMPARE(lines, expected);
    }

    void twoParagraphsWithABoldWord()
    {
        const QStringList lines = body("{\\rtf1 Hallo {\\b Welt}\\par Zweite\\par}");
        // The bold group gives a second span on the same line as the first. Each paragraph takes
        // three lines: the opening tag, the spans, and </p>.
        const QStringList expected{kPlainP, span(QStringLiteral("Hallo ")) + span(QStringLiteral("Welt"), QStringLiteral("font-weight:bold;")),
                                   QStringLiteral("</p>"), kPlainP, span(QStringLiteral("Zweite")), QStringLiteral("</p>")};
        QCOMPARE(lines, expected);
    }

    // Each row gives the RTF, a piece that the joined body must contain, and an optional piece it
    // must not contain. An empty absent column skips that second check.
    void cases_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("contains");
        QTest::addColumn<QString>("absent");
        // \fs22 counts half points, so the text is 11 pt. The subscript is then written at the
        // smaller 7.4pt.
        QTest::newRow("subscript at 11 pt")
            << QByteArray("{\\rtf1\\fs22\\sub x\\par}") << QStringLiteral("font-size:7.4pt;vertical-align:sub;\">x<") << QString();
        // \cf0 selects the table's leading empty entry, so no colour style is written.
        QTest::newRow("default colour writes nothing")
            << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf0 x\\par}") << QStringLiteral(">x<") << QStringLiteral("color:");
        // \cf1 picks the first real entry, 255,128,0, which is written as #FF8000.
        QTest::newRow("colour from the table")
            << QByteArray("{\\rtf1{\\colortbl;\\red255\\green128\\blue0;}\\cf1 x\\par}") << QStringLiteral("color:#FF8000;") << QString();
        // Without a leading semicolon, the table's first entry is a real colour. Text before any
        // \cf must still be written without a colour.
        QTest::newRow("no colour until \\cf (first entry is a real colour)")
            << QByteArray("{\\rtf1{\\colortbl\\red255\\green0\\blue0;}x\\par}") << QStringLiteral(">x<") << QStringLiteral("color:");
        QTest::newRow("code page 1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e4\\par}") << QStringLiteral(">ä<") << QString();
        // 99999 is not a known code page, so the escaped bytes are read as windows-1252 and \'80
        // becomes the euro.
        QTest::newRow("unknown code page reads as windows-1252")
            << QByteArray("{\\rtf1\\ansicpg99999 \\'e4\\'80\\par}") << QStringLiteral(">ä€<") << QString();
        // Under code page 65000 the bytes must stay literal text, and no "<b" element may appear
        // in the page.
        QTest::newRow("UTF-7 is not trusted")
            << QByteArray("{\\rtf1\\ansicpg65000 +ADw-b\\par}") << QStringLiteral(">+ADw-b<") << QStringLiteral("<b");
        // Under 65001 the escaped bytes are read as UTF-8: the first two form ä, and the lone \'ff
        // becomes U+FFFD.
        QTest::newRow("code page 65001") << QByteArray("{\\rtf1\\ansicpg65001 \\'c3\\'a4\\'ff\\par}")
                                         << QStringLiteral(">ä\uFFFD<") << QString();
        QTest::newRow("euro once") << QByteArray("{\\rtf1\\u8364?\\par}") << QStringLiteral(">€<") << QStringLiteral("?");
        QTest::newRow("\\uc2 skips two") << QByteArray("{\\rtf1\\uc2\\u8364\\'80\\'80x\\par}") << QStringLiteral(">€x<") << QString();
        QTest::newRow("surrogate pair") << QByteArray("{\\rtf1\\u-10179?\\u-8704?\\par}") << QStringLiteral(">😀<") << QString();
        // A high half with no low half after it becomes U+FFFD. The x after its fallback character
        // is kept.
        QTest::newRow("lone high half") << QByteArray("{\\rtf1\\u-10179?x\\par}") << QStringLiteral(">\uFFFDx<") << QString();
        QTest::newRow("lone low half") << QByteArray("{\\rtf1\\u-8704?\\par}") << QStringLiteral(">\uFFFD<") << QString();
        QTest::newRow("markup typed in the template")
            << QByteArray("{\\rtf1 a<b & c>d \\u60?script\\par}") << QStringLiteral(">a&lt;b &amp; c&gt;d &lt;script<") << QStringLiteral("<script");
        // The font name lands inside a style attribute. Its quote and brackets must be
        // entity-escaped so the name cannot end the attribute or start an element.
        QTest::newRow("font name with quotes")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss A\"><b>;}}\\f0 x\\par}")
            << QStringLiteral("font-family:A&quot;&gt;&lt;b&gt;;") << QStringLiteral("<b>");
        QTest::newRow("controls and noncharacters dropped")
            << QByteArray("{\\rtf1 a\\'01\\'0b\\u65535?\\u64976?b\\'85\\par}") << QStringLiteral(">ab…<") << QString();
        // \tab becomes &#9;, \line becomes <br />, and \~ becomes &nbsp;, all within one span.
        QTest::newRow("tab, line break, nbsp")
            << QByteArray("{\\rtf1 a\\tab b\\line c\\~d\\par}") << QStringLiteral(">a&#9;b<br />c&nbsp;d<") << QString();
        // A group that starts with \* is skipped together with its text, so a and b meet.
        QTest::newRow("optional destination skipped")
            << QByteArray("{\\rtf1 a{\\*\\generator Writer;}b\\par}") << QStringLiteral(">ab<") << QStringLiteral("Writer");
        QTest::newRow("info group skipped") << QByteArray("{\\rtf1{\\info{\\title Geheim}}x\\par}") << QStringLiteral(">x<") << QStringLiteral("Geheim");
        // Twips divided by 20 give points: \li720 gives 36.0pt, \ri360 gives 18.0pt, \fi-180 gives
        // -9.0pt, \sb120 gives 6.0pt, \sa240 gives 12.0pt, and \sl360 gives a line-height of
        // 18.0pt.
        QTest::newRow("paragraph formats")
            << QByteArray("{\\rtf1\\pard\\qc\\li720\\ri360\\fi-180\\sb120\\sa240\\sl360 x\\par}")
            << QStringLiteral("text-align:center;margin-left:36.0pt;margin-right:18.0pt;text-indent:-9.0pt;margin-top:6.0pt;margin-bottom:12.0pt;line-height:18.0pt;")
            << QString();
        // The character styles always appear in this order. Superscript at the default 12 pt
        // shrinks the size to 8.0pt.
        QTest::newRow("character styles in order")
            << QByteArray("{\\rtf1\\b\\i\\uldb\\strike\\shad\\scaps\\super x\\par}")
            << QStringLiteral("font-size:8.0pt;font-weight:bold;font-style:italic;text-decoration-line:underline;text-decoration-style:double;"
                              "text-decoration:line-through;text-shadow:2px 2px #CCCCCC;font-variant:small-caps;vertical-align:super;")
            << QString();
        // The row pins that y, after \plain, is written with the \deff0 family and at 14.0pt, the
        // size that \fs28 gave.
        QTest::newRow("font and default size")
            << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs28 x\\par\\plain y\\par}")
            << QStringLiteral("<span style=\"font-family:Times New Roman;font-size:14.0pt;vertical-align:baseline;\">y</span>") << QString();
    }
    void cases()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, contains);
        QFETCH(QString, absent);
        const QString html = joined(rtf);
        // On failure the whole joined page is printed, so the mismatch can be read.
        QVERIFY2(html.contains(contains), qPrintable(html));
        if (!absent.isEmpty())
            QVERIFY2(!html.contains(absent), qPrintable(html));
    }

    void emptyParagraphsAfterText()
    {
        const QStringList lines = body("{\\rtf1 a\\par\\par\\par}");
        // a and three \par give three paragraphs of three lines each. The middle paragraph's
        // content line is empty, while the last one carries a <br />.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[1], span(QStringLiteral("a")));
        QCOMPARE(lines[4], QString());
        QCOMPARE(lines[7], QStringLiteral("<br />"));
    }

    void tableRow()
    {
        // \cellx gives each cell's right edge in twips. 1440 twips is one inch, or 25.4mm. The
        // second cell is 4320 - 1440 = 2880 twips, or 50.8mm. \trgaph108 is 108 twips, about 1.9mm
        // of padding on each side.
        const QStringList lines = body("{\\rtf1\\trowd\\trgaph108\\cellx1440\\cellx4320 a\\cell b\\cell\\row}");
        const QString pad = QStringLiteral("padding-left:1.9mm;padding-right:1.9mm;");
        const QStringList expected{
            QStringLiteral("<table style=\"border-collapse: collapse;\">"),
            QStringLiteral("<tr><td style=\"width:25.4mm;%1\">%2</td><td style=\"width:50.8mm;%1\">%3</td></tr>")
                .arg(pad, span(QStringLiteral("a")), span(QStringLiteral("b"))),
            QStringLiteral("</table>")};
        QCOMPARE(lines, expected);
    }

    // Text is never lost: a group inside a cell keeps the table open, cells keep
    // their runs, a paragraph after the last row follows the table as a "p",
    // and the open run goes along when a format change writes a paragraph.
    void noTextLost()
    {
        // The bold group inside a cell must not close the table early, and \clbrdrl\brdrs must
        // turn into the border style. Nach, after \row, must follow </table>.
        const QString table = joined("{\\rtf1\\trowd\\cellx1000\\cellx2000\\clbrdrl\\brdrs {\\b a}\\cell b\\cell\\row Nach\\par}");
        QCOMPARE(table.count(QStringLiteral("<table")), 1);
        QVERIFY2(table.contains(QStringLiteral("font-weight:bold;vertical-align:baseline;\">a</span></td>")), qPrintable(table));
        QVERIFY(table.contains(QStringLiteral("border:1px solid black;border-collapse:collapse;")));
        QVERIFY(table.indexOf(QStringLiteral("</table>")) < table.indexOf(QStringLiteral("Nach")));
        QVERIFY(!table.contains(QStringLiteral("<tc")));

        // \qc changes the paragraph format in mid-paragraph. The run abc that is open at that
        // moment must still reach the page, as well as d.
        const QString moved = joined("{\\rtf1{\\b x}abc\\qc d\\par}");
        QVERIFY2(moved.contains(QStringLiteral(">abc<")), qPrintable(moved));
        QVERIFY(moved.contains(QStringLiteral(">d<")));

        // A \trowd nested in a group inside an open row must not drop the cell text a.
        const QString repeated = joined("{\\rtf1\\trowd\\cellx1000 a\\cell{\\trowd\\cellx1000\\row}}");
        QVERIFY2(repeated.contains(QStringLiteral(">a</span></td>")), qPrintable(repeated));

        // The input ends with no \row and no closing brace. Both the finished cell and the
        // trailing text must still show.
        const QString unfinished = joined("{\\rtf1\\trowd\\cellx1000 a\\cell b");
        QVERIFY2(unfinished.contains(QStringLiteral(">a<")) && unfinished.contains(QStringLiteral(">b<")), qPrintable(unfinished));
    }

    void pictures_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("img");
        // Goal sizes in twips are scaled by 96/1440, so 1440 gives 96 and 720 gives 48. The hex
        // data is written out as base64 in a data URL.
        QTest::newRow("png at goal width") << QByteArray("{\\rtf1{\\pict\\pngblip\\picw10\\pich10\\picwgoal1440\\pichgoal720 89504e47}\\par}")
                                           << QStringLiteral("<img src=\"data:image/png;base64,iVBORw==\" width=\"96\" height=\"48\">");
        // Blanks and line breaks inside the hex data are skipped. 15 twips becomes 1 pixel.
        QTest::newRow("blanks in the data") << QByteArray("{\\rtf1{\\pict\\jpegblip\\picwgoal15\\pichgoal15 ff d8\n ff}\\par}")
                                            << QStringLiteral("<img src=\"data:image/jpeg;base64,/9j/\" width=\"1\" height=\"1\">");
        // The second picture has no kind keyword and no goal, so its type comes from its bytes.
        // Its size comes from picw and pich scaled by 96/1440: 2880 gives 192 and 1440 gives 96.
        // The first picture's \picscalex50 does not carry over.
        QTest::newRow("each picture starts unknown, scale 100")
            << QByteArray("{\\rtf1{\\pict\\pngblip\\picscalex50 00}{\\pict\\picw2880\\pich1440 474946}\\par}")
            << QStringLiteral("<img src=\"data:image/gif;base64,R0lG\" width=\"192\" height=\"96\">");
        // A non-hex digit drops the whole picture, while the text after the group stays.
        QTest::newRow("bad hex drops the picture") << QByteArray("{\\rtf1{\\pict\\pngblip 89zz}x\\par}") << QString();
        QTest::newRow("unknown kind dropped") << QByteArray("{\\rtf1{\\pict\\wmetafile8 0102}x\\par}") << QString();
    }
    void pictures()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, img);
        const QString html = joined(rtf);
        if (img.isEmpty())
            QVERIFY2(!html.contains(QStringLiteral("<img")), qPrintable(html));
        else
            QVERIFY2(html.contains(img), qPrintable(html));
    }

    // Whatever the bytes: the conversion ends, the page is valid UTF-8 and
    // holds only the converter's own elements.
    void anyInputGivesAValidPage()
    {
        const QByteArray seedDoc("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                                 "\\pard\\qc\\b Hallo \\'e4\\u8364?{\\i x}\\par\\trowd\\cellx1000 a\\cell\\row{\\pict\\pngblip 8950}\\par}");
        // Captures the name of each opening or closing tag. Text '<' is always escaped, so every
        // match is an element that the converter wrote.
        const QRegularExpression tag(QStringLiteral("<(/?)([a-z]+)"));
        const QSet<QString> allowed{QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("meta"), QStringLiteral("title"),
                                    QStringLiteral("body"), QStringLiteral("p"), QStringLiteral("span"), QStringLiteral("br"),
                                    QStringLiteral("table"), QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("img")};
        // The fixed seed makes every run test the same 3000 inputs, so a failure can be
        // reproduced.
        QRandomGenerator rng(20261213);
        for (int round = 0; round < 3000; ++round) {
            QByteArray input = seedDoc;
            const int mutations = 1 + int(rng.bounded(12));
            for (int m = 0; m < mutations; ++m) {
                const int at = int(rng.bounded(input.size() + 1));
                // Each edit inserts a random byte, deletes one byte, cuts off the rest of the
                // input, or inserts up to 8 bytes copied from the seed.
                switch (rng.bounded(4)) {
                case 0: input.insert(at, char(rng.bounded(256))); break;
                case 1: if (at < input.size()) input.remove(at, 1); break;
                case 2: input.truncate(at); break;
                default: input.insert(at, seedDoc.mid(int(rng.bounded(seedDoc.size())), 8)); break;
                }
            }
            const std::string rtf = input.toStdString();
            TRtf2HtmlConverter c(rtf, 96);
            const std::string page = c.ConvertToHtml("t");
            // On failure the input is printed in hex so the failing case can be replayed.
            QVERIFY2(validUtf8(page), input.toHex().constData());
            auto it = tag.globalMatch(QString::fromStdString(page));
            while (it.hasNext()) {
                const QString name = it.next().captured(2);
                QVERIFY2(allowed.contains(name), qPrintable(name + QLatin1Char(' ') + QString::fromLatin1(input.toHex())));
            }
        }
    }
};

QTEST_MAIN(TestRtf2Html)
#include "tst_rtf2html.moc"
