// The RTF tokenizer: tokens of the tricky inputs, the keyword table, and the
// tables it reads by itself.
#include "mail/rtfparser.h"

#include <QtTest>

#include <map>
#include <set>

namespace {

struct Token {
    int cls;
    int major;
    int minor;
    int param;
};

std::vector<Token> tokens(const std::string& rtf)
{
    TRTFParser p(rtf);
    std::vector<Token> out;
    for (int guard = 0; guard < 1000; ++guard) {
        const int cls = p.GetToken();
        out.push_back({cls, p.rtfMajor, p.rtfMinor, p.rtfParam});
        if (cls == rtfEOF)
            break;
    }
    return out;
}

QString describe(const std::vector<Token>& ts)
{
    QStringList parts;
    for (const Token& t : ts) {
        switch (t.cls) {
        case rtfUnknown: parts << QStringLiteral("?"); break;
        case rtfGroup: parts << (t.major == rtfBeginGroup ? QStringLiteral("{") : QStringLiteral("}")); break;
        case rtfText: parts << QStringLiteral("t%1").arg(t.major); break;
        case rtfControl:
            parts << (t.param == rtfNoParam ? QStringLiteral("c%1.%2").arg(t.major).arg(t.minor)
                                            : QStringLiteral("c%1.%2(%3)").arg(t.major).arg(t.minor).arg(t.param));
            break;
        case rtfEOF: parts << QStringLiteral("EOF"); break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestRtfParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokens_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold off, space consumed") << QByteArray("\\b0 x") << "c12.1(0) t120 EOF";
        QTest::newRow("bold off, letter pushed back") << QByteArray("\\b0x") << "c12.1(0) t120 EOF";
        QTest::newRow("negative unicode, fallback") << QByteArray("\\u-3913?") << "c6.39(-3913) t63 EOF";
        QTest::newRow("hex escape") << QByteArray("\\'e4") << "t228 EOF";
        QTest::newRow("hex escape cut off") << QByteArray("\\'") << "? EOF";
        QTest::newRow("hex escape, one digit") << QByteArray("\\'e") << "? EOF";
        QTest::newRow("escaped brace is text") << QByteArray("\\{x\\}") << "t123 t120 t125 EOF";
        QTest::newRow("non-breaking space") << QByteArray("\\~") << "c6.6 EOF";
        QTest::newRow("raw line breaks are not text") << QByteArray("a\r\nb") << "t97 t98 EOF";
        QTest::newRow("raw tab is text, byte 8 is \\tab") << QByteArray("\t\x08") << "t9 c6.13 EOF";
        QTest::newRow("backslash newline is \\par") << QByteArray("\\\n\\\r") << "c6.11 c6.11 EOF";
        QTest::newRow("unknown word") << QByteArray("\\foo x") << "? t120 EOF";
        QTest::newRow("raw high byte is a question mark") << QByteArray("\xe4") << "t63 EOF";
        QTest::newRow("picwGoal and picwgoal") << QByteArray("\\picwGoal5\\picwgoal6") << "c13.5(5) c13.5(6) EOF";
        QTest::newRow("words are case-sensitive") << QByteArray("\\PAR") << "? EOF";
        QTest::newRow("groups") << QByteArray("{\\rtf1}") << "{ c0.-1(1) } EOF";
        QTest::newRow("word cut at end") << QByteArray("\\par") << "c6.11 EOF";
        QTest::newRow("backslash at end") << QByteArray("\\") << "? EOF";
        QTest::newRow("huge parameter clamps") << QByteArray("\\fs99999999999999 \\fs-99999999999999 ")
                                                << "c12.10(2147483647) c12.10(-2147483648) EOF";
        QTest::newRow("overlong word never matches") << QByteArray("\\parparparparparparparparparparparpar x") << "? t120 EOF";
        QTest::newRow("control symbols") << QByteArray("\\*\\-\\_\\|") << "c6.23 c6.7 c6.8 c6.5 EOF";
    }
    void tokens()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QCOMPARE(describe(::tokens(rtf.toStdString())), expected);
    }

    // Every word of the table is found again as itself; family sizes and the
    // words that share a number are as they must be.
    void keywordTable()
    {
        const auto& keys = RtfKeywords();
        QCOMPARE(int(keys.size()), 294);
        QCOMPARE(std::string(keys.back().rtfKStr), std::string());
        std::map<int, int> perFamily;
        std::set<std::string> words;
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const TRTFKey& k = keys[i];
            ++perFamily[k.rtfKMajor];
            QVERIFY2(words.insert(k.rtfKStr).second, k.rtfKStr);
            QCOMPARE(k.rtfKHash, RtfHash(k.rtfKStr));
            const std::string input = std::string(1, '\\') + k.rtfKStr + (std::isalpha(k.rtfKStr[0]) ? " " : "");
            TRTFParser p(input);
            QCOMPARE(p.GetToken(), rtfControl);
            QCOMPARE(p.rtfMajor, k.rtfKMajor);
            // A raw CR or LF after a backslash is one of the \par symbols.
            QCOMPARE(p.rtfMinor, k.rtfKMinor);
        }
        const std::map<int, int> expected{{0, 1},  {1, 1},   {2, 4},   {3, 38}, {4, 7},  {5, 3},
                                          {6, 43}, {7, 2},   {8, 29},  {9, 33}, {10, 16}, {11, 41},
                                          {12, 27}, {13, 22}, {14, 2}, {15, 4}, {16, 2}, {17, 18}};
        QCOMPARE(perFamily, expected);
    }

    void fontTable_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("braced") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fprq2 Times;}}x}");
        QTest::newRow("without braces") << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}x}");
        QTest::newRow("alternate font and panose")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss{\\*\\panose 020b}Arial;}{\\f1\\froman Times{\\*\\falt T};}}x}");
    }
    void fontTable()
    {
        QFETCH(QByteArray, rtf);
        const std::string input = rtf.toStdString();
        TRTFParser p(input);
        QStringList errors;
        p.OnRTFError = [&](const std::string& m) { errors << QString::fromStdString(m); };
        QString text;
        p.SetClassCallback(rtfText, [&] { text += QChar(p.rtfMajor); });
        int groupEnds = 0;
        p.SetClassCallback(rtfGroup, [&] {
            if (p.rtfMajor == rtfEndGroup)
                ++groupEnds;
        });
        p.StartReading();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('|'))));
        QCOMPARE(text, QStringLiteral("x"));
        QCOMPARE(groupEnds, 2); // the table's end is routed, then the document's
        QVERIFY(p.GetFont(0) && p.GetFont(1));
        QCOMPARE(p.GetFont(0)->rtfFName, std::string("Arial"));
        QCOMPARE(p.GetFont(0)->rtfFFamily, 2);
        QCOMPARE(p.GetFont(1)->rtfFName, std::string("Times"));
        QCOMPARE(p.GetFont(1)->rtfFFamily, 1);
        QCOMPARE(p.GetFont(-1)->rtfFNum, 1);
        QVERIFY(!p.GetFont(7));
    }

    void colourTableAndStyles()
    {
        const std::string input = "{\\rtf1{\\colortbl;\\red255\\green128\\blue0;\\red1;}"
                                  "{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\b Heading;}{\\fs20 Nameless;}}x}";
        TRTFParser p(input);
        QStringList errors;
        p.OnRTFError = [&](const std::string& m) { errors << QString::fromStdString(m); };
        p.StartReading();
        QCOMPARE(int(p.Colors().size()), 3);
        QCOMPARE(p.GetColor(0)->rtfCRed, -1);
        QCOMPARE(p.GetColor(1)->rtfCRed, 255);
        QCOMPARE(p.GetColor(1)->rtfCGreen, 128);
        QCOMPARE(p.GetColor(1)->rtfCBlue, 0);
        QCOMPARE(p.GetColor(2)->rtfCGreen, -1);
        QCOMPARE(int(p.Styles().size()), 3);
        QCOMPARE(p.Styles()[1].rtfSName, std::string("Heading"));
        QCOMPARE(p.Styles()[1].rtfSBasedOn, 0);
        QCOMPARE(p.Styles()[1].rtfSNextPar, 1);
        QCOMPARE(int(p.Styles()[1].rtfSSEList.size()), 1);
        QCOMPARE(p.Styles()[2].rtfSNum, 0);
        QCOMPARE(errors, QStringList{QStringLiteral("SSErr - missing style number")});
    }

    // Malformed input reports and reads on; every input ends.
    void malformedInputEnds_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("font table without end") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial");
        QTest::newRow("font table garbage") << QByteArray("{\\rtf1{\\fonttbl x;y;}}");
        QTest::newRow("colour table without ;") << QByteArray("{\\rtf1{\\colortbl\\red1}}");
        QTest::newRow("style sheet without end") << QByteArray("{\\rtf1{\\stylesheet{\\s1 A");
        QTest::newRow("info without end") << QByteArray("{\\rtf1{\\info{\\title x");
        QTest::newRow("only braces") << QByteArray("}}}}{{{{");
    }
    void malformedInputEnds()
    {
        QFETCH(QByteArray, rtf);
        const std::string input = rtf.toStdString();
        TRTFParser p(input);
        int errors = 0;
        p.OnRTFError = [&](const std::string&) { ++errors; };
        p.StartReading();
        QCOMPARE(p.rtfClass, rtfEOF);
    }
};

QTEST_MAIN(TestRtfParser)
#include "tst_rtfparser.moc"
