#pragma once
// The remote control's test bed: a temporary program folder with a real
// database, the real server on 127.0.0.1 (ephemeral port), the clock stand-in
// and a manual monotonic clock. Game 1 is the main event (10 seats a table):
// players 1 to 5 entered at tables 1 and 2, players 6 to 9 only in the master
// list. Game 2 is a single-table game with player 1.
#include "core/dmbrelvantix.h"
#include "core/players.h"
#include "remote/pokerserver.h"
#include "remoteclockstandin.h"
#include "support/gamefixture.h"
#include "support/localhttpclient.h"
#include "support/manualclock.h"
#include "support/testprogramfolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

inline const QString kOddName = QStringLiteral("<b>\"O'Neil\" & Co</b>");
inline const QString kOddEscaped = QStringLiteral("&lt;b&gt;&quot;O&#39;Neil&quot; &amp; Co&lt;/b&gt;");

class RemoteFixture {
public:
    std::unique_ptr<TestProgramFolder> folder;
    TdmBrelvantix* dm = nullptr;
    std::unique_ptr<TPokerServer> server;
    std::unique_ptr<RemoteClockStandIn> clock;
    ManualClock monotonic;
    std::unique_ptr<LocalHttpClient> http;

    Db& db() { return dm->db(); }

    // Returns false when the server could not start. manualTime: the server
    // and the clock count with `monotonic`, else with the system's clock.
    bool setUp(bool manualTime = true)
    {
        folder = std::make_unique<TestProgramFolder>();
        dm = folder->openDatabase();
        // A test database need not survive a power cut.
        db().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        {
            Transaction t(db());
            fillDatabase();
            t.commit();
        }
        server = std::make_unique<TPokerServer>(db());
        if (manualTime)
            server->SetMonotonicClock(&monotonic);
        if (!server->StartServer(0, QHostAddress::LocalHost) || server->ServerPort() == 0)
            return false;
        http = std::make_unique<LocalHttpClient>(server->ServerPort());
        return true;
    }

    void tearDown()
    {
        server.reset();
        clock.reset();
        http.reset();
        folder.reset();
    }

    // Starts the main event as the main window does (manualTime as in setUp).
    void startMain(bool manualTime = true)
    {
        clock = std::make_unique<RemoteClockStandIn>(db(), *server, 1, manualTime ? &monotonic : nullptr);
        server->SetGameActive(true);
        server->SetIDMain(1);
    }

    void addPlayer(int id, const QString& pre, const QString& name, const QString& mail = QString())
    {
        db().exec(QStringLiteral("insert into PlayersAll (ID_Player, PreName, Name, Email) values (?, ?, ?, ?)"),
                  {id, pre, name, mail});
    }
    void enterPlayer(int game, int id, int table, int seat)
    {
        db().exec(QStringLiteral("insert into PlayersGame (ID_Game, ID_Player) values (?, ?)"), {game, id});
        if (table > 0)
            db().exec(QStringLiteral("insert into Seats (ID_Game, ID_Player, Table_Nr, Seat) values (?, ?, ?, ?)"),
                      {game, id, table, seat});
    }
    // Game 1 (main event, 10 seats per table): players 1..5 entered at
    // tables 1 and 2; players 6..9 in the master list only.
    void fillDatabase()
    {
        TestGame(QStringLiteral("Main")).set(QStringLiteral("ID_Game"), 1).maxSeats(10).add(db());
        TestGame(QStringLiteral("Single")).set(QStringLiteral("ID_Game"), 2).maxSeats(10).add(db());
        const char* blinds[][4] = {{"1", "00:20:00", "25", "50"}, {"2", "00:20:00", "50", "100"},
                                   {"Pause", "00:15:00", "", ""}, {"3", "00:15:00", "100", "200"}};
        int nr = 1;
        for (const auto& b : blinds)
            db().exec(QStringLiteral("insert into Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, "
                                     "AddOn) values (1, ?, ?, ?, ?, ?, '', 1, 1)"),
                      {nr++, b[0], b[1], b[2], b[3]});
        addPlayer(1, QStringLiteral("Anna"), QStringLiteral("Meier"));
        addPlayer(2, QStringLiteral("Bernd"), QStringLiteral("Schulz"));
        addPlayer(3, QStringLiteral("Carla"), kOddName);
        addPlayer(4, QStringLiteral("Dieter"), QStringLiteral("Braun"));
        addPlayer(5, QStringLiteral("Emil"), QStringLiteral("Wolf"));
        addPlayer(6, QStringLiteral("Frieda"), QStringLiteral("Kleinmeier"), QStringLiteral("frieda@example.org"));
        addPlayer(7, QStringLiteral("Günter"), QStringLiteral("O'Brien"), kOddName);
        addPlayer(8, QStringLiteral("Heidi"), QStringLiteral("Said \"Hi\""));
        addPlayer(9, QStringLiteral("MEIKE"), QStringLiteral("Lang"));
        enterPlayer(1, 1, 1, 1);
        enterPlayer(1, 2, 1, 2);
        enterPlayer(1, 3, 1, 3);
        enterPlayer(1, 4, 2, 1);
        enterPlayer(1, 5, 2, 2);
        enterPlayer(2, 1, 0, 0);
        // Places and their ranking rows as entering through the players model leaves them.
        for (int game : {1, 2}) {
            TPlayers players(db());
            players.SetID(game);
            players.UpdateRanking(0);
        }
    }

    QJsonObject json(const HttpReply& r)
    {
        return QJsonDocument::fromJson(r.body).object();
    }
    QJsonObject state()
    {
        const HttpReply r = http->get("/json/main");
        return json(r);
    }
    // A command route, sent as the pages send it: POST without a body.
    HttpReply command(const QByteArray& target) { return post(target, {}, "application/json", {}); }
    HttpReply postJson(const QByteArray& target, const QByteArray& body,
                       const QList<QPair<QByteArray, QByteArray>>& headers = {})
    {
        return post(target, body, "application/json", headers);
    }
    HttpReply form(const QByteArray& target, const QByteArray& body,
                   const QList<QPair<QByteArray, QByteArray>>& headers = {})
    {
        return post(target, body, "application/x-www-form-urlencoded", headers);
    }
    HttpReply post(const QByteArray& target, const QByteArray& body, const QByteArray& contentType,
                   const QList<QPair<QByteArray, QByteArray>>& headers)
    {
        HttpCall c;
        c.method = "POST";
        c.target = target;
        c.body = body;
        c.headers = headers;
        c.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
        return http->send(c);
    }
    QString place(int id)
    {
        const QVariant v = db().value(QStringLiteral("select Place from PlayersGame where ID_Game = 1 and ID_Player = ?"), {id});
        return v.isNull() ? QString() : v.toString();
    }
    bool isEmptyAnswer(const HttpReply& r) { return r.complete && r.status == 200 && r.body.isEmpty(); }
};
