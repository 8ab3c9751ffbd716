// The "@"-tag filler and the form decoder of the remote-control pages.
#include "remote/webform.h"
#include "remote/webtemplate.h"

#include <QTest>

// Each data-driven slot reads one row of its _data table through QFETCH. WebTemplate is checked on
// tag replacement and HTML escaping, and WebForm on decoding url-encoded bodies.
class TestWebTemplate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fill_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tags") << "<p>@Level @Time</p>" << "<p>3 00:12:00</p>";
        // A longer tag name wins over a shorter one it starts with, so "@TableDataNew" gives "new"
        // and not "all" followed by "New". fill() adds TableData before its longer names, so the
        // result does not depend on the order of add calls.
        QTest::newRow("longest name wins, whatever the order")
            << "@TableDataNew|@TableDataSeats|@TableData" << "new|seats|all";
        // Tag names match case-sensitively, so "@level" is left alone while "@Level" becomes 3.
        QTest::newRow("case-sensitive") << "@level @Level" << "@level 3";
        // "@b" in the mail address is not an added name, so it stays as typed, like "@Unknown".
        QTest::newRow("unknown tags and mail addresses stay") << "a@b.org @Unknown" << "a@b.org @Unknown";
        // A tag needs no word boundary after it: "@Levels" matches Level and keeps the trailing
        // "s".
        QTest::newRow("a tag running into text") << "@Levels" << "3s";
        QTest::newRow("every occurrence") << "@Level-@Level" << "3-3";
        // An "@" with no name after it is copied through unchanged.
        QTest::newRow("trailing @") << "end@" << "end@";
    }
    void fill()
    {
        QFETCH(QString, templateText);
        QFETCH(QString, expected);
        // With false, values go in unescaped, so the expected strings here are the values as
        // added.
        WebTemplate t(false);
        t.add(QStringLiteral("Level"), QStringLiteral("3"));
        t.add(QStringLiteral("Time"), QStringLiteral("00:12:00"));
        t.add(QStringLiteral("TableData"), QStringLiteral("all"));
        t.add(QStringLiteral("TableDataNew"), QStringLiteral("new"));
        t.add(QStringLiteral("TableDataSeats"), QStringLiteral("seats"));
        QCOMPARE(t.fill(templateText), expected);
    }

    void valuesAreNotScannedAgain()
    {
        // A value that looks like a tag (typed into a search box) stays text.
        WebTemplate t(true);
        // InputValue's value looks like a tag. After it is inserted it is not scanned again, so it
        // stays "[@TableData]", while the real tag is replaced and escaped because of true.
        t.add(QStringLiteral("InputValue"), QStringLiteral("@TableData"));
        t.add(QStringLiteral("TableData"), QStringLiteral("<secret>"));
        QCOMPARE(t.fill(QStringLiteral("[@InputValue][@TableData]")), QStringLiteral("[@TableData][&lt;secret&gt;]"));
    }

    void escaping()
    {
        // Five characters are escaped: < > " & and the apostrophe, which becomes the numeric
        // &#39;.
        QCOMPARE(WebTemplate::htmlEscape(QStringLiteral("<b>\"O'Neil\" & Co</b>")),
                 QStringLiteral("&lt;b&gt;&quot;O&#39;Neil&quot; &amp; Co&lt;/b&gt;"));
        // Letters of any script, ^ and ~ stay as they are (the page is UTF-8).
        QCOMPARE(WebTemplate::htmlEscape(QStringLiteral("Jörg ^~ Ça €")), QStringLiteral("Jörg ^~ Ça €"));
        // With false the value is inserted as markup, for values that are already HTML such as
        // table rows.
        WebTemplate raw(false);
        raw.add(QStringLiteral("X"), QStringLiteral("<tr>"));
        QCOMPARE(raw.fill(QStringLiteral("@X")), QStringLiteral("<tr>"));
    }

    void formFields_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("cmdText");
        QTest::addColumn<QString>("namePlayer");
        QTest::newRow("plain") << QByteArray("cmdText=Search&namePlayer=mei") << "Search" << "mei";
        // A '+' in the body decodes to a blank, while the escaped %2B in the next row gives a real
        // '+'.
        QTest::newRow("plus is a blank") << QByteArray("cmdText=Search&namePlayer=Anna+Meier") << "Search" << "Anna Meier";
        QTest::newRow("encoded plus stays") << QByteArray("namePlayer=a%2Bb") << "" << "a+b";
        // Percent-escaped bytes are joined as UTF-8 before they become text, so multibyte letters
        // come out whole.
        QTest::newRow("utf-8") << QByteArray("namePlayer=J%C3%B6rg+%E2%82%AC") << "" << "Jörg €";
        QTest::newRow("quotes") << QByteArray("namePlayer=O%27Neil+%22x%22") << "" << "O'Neil \"x\"";
        // A field that repeats keeps its last value.
        QTest::newRow("last value wins") << QByteArray("cmdText=3&cmdText=Update") << "Update" << "";
        // A name without "=", an empty value and an absent field all read as an empty string.
        QTest::newRow("missing value") << QByteArray("cmdText&namePlayer=") << "" << "";
        QTest::newRow("empty body") << QByteArray() << "" << "";
        // Escaped & and = are decoded only after the body is split into pairs, so they stay inside
        // the value.
        QTest::newRow("ampersand and equals in a value")
            << QByteArray("namePlayer=a%26b%3Dc&cmdText=Search") << "Search" << "a&b=c";
    }
    void formFields()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, cmdText);
        QFETCH(QString, namePlayer);
        const WebForm form(body);
        QCOMPARE(form.value(QStringLiteral("cmdText")), cmdText);
        QCOMPARE(form.value(QStringLiteral("namePlayer")), namePlayer);
    }
};

QTEST_MAIN(TestWebTemplate)
#include "tst_webtemplate.moc"
