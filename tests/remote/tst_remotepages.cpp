// The HTML remote-control pages against the real server: routes, forms,
// commands, the knock-out and new-player pages, search and escaping.
#include "core/constants.h"
#include "remote/rsremotecommands.h"
#include "remote/webtemplate.h"
#include "remotefixture.h"

#include <QFile>
#include <QTest>

namespace {
int count(const QByteArray& page, const QByteArray& what)
{
    // Counts the occurrences of what in the page and narrows the count to int, so the tests can
    // compare it with plain numbers such as 5 or 10.
    return int(page.count(what));
}
}

class TestRemotePages : public QObject {
    Q_OBJECT

private:
    // QTest calls init before and cleanup after each test function and each data row, so every
    // case starts on a freshly set-up fixture, and nothing logged or stored carries over.
    RemoteFixture fx;

    // Posts formBody as a form to route through the fixture. The tests send the button's name in
    // cmdText, so cmd("/active.cmd", "cmdText=Start") is a tap on Start.
    HttpReply cmd(const QByteArray& route, const QByteArray& formBody)
    {
        return fx.form(route, formBody);
    }
    // Candidate ids on a new-player page, in page order.
    QStringList candidateIds(const QByteArray& page)
    {
        QStringList ids;
        // These are the exact bytes the template writes before each candidate row's id, including
        // the CRLF. If the template's whitespace changes, the search finds nothing and
        // candidateIds returns an empty list.
        const QByteArray marker = "onclick=\"bClickTable(this)\" \r\nid=\"";
        qsizetype at = 0;
        // Each match moves at past the marker, and the id is the bytes up to the next double
        // quote. For example, a row ending in "\r\nid=\"7\"" yields "7". The search then resumes
        // after the marker, so the ids come out in page order.
        while ((at = page.indexOf(marker, at)) >= 0) {
            at += marker.size();
            ids << QString::fromUtf8(page.mid(at, page.indexOf('"', at) - at));
        }
        return ids;
    }

private Q_SLOTS:
    void init() { QVERIFY(fx.setUp()); }
    void cleanup() { fx.tearDown(); }

    void withoutGameEveryPageRouteIsTheStartPage_data()
    {
        QTest::addColumn<QByteArray>("route");
        // The start route plus every route the HTML forms post to. With no game running, each of
        // them must fall back to the start page.
        for (const char* r : {"/", "/index.cmd", "/query.cmd", "/active.cmd", "/seatOpen.cmd", "/newplayermain.cmd",
                              "/activeSingle.cmd", "/seatOpenSingle.cmd", "/newplayersingle.cmd"})
            QTest::newRow(r) << QByteArray(r);
    }
    void withoutGameEveryPageRouteIsTheStartPage()
    {
        QFETCH(QByteArray, route);
        fx.clock = std::make_unique<RemoteClockStandIn>(fx.db(), *fx.server, 1, &fx.monotonic);
        QFile index(pnHTML + fnIndex);
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QByteArray startPage = index.readAll();
        // A form route answers GET with 405; the start page itself is read.
        QCOMPARE(fx.http->get(route).status, route == "/" ? 200 : 405);
        // A named command and a bare player id both get the start page, byte for byte as it is on
        // disk.
        for (const HttpReply& r : {cmd(route, "cmdText=Start"), cmd(route, "cmdText=2")}) {
            QCOMPARE(r.status, 200);
            QCOMPARE(r.headers.value("content-type"), QByteArray("text/html;charset=utf-8"));
            QCOMPARE(r.body, startPage);
        }
        QVERIFY(fx.clock->log.isEmpty());
        // An unknown .cmd route gets the fixture's empty answer even with no game.
        QVERIFY(fx.isEmptyAnswer(fx.http->get("/nothing.cmd")));
    }

    void staticFiles_data()
    {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("icon") << QByteArray("/BX-Icon.png") << "img/BX-Icon.png" << QByteArray("image/png");
        QTest::newRow("style") << QByteArray("/main.css") << "styles/main.css" << QByteArray("text/css");
        QTest::newRow("script") << QByteArray("/main.js") << "scripts/main.js" << QByteArray("text/javascript");
    }
    void staticFiles()
    {
        QFETCH(QByteArray, route);
        QFETCH(QString, file);
        QFETCH(QByteArray, type);
        // The file is read from the html folder on disk, so the served bytes can be compared with
        // it exactly.
        QFile f(pnHTML + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        QVERIFY(!content.isEmpty());
        // Each static file is served the same way before any game and after startMain.
        for (bool running : {false, true}) {
            if (running)
                fx.startMain();
            const HttpReply r = fx.http->get(route);
            QCOMPARE(r.status, 200);
            QCOMPARE(r.headers.value("content-type"), type);
            // The length header must equal the file's size on disk, not just match the body that
            // arrived.
            QCOMPARE(r.headers.value("content-length").toLongLong(), content.size());
            QCOMPARE(r.body, content);
        }
    }

    void nothingElseIsServedFromDisk_data()
    {
        QTest::addColumn<QByteArray>("route");
        // Real files under other paths, a query string, dot segments (plain and percent-encoded),
        // files outside the html folder, and a case variant. Only the exact routes of staticFiles
        // are served.
        for (const char* r : {"/index.html", "/active.html", "/styles/main.css", "/img/BX-Icon.png", "/main.css?v=2",
                              "/../html/main.css", "/%2e%2e/brelvantix.ini", "/brelvantix.ini",
                              "/DataBase/brelvantix.sqlite", "/Main.css"})
            QTest::newRow(r) << QByteArray(r);
    }
    void nothingElseIsServedFromDisk()
    {
        QFETCH(QByteArray, route);
        fx.startMain();
        QVERIFY(fx.isEmptyAnswer(fx.http->get(route)));
    }

    void gameChoice()
    {
        // The single table is active as game 2 and the main event is not started, so the choice
        // page offers only the single table.
        fx.clock = std::make_unique<RemoteClockStandIn>(fx.db(), *fx.server, 1, &fx.monotonic);
        fx.server->SetGameActiveSingle(true);
        fx.server->SetIDSingle(2);
        QByteArray page = fx.http->get("/").body;
        QVERIFY(page.contains("value=\"MainEvent\" class=\"big\" disabled>"));
        // The enabled button keeps the blank where "disabled" would stand, which is why it has two
        // spaces before the closing bracket.
        QVERIFY(page.contains("value=\"SingleTable\" class=\"big\"  >"));
        // The main event is not running: the choice again, its button disabled.
        page = cmd("/query.cmd", "cmdText=MainEvent").body;
        QVERIFY(page.contains("value=\"MainEvent\" class=\"big\" disabled>"));
        page = cmd("/query.cmd", "cmdText=SingleTable").body;
        QVERIFY(page.contains("action=\"/activeSingle.cmd\""));
        page = cmd("/activeSingle.cmd", "cmdText=BackToIndex").body;
        QVERIFY(page.contains("action=\"/query.cmd\""));
        // An unknown command on the choice route gets the empty answer, not a page.
        QVERIFY(fx.isEmptyAnswer(cmd("/query.cmd", "cmdText=Nonsense")));
        // Update on the index route redraws the choice page.
        QVERIFY(cmd("/index.cmd", "cmdText=Update").body.contains("action=\"/query.cmd\""));
    }

    void mainRemoteCommands_data()
    {
        QTest::addColumn<QByteArray>("cmdText");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QByteArray>("onPage");
        QTest::addColumn<int>("status");
        QTest::newRow("Start") << QByteArray("Start") << "play:true" << QByteArray("value=\"Pause\"") << 200;
        QTest::newRow("Pause") << QByteArray("Pause") << "play:false" << QByteArray("value=\"Start\"") << 200;
        QTest::newRow("LevelPlus") << QByteArray("LevelPlus") << "blind:1" << QByteArray("<span id=\"level\">2</span>") << 200;
        QTest::newRow("LevelMinus") << QByteArray("LevelMinus") << "blind:-1" << QByteArray("<span id=\"level\">1</span>") << 200;
        // Re-buy and add-on log nothing. Their effect is checked through the counter the page
        // shows.
        QTest::newRow("ReBuyPlus") << QByteArray("ReBuyPlus") << "" << QByteArray("id=\"rebuy\">1<") << 200;
        // A counter at 0 does not go down: refused, and the page says why.
        QTest::newRow("ReBuyMinus") << QByteArray("ReBuyMinus") << "" << QByteArray("id=\"rebuy\">0<") << 409;
        QTest::newRow("AddOnPlus") << QByteArray("AddOnPlus") << "" << QByteArray("id=\"addon\">1<") << 200;
        QTest::newRow("AddOnMinus") << QByteArray("AddOnMinus") << "" << QByteArray("id=\"addon\">0<") << 409;
        QTest::newRow("Show") << QByteArray("Show") << "show:true" << QByteArray("value=\"Hide\"") << 200;
        QTest::newRow("Update") << QByteArray("Update") << "" << QByteArray("<span id=\"level\">1</span>") << 200;
        // These two do not change the clock. They switch to the knock-out form and the new-player
        // form.
        QTest::newRow("PlayerMinus") << QByteArray("PlayerMinus") << "" << QByteArray("action=\"/seatOpen.cmd\"") << 200;
        QTest::newRow("PlayerPlus") << QByteArray("PlayerPlus") << "" << QByteArray("action=\"/newplayermain.cmd\"") << 200;
        QTest::newRow("BackToIndex") << QByteArray("BackToIndex") << "" << QByteArray("action=\"/query.cmd\"") << 200;
    }
    void mainRemoteCommands()
    {
        QFETCH(QByteArray, cmdText);
        QFETCH(QString, logged);
        QFETCH(QByteArray, onPage);
        QFETCH(int, status);
        fx.startMain();
        const HttpReply r = cmd("/active.cmd", "cmdText=" + cmdText);
        QCOMPARE(r.status, status);
        QVERIFY2(r.body.contains(onPage), r.body.constData());
        // A refused command must also show the counter's error message, escaped the way the page
        // escapes it.
        if (status != 200)
            QVERIFY(r.body.contains(WebTemplate::htmlEscape(rsWebErrorCounter).toUtf8()));
        // Each command adds at most one log line, and exactly the expected one.
        QCOMPARE(fx.clock->log, logged.isEmpty() ? QStringList() : QStringList{logged});
        // After any command, an unknown cmdText still gets the empty answer.
        QVERIFY(fx.isEmptyAnswer(cmd("/active.cmd", "cmdText=Nonsense")));
    }

    void mainRemotePageValues()
    {
        fx.startMain();
        QByteArray page = cmd("/active.cmd", "cmdText=Update").body;
        // A fresh main game is stopped (the button reads Start) at level 1 with 20 minutes, blinds
        // 25/50, the next level 20 minutes from 50, and all 5 players in.
        QVERIFY(page.contains("<div class=\"time\" id=\"time\" data-play=\"Start\">00:20:00</div>"));
        QVERIFY(page.contains("<span id=\"small\">25</span> / <span id=\"big\">50</span>"));
        QVERIFY(page.contains("<span id=\"nextTime\">00:20:00</span> &middot; <span id=\"nextSmall\">50</span>"));
        QVERIFY(page.contains("id=\"players\">5/5<"));
        QVERIFY(page.contains("value=\"Show\""));
        QCOMPARE(count(page, " disabled>"), 0);

        // The time on the page is the clock's time now.
        cmd("/active.cmd", "cmdText=Start");
        // 75 200 ms after Start, 1200 s minus 75.2 s leaves 18:44.8. The page shows 00:18:45, so
        // the fraction is not simply cut off.
        fx.monotonic.advance(75'200);
        page = cmd("/active.cmd", "cmdText=Update").body;
        QVERIFY(page.contains("data-play=\"Pause\">00:18:45</div>"));

        // While a dialog of the clock is open the command buttons are disabled.
        fx.server->OnBlockGame(true);
        page = cmd("/active.cmd", "cmdText=Update").body;
        // All 10 command buttons carry " disabled>". Adding or removing a button on the main page
        // changes this number.
        QCOMPARE(count(page, " disabled>"), 10);
        // Each clock has its own lock: the single table's leaves the main page alone.
        fx.server->OnBlockGameSingle(false);
        page = cmd("/active.cmd", "cmdText=Update").body;
        QCOMPARE(count(page, " disabled>"), 10);
        // Releasing the main clock's lock enables every button again.
        fx.server->OnBlockGame(false);
        page = cmd("/active.cmd", "cmdText=Update").body;
        QCOMPARE(count(page, " disabled>"), 0);
    }

    void showAndHideFlipTheButton()
    {
        fx.startMain();
        QVERIFY(cmd("/active.cmd", "cmdText=Show").body.contains("name=\"cmdText\" value=\"Hide\""));
        QVERIFY(cmd("/active.cmd", "cmdText=Hide").body.contains("name=\"cmdText\" value=\"Show\""));
        // Both presses are logged, in order, and each page shows the opposite button.
        QCOMPARE(fx.clock->log, (QStringList{"show:true", "show:false"}));
    }

    void singleTableRemote_data()
    {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QByteArray>("cmdText");
        QTest::addColumn<QString>("logged");
        // Single-table commands log with a "single-" prefix. The knock-out and new-player rows
        // pass the player id as cmdText, so "1" logs single-out:1.
        QTest::newRow("Start") << QByteArray("/activeSingle.cmd") << QByteArray("Start") << "single-play:true";
        QTest::newRow("Pause") << QByteArray("/activeSingle.cmd") << QByteArray("Pause") << "single-play:false";
        QTest::newRow("LevelPlus") << QByteArray("/activeSingle.cmd") << QByteArray("LevelPlus") << "single-blind:1";
        QTest::newRow("LevelMinus") << QByteArray("/activeSingle.cmd") << QByteArray("LevelMinus") << "single-blind:-1";
        QTest::newRow("ReBuyPlus") << QByteArray("/activeSingle.cmd") << QByteArray("ReBuyPlus") << "single-rebuy:1";
        QTest::newRow("ReBuyMinus") << QByteArray("/activeSingle.cmd") << QByteArray("ReBuyMinus") << "single-rebuy:-1";
        QTest::newRow("AddOnPlus") << QByteArray("/activeSingle.cmd") << QByteArray("AddOnPlus") << "single-addon:1";
        QTest::newRow("AddOnMinus") << QByteArray("/activeSingle.cmd") << QByteArray("AddOnMinus") << "single-addon:-1";
        QTest::newRow("knock out") << QByteArray("/seatOpenSingle.cmd") << QByteArray("1") << "single-out:1";
        QTest::newRow("undo") << QByteArray("/seatOpenSingle.cmd") << QByteArray("Undo") << "single-undo";
        QTest::newRow("new player") << QByteArray("/newplayersingle.cmd") << QByteArray("6") << "single-new:6";
    }
    void singleTableRemote()
    {
        QFETCH(QByteArray, route);
        QFETCH(QByteArray, cmdText);
        QFETCH(QString, logged);
        fx.clock = std::make_unique<RemoteClockStandIn>(fx.db(), *fx.server, 1, &fx.monotonic);
        fx.server->SetGameActiveSingle(true);
        fx.server->SetIDSingle(2);
        // These values go to the single clock only. The single page must show them (level 4, 15
        // minutes, next 10 minutes from 150), not the main game's.
        TBlindLevel act{"4", "00:15:00", "100", "200", "-"};
        TBlindLevel next{"", "00:10:00", "150", "300", "-"};
        fx.server->OnChangeBlindSingle(act, next);
        // Of these arguments, the page shows the first two as players 7/9 and the third as re-buy
        // 2.
        fx.server->OnChangeDataSingle(7, 9, 2, 1);
        if (cmdText == "Undo") // somebody to bring back
            fx.db().exec(QStringLiteral("update PlayersGame set Place = 1 where ID_Game = 2 and ID_Player = 1"));
        const HttpReply r = cmd(route, "cmdText=" + cmdText);
        QCOMPARE(r.status, 200);
        QCOMPARE(fx.clock->log, QStringList{logged});
        if (route == "/activeSingle.cmd") {
            QVERIFY(r.body.contains("<span id=\"level\">4</span>"));
            QVERIFY(r.body.contains("data-play=\"Start\">00:15:00</div>"));
            QVERIFY(r.body.contains("<span id=\"nextTime\">00:10:00</span> &middot; <span id=\"nextSmall\">150</span>"));
            QVERIFY(r.body.contains("id=\"players\">7/9<"));
            QVERIFY(r.body.contains("id=\"rebuy\">2<"));
            // The single-table page has no Show button.
            QVERIFY(!r.body.contains("value=\"Show\""));
        }
    }

    void knockOutThroughTheForm()
    {
        fx.startMain();
        QByteArray page = cmd("/active.cmd", "cmdText=PlayerMinus").body;
        // The knock-out form lists one radio row for each of the five players still in.
        QCOMPARE(count(page, "name=\"players\""), 5);
        page = cmd("/seatOpen.cmd", "cmdText=2").body;
        // Knocking out player 2 of 5 stores place 5: the first one out takes the last place.
        QCOMPARE(fx.place(2), QStringLiteral("5"));
        QCOMPARE(count(page, "name=\"players\""), 4);
        // The player out is listed last, without a radio button, with his place.
        QVERIFY(page.contains("<tr> \r\n<td></td> \r\n<td></td> \r\n<td></td> \r\n<td>Bernd</td> \r\n<td>Schulz</td> \r\n<td>5</td> \r\n</tr> "));
        // A second tap on him changes nothing.
        cmd("/seatOpen.cmd", "cmdText=2");
        // The second tap logged nothing, so the log still holds only the first knock-out.
        QCOMPARE(fx.clock->log, QStringList{"out:2"});
        page = cmd("/seatOpen.cmd", "cmdText=Undo").body;
        // Undo clears player 2's place, and the form lists five players again.
        QCOMPARE(fx.place(2), QString());
        QCOMPARE(count(page, "name=\"players\""), 5);
        QVERIFY(cmd("/seatOpen.cmd", "cmdText=BackToIndex").body.contains("action=\"/active.cmd\""));
        // Update redraws the form without changing anything.
        QCOMPARE(count(cmd("/seatOpen.cmd", "cmdText=Update").body, "name=\"players\""), 5);
    }

    void badPlayerIdsOnTheForms_data()
    {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Status 400 means the body does not parse. 404 means the number is well-formed but names
        // no player the form can act on. A seat must be two comma-separated numbers, so "2" or
        // "2,x" is 400.
        QTest::newRow("knock-out: text") << QByteArray("/seatOpen.cmd") << QByteArray("cmdText=abc") << 400;
        QTest::newRow("knock-out: empty") << QByteArray("/seatOpen.cmd") << QByteArray("") << 400;
        QTest::newRow("knock-out: not entered") << QByteArray("/seatOpen.cmd") << QByteArray("cmdText=8") << 404;
        QTest::newRow("new player: text") << QByteArray("/newplayermain.cmd") << QByteArray("cmdText=x1") << 400;
        QTest::newRow("new player: unknown") << QByteArray("/newplayermain.cmd") << QByteArray("cmdText=99") << 404;
        QTest::newRow("new player: bad seat") << QByteArray("/newplayermain.cmd") << QByteArray("cmdText=6&cmdSeats=2") << 400;
        QTest::newRow("new player: seat text")
            << QByteArray("/newplayermain.cmd") << QByteArray("cmdText=6&cmdSeats=2%2Cx") << 400;
    }
    void badPlayerIdsOnTheForms()
    {
        QFETCH(QByteArray, route);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        fx.startMain();
        const HttpReply r = cmd(route, body);
        QCOMPARE(r.status, status);
        // Even a refusal carries a page.
        QVERIFY(!r.body.isEmpty());
        QVERIFY(fx.clock->log.isEmpty());
        // After a refusal the main page still answers normally.
        QCOMPARE(cmd("/active.cmd", "cmdText=Update").status, 200);
    }

    void newPlayerThroughTheForm()
    {
        fx.startMain();
        QByteArray page = cmd("/active.cmd", "cmdText=PlayerPlus").body;
        // Only players not entered in game 1 are offered: 6 to 9, in page order.
        QCOMPARE(candidateIds(page), (QStringList{"6", "7", "8", "9"}));
        // Each free seat's radio id is the same comma-separated pair the form posts back in
        // cmdSeats.
        QVERIFY(page.contains("onclick=\"bClickTableSeats(this)\" \r\nid=\"2,3\" \r\nname=\"seats\""));
        // The form shows 9 free seat radios.
        QCOMPARE(count(page, "name=\"seats\""), 9);

        // %2C is a comma, so cmdSeats reads "2,3". The log records the player id, then the seats
        // after "@".
        page = cmd("/newplayermain.cmd", "cmdText=6&cmdSeats=2%2C3").body;
        QCOMPARE(fx.clock->log, QStringList{"new:6@2,3"});
        QCOMPARE(candidateIds(page), (QStringList{"7", "8", "9"}));
        // The new entrant is no longer a candidate. The player is listed without a radio button
        // and with an empty last cell.
        QVERIFY(page.contains("<td>Frieda</td> \r\n<td>Kleinmeier</td> \r\n<td></td> \r\n</tr> "));

        // A seat taken meanwhile: nothing is done, the page shows the seats free now.
        HttpReply r = cmd("/newplayermain.cmd", "cmdText=7&cmdSeats=2%2C3");
        // The seat is taken by player 6, so player 7 gets 409.
        QCOMPARE(r.status, 409);
        QVERIFY(!r.body.contains("id=\"2,3\""));
        // The refused entry adds nothing to the log.
        QCOMPARE(fx.clock->log.size(), 1);

        // Without a seat the seating plan chooses.
        cmd("/newplayermain.cmd", "cmdText=7&cmdSeats=");
        // An empty cmdSeats is passed on as -1,-1.
        QCOMPARE(fx.clock->log.last(), QStringLiteral("new:7@-1,-1"));
    }

    void search_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("ids");
        // Each row gives the percent-encoded search text and the candidate ids it must leave.
        // "mei" matches regardless of letter case and finds 6 and 9.
        QTest::newRow("any ASCII letter case") << QByteArray("mei") << QStringList{"6", "9"};
        // A percent-encoded apostrophe or double quote is matched as a literal character in a
        // name.
        QTest::newRow("apostrophe") << QByteArray("O%27B") << QStringList{"7"};
        QTest::newRow("double quote") << QByteArray("%22Hi%22") << QStringList{"8"};
        // Quote, bracket and comment characters find nobody and do not widen the result to every
        // candidate.
        QTest::newRow("statement breaker") << QByteArray("%27%29+or+1%3D1+--") << QStringList{};
        // In form encoding a plus decodes to a blank, so this is "Said" followed by a blank and a
        // double quote.
        QTest::newRow("blank from plus") << QByteArray("Said+%22") << QStringList{"8"};
        QTest::newRow("nothing found") << QByteArray("zzz") << QStringList{};
    }
    void search()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, ids);
        fx.startMain();
        QCOMPARE(candidateIds(cmd("/newplayermain.cmd", "cmdText=Search&namePlayer=" + text).body), ids);
        // The search stays for the next page, until Reset or Update.
        QCOMPARE(candidateIds(cmd("/active.cmd", "cmdText=PlayerPlus").body), ids);
        QCOMPARE(candidateIds(cmd("/newplayermain.cmd", "cmdText=Reset").body), (QStringList{"6", "7", "8", "9"}));
        cmd("/newplayermain.cmd", "cmdText=Search&namePlayer=" + text);
        // Update clears the search just as Reset does.
        QCOMPARE(candidateIds(cmd("/newplayermain.cmd", "cmdText=Update").body), (QStringList{"6", "7", "8", "9"}));
        // Searching never reaches the clock.
        QVERIFY(fx.clock->log.isEmpty());
    }

    void valuesAreEscaped()
    {
        fx.startMain();
        // The fixture's odd name must appear only in its escaped form, on both forms.
        const QByteArray odd = kOddName.toUtf8();
        const QByteArray escaped = kOddEscaped.toUtf8();
        QByteArray page = cmd("/active.cmd", "cmdText=PlayerMinus").body;
        QVERIFY(page.contains("<td>" + escaped + "</td>"));
        QVERIFY(!page.contains(odd));
        page = cmd("/active.cmd", "cmdText=PlayerPlus").body;
        QVERIFY(page.contains("<td>" + escaped + "</td>")); // player 7's e-mail
        QVERIFY(!page.contains(odd));
        // The search text is echoed into the input's value attribute, so quotes and angle brackets
        // must be escaped there as well.
        page = cmd("/newplayermain.cmd", "cmdText=Search&namePlayer=%22%3E%3Cscript%3Ex%3C%2Fscript%3E").body;
        QVERIFY(page.contains("value=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\""));
        QVERIFY(!page.contains("<script>x"));
        // Texts pushed by a clock, too.
        fx.server->OnChangeBlind(TBlindLevel{"<i>", "00:01:00", "a&b", "\"", "-"}, TBlindLevel{}, 60'000);
        page = cmd("/active.cmd", "cmdText=Update").body;
        QVERIFY(page.contains("<span id=\"level\">&lt;i&gt;</span>"));
        QVERIFY(page.contains("<span id=\"small\">a&amp;b</span> / <span id=\"big\">&quot;</span>"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestRemotePages)
#include "tst_remotepages.moc"
