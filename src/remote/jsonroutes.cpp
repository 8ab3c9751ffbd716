/*
 * Answers the "/json..." requests from a table of routes built once in the constructor. Handle
 * matches the target exactly, answers 405 to a command that is not a POST, and gives an empty
 * answer to an unknown path or while the main game is not active. The state answers read the
 * clocks' copy directly and cache the main one's body. Commands, seating and database reads hand
 * their work to the GUI thread through m_server.Call and get plain values back: a ClientResult or
 * Rows. Bad input is thrown as WebFailure, which DoHandleRequest turns into a JSON error; failures
 * found on the GUI thread come back in Rows::failure.
 */
#include "jsonroutes.h"

#include "core/constants.h"
#include "core/pasformat.h"
#include "pokerserver.h"
#include "remotequeries.h"
#include "rsremote.h"
#include "rsremotecommands.h"
#include "webreply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

using namespace WebReply;

namespace {

// A JSON member taken as text: 17 and "17" both give "17".
QString memberText(const QJsonObject& object, const QString& name)
{
    // An absent member is undefined rather than null, which keeps "missing" apart from a member
    // that is present with the wrong type.
    const QJsonValue v = object.value(name);
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers below 2^31 are printed as integers so that large ones keep their digits:
        // 1000000 gives "1000000", where QString::number(double) would give "1e+06". Fractions,
        // and values at or above 2^31 such as 3e9, take the double formatting and so fail later in
        // toId.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483648.0)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    // A missing member is a 400 that names the member.
    if (v.isUndefined())
        throw WebFailure{400, pasFormat(rsWebErrorMissingMember, {name})};
    // A bool, null, object or array is quoted in the error as compact JSON. It is wrapped in a
    // one-element array because QJsonDocument holds only an array or an object.
    throw WebFailure{400, pasFormat(rsWebErrorNotNumber, {QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))})};
}

QJsonValue parseBody(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // Both a syntax error and a null document give the same 400.
    if (error.error != QJsonParseError::NoError || doc.isNull())
        throw WebFailure{400, rsWebErrorBadJson};
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Builds one object per entrant in the order the query returned them, with the same six members
// wherever a list of seats is answered.
QJsonArray entrantsJson(const QList<RemoteEntrant>& rows)
{
    QJsonArray a;
    for (const RemoteEntrant& e : rows)
        a.append(QJsonObject{{QStringLiteral("id"), e.id},
                             {QStringLiteral("table"), e.table},
                             {QStringLiteral("seat"), e.seat},
                             {QStringLiteral("prename"), e.prename},
                             {QStringLiteral("name"), e.name},
                             {QStringLiteral("place"), e.place}});
    return a;
}

}

JsonRoutes::JsonRoutes(TPokerServer& server) : m_server(server)
{
    // The main path is both the state route and the prefix of every other route.
    const QByteArray main = (acJsonRoot + acJsonMain).toLatin1();
    m_statePath = main;
    m_singleStatePath = (acJsonRoot + acJsonSingle).toLatin1();
    const auto path = [&main](const QString& sub) { return main + sub.toLatin1(); };
    // Binds a TPokerServer member function and the message used when its result was not stored, so
    // each counter or clock command needs one table line.
    const auto command = [this](ClientResult (TPokerServer::*action)(), const QString& refused) {
        return [this, action, refused](const WebRequest& r) { return Command(r, action, refused); };
    };
    const QString counter = rsWebErrorCounter;
    const QString refused = rsWebErrorRefused;
    // Routes marked true change something and are POST only; this covers seating, knock-out, undo
    // and new player as well as the clock commands. Routes marked false are reads. A read other
    // than the state route still hands over to the GUI thread because it queries the database.
    m_routes = {
        {main, false, [this](const WebRequest&) { return StateAnswer(); }},
        {path(acJsonBack), true, command(&TPokerServer::BlindDown, refused)},
        {path(acJsonNext), true, command(&TPokerServer::BlindUp, refused)},
        {path(acJsonStart), true, command(&TPokerServer::Start, refused)},
        {path(acJsonStop), true, command(&TPokerServer::Stop, refused)},
        {path(acJsonAddonPlus), true, command(&TPokerServer::AddOnPlus, counter)},
        {path(acJsonAddonMinus), true, command(&TPokerServer::AddOnMinus, counter)},
        {path(acJsonRebuyPlus), true, command(&TPokerServer::ReBuyPlus, counter)},
        {path(acJsonRebuyMinus), true, command(&TPokerServer::ReBuyMinus, counter)},
        {path(acJsonShowSeating), true, [this](const WebRequest& r) { return Seating(r, true); }},
        {path(acJsonHideSeating), true, [this](const WebRequest& r) { return Seating(r, false); }},
        {path(acJsonSeatOpen), false, [this](const WebRequest&) { return PlayerMinusList(); }},
        {path(acJsonSeatOpen + acJsonID), true, [this](const WebRequest& r) { return KnockOut(r); }},
        {path(acJsonSeatOpen + acJsonUndo), true, [this](const WebRequest& r) { return UndoKnockOut(r); }},
        {path(acJsonNewPlayer), false, [this](const WebRequest&) { return Candidates(); }},
        {path(acJsonNewPlayer + acJsonSeats), false, [this](const WebRequest&) { return FreeSeats(); }},
        {path(acJsonNewPlayer + acJsonSeats + acJsonID), true, [this](const WebRequest& r) { return NewPlayer(r); }},
    };
}

const JsonRoutes::Route* JsonRoutes::find(const QByteArray& target) const
{
    // Exact byte comparison with no prefix matching, so a target with anything appended, such as a
    // query string, finds no route. With duplicate paths the first one would win.
    for (const Route& r : m_routes)
        if (r.path == target)
            return &r;
    return nullptr;
}

bool JsonRoutes::WaitsForGui(const WebRequest& request) const
{
    // Only the two state paths are answered on the transport thread. Every other target, including
    // unknown ones, is sent to the worker.
    return request.target != m_statePath && request.target != m_singleStatePath;
}

WebAnswer JsonRoutes::Handle(const WebRequest& request)
{
    // The single path is not in the route table, so it is checked first. The answer is empty while
    // the single game is not active.
    if (request.target == m_singleStatePath)
        return m_server.GameActiveSingle() ? SingleStateAnswer() : WebAnswer{};
    const Route* route = find(request.target);
    if (!route)
        return {};
    // The method is checked before the game, so a GET to a command gets 405 even when no game is
    // open.
    if (route->command && request.method != "POST")
        return methodNotAllowed();
    if (route->path == m_statePath)
        return route->run(request); // asks whether the game is open itself
    if (!m_server.GameActive())
        return {};
    return route->run(request);
}

namespace {
// One clock's state in the members of "/json/main".
QJsonObject clockState(bool play, bool locked, const TBlindLevel& act, const TBlindLevel& next, int activePlayers,
                       int allPlayers, int addon, int rebuy)
{
    // "players" reads, for example, "7 / 9" for 7 active of 9 players. The next level's "level" is
    // always an empty string, while the current one carries its level.
    return QJsonObject{
        {QStringLiteral("btnPlay"), play},
        {QStringLiteral("gameLocked"), locked},
        {QStringLiteral("players"), QStringLiteral("%1 / %2").arg(activePlayers).arg(allPlayers)},
        {QStringLiteral("addon"), addon},
        {QStringLiteral("rebuy"), rebuy},
        {QStringLiteral("actualBlind"), QJsonObject{{QStringLiteral("level"), act.Level},
                                                    {QStringLiteral("time"), act.BlindTime},
                                                    {QStringLiteral("small"), act.small},
                                                    {QStringLiteral("big"), act.big}}},
        {QStringLiteral("nextBlind"), QJsonObject{{QStringLiteral("level"), QString()},
                                                  {QStringLiteral("time"), next.BlindTime},
                                                  {QStringLiteral("small"), next.small},
                                                  {QStringLiteral("big"), next.big}}},
    };
}
}

WebAnswer JsonRoutes::StateAnswer()
{
    // Main() is a cheap read of the version, the time left and the play state. It is used to
    // decide whether the cached body still fits before a full snapshot is taken.
    const ClockStateCopy::MainNow now = m_server.m_state.Main();
    if (!now.GameActive)
        return {};
    // -1 stands for no known time and is the same key the miss path stores.
    const qint64 shown = now.LeftMs < 0 ? -1 : ClockStateCopy::ShownSeconds(now.LeftMs);
    WebAnswer a{200, kJson, {}, {}};
    // The cache is shared by the transport thread (state polls) and the worker (the state answer
    // after each command), so both read and write it under this lock.
    QMutexLocker lock(&m_stateCacheLock);
    if (m_stateCached && m_stateVersion == now.Version && m_stateShown == shown) {
        // The body made before shows this very second of the same state.
        a.body = m_stateBody;
        // Even on a hit, the header time comes from this moment's copy and is -1 while the clock
        // is stopped.
        a.clockLeftMs = now.Play ? now.LeftMs : -1;
        return a;
    }
    // On a miss, the cache key is taken from the snapshot that built the body rather than from
    // `now`. If the copy changed between the two reads, the key still matches what the body shows.
    const TPokerServer::ClockCopy c = m_server.Snapshot();
    QJsonObject state = clockState(c.PlayMain, c.GameLocked, c.BlindAct, c.BlindNext, c.ActivePlayers, c.AllPlayers,
                                   c.Addon, c.Rebuy);
    state.insert(QStringLiteral("btnShowDistrib"), c.ShowDistribMain);
    m_stateBody = QJsonDocument(state).toJson(QJsonDocument::Compact);
    m_stateCached = true;
    m_stateVersion = c.Version;
    m_stateShown = c.MainTimeKnown ? ClockStateCopy::ShownSeconds(c.MainLeftMs) : -1;
    a.body = m_stateBody;
    // Clamped at 0 so an overrun level reports 0. It is -1 when stopped or when no time is known.
    a.clockLeftMs = c.PlayMain && c.MainTimeKnown ? std::max<qint64>(0, c.MainLeftMs) : -1;
    return a;
}

WebAnswer JsonRoutes::SingleStateAnswer()
{
    // Built from a full snapshot on every request, with no cache.
    const TPokerServer::ClockCopy c = m_server.Snapshot();
    WebAnswer a = json(clockState(c.PlaySingle, c.GameLockedSingle, c.BlindActSingle, c.BlindNextSingle,
                                  c.ActivePlayersSingle, c.AllPlayersSingle, c.AddonSingle, c.RebuySingle));
    a.clockLeftMs = c.PlaySingle && c.SingleTimeKnown ? std::max<qint64>(0, c.SingleLeftMs) : -1;
    return a;
}

WebAnswer JsonRoutes::Command(const WebRequest& request, ClientResult (TPokerServer::*action)(),
                              const QString& refused)
{
    // The origin check comes before the hand-over, so a rejected request never reaches the GUI
    // thread.
    if (foreignSite(request))
        return jsonError(403, rsWebErrorForeignOrigin);
    TPokerServer* s = &m_server;
    // Blocks until the GUI thread has run the command. If the hand-over is refused or abandoned,
    // Call throws a 503 failure instead.
    const ClientResult result = m_server.Call<ClientResult>([s, action] { return (s->*action)(); });
    if (const auto failure = unstored(result, refused))
        return jsonError(failure->status, failure->message);
    // On success the answer is the fresh main state, so the caller sees the change at once.
    return StateAnswer();
}

WebAnswer JsonRoutes::Seating(const WebRequest& request, bool show)
{
    if (foreignSite(request))
        return jsonError(403, rsWebErrorForeignOrigin);
    // The flag must be in the copy before the hand-over, because ShowDistribution on the GUI
    // thread reads it from the copy's snapshot.
    m_server.m_state.SetShowDistribMain(show);
    TPokerServer* s = &m_server;
    // Call needs a result type (std::optional<void> is ill-formed), so a bool is returned and
    // ignored. Seating has no refusal path.
    m_server.Call<bool>([s] {
        s->ShowDistribution();
        return true;
    });
    return StateAnswer();
}

WebReply::Rows JsonRoutes::ReadMain(const std::function<void(RemoteQueries&, int, WebReply::Rows&)>& read)
{
    // The game id is read from the copy on the calling thread. The query itself runs on the GUI
    // thread with a RemoteQueries made there.
    const int game = m_server.Snapshot().ID_Main;
    Db* db = &m_server.m_db;
    return m_server.Call<Rows>([db, game, read] {
        RemoteQueries q(*db);
        Rows r;
        read(q, game, r);
        return r;
    });
}

WebAnswer JsonRoutes::PlayerMinusList()
{
    const Rows rows = ReadMain([](RemoteQueries& q, int game, Rows& r) { r.entrants = q.entrants(game); });
    return json(QJsonObject{{QStringLiteral("playerSeats"), entrantsJson(rows.entrants)}});
}

WebAnswer JsonRoutes::KnockOut(const WebRequest& request)
{
    if (foreignSite(request))
        return jsonError(403, rsWebErrorForeignOrigin);
    const QJsonValue body = parseBody(request.body);
    if (!body.isObject())
        throw WebFailure{400, rsWebErrorBadJson};
    // The id may be sent as a number or as a string; 17 and "17" are equal.
    const int playerId = toId(memberText(body.toObject(), QStringLiteral("id")));
    const int game = m_server.Snapshot().ID_Main;
    TPokerServer* s = &m_server;
    // The checks and the command run in one hand-over, so nothing on the GUI thread can change
    // between them. The order is: not entered gives 404, already placed gives 409, otherwise the
    // seat-open command runs.
    const Rows rows = m_server.Call<Rows>([s, game, playerId] {
        RemoteQueries q(s->m_db);
        Rows r;
        QString place;
        if (!q.entered(game, playerId, &place))
            r.failure = WebFailure{404, pasFormat(rsWebErrorUnknownPlayer, {playerId})};
        else if (!place.isEmpty())
            r.failure = WebFailure{409, pasFormat(rsWebErrorPlayerOut, {playerId})};
        else
            r.failure = unstored(s->SeatOpen(playerId), rsWebErrorRefused);
        // The list is read again only after a success, in the same hand-over, so it already shows
        // the player out.
        if (!r.failure)
            r.entrants = q.entrants(game);
        return r;
    });
    if (rows.failure)
        return jsonError(rows.failure->status, rows.failure->message);
    return json(QJsonObject{{QStringLiteral("playerSeats"), entrantsJson(rows.entrants)}});
}

WebAnswer JsonRoutes::UndoKnockOut(const WebRequest& request)
{
    if (foreignSite(request))
        return jsonError(403, rsWebErrorForeignOrigin);
    const int game = m_server.Snapshot().ID_Main;
    TPokerServer* s = &m_server;
    const Rows rows = m_server.Call<Rows>([s, game] {
        RemoteQueries q(s->m_db);
        Rows r;
        // With nobody out there is nothing to undo: 409 before the command is raised.
        if (!q.anyOut(game))
            r.failure = WebFailure{409, rsWebErrorNothingToUndo};
        else
            r.failure = unstored(s->Undo(), rsWebErrorRefused);
        if (!r.failure)
            r.entrants = q.entrants(game);
        return r;
    });
    if (rows.failure)
        return jsonError(rows.failure->status, rows.failure->message);
    return json(QJsonObject{{QStringLiteral("playerSeats"), entrantsJson(rows.entrants)}});
}

WebAnswer JsonRoutes::Candidates()
{
    const Rows rows = ReadMain([](RemoteQueries& q, int game, Rows& r) { r.candidates = q.candidates(game); });
    QJsonArray players;
    for (const RemoteCandidate& c : rows.candidates)
        players.append(QJsonObject{{QStringLiteral("id"), c.id},
                                   {QStringLiteral("prename"), c.prename},
                                   {QStringLiteral("name"), c.name}});
    return json(QJsonObject{{QStringLiteral("players"), players}});
}

WebAnswer JsonRoutes::FreeSeats()
{
    const Rows data = ReadMain([](RemoteQueries& q, int game, Rows& r) {
        r.seats = q.freeSeats(game);
        r.entrants = q.entrants(game, true);
    });
    QJsonArray seats;
    int n = 0;
    // A seat's "id" is its position in this answer (0, 1, 2, …), not a database key. The third
    // free seat gets id 2. Table and seat are sent as strings.
    for (const RemoteSeat& s : data.seats)
        seats.append(QJsonObject{{QStringLiteral("id"), n++},
                                 {QStringLiteral("table"), QString::number(s.table)},
                                 {QStringLiteral("seat"), QString::number(s.seat)}});
    return json(QJsonObject{{QStringLiteral("seats"), seats}, {QStringLiteral("offSeats"), entrantsJson(data.entrants)}});
}

WebAnswer JsonRoutes::NewPlayer(const WebRequest& request)
{
    if (foreignSite(request))
        return jsonError(403, rsWebErrorForeignOrigin);
    // An empty or whitespace-only body changes nothing and gets an empty answer.
    if (request.body.trimmed().isEmpty())
        return {};
    const QJsonValue body = parseBody(request.body);
    // Only the first element of the array is used; any further elements are ignored.
    if (!body.isArray() || body.toArray().isEmpty() || !body.toArray().first().isObject())
        throw WebFailure{400, rsWebErrorBadJson};
    const QJsonObject first = body.toArray().first().toObject();
    const int playerId = toId(memberText(first, QStringLiteral("id")));
    const int table = toId(memberText(first, QStringLiteral("table")));
    const int seat = toId(memberText(first, QStringLiteral("seat")));
    const int game = m_server.Snapshot().ID_Main;

    TPokerServer* s = &m_server;
    const Rows result = m_server.Call<Rows>([s, game, playerId, table, seat] {
        RemoteQueries q(s->m_db);
        Rows r;
        if (!q.inMasterList(playerId))
            r.failure = WebFailure{404, pasFormat(rsWebErrorNoPlayer, {playerId})};
        else if (q.entered(game, playerId))
            r.failure = WebFailure{409, pasFormat(rsWebErrorAlreadyEntered, {playerId})};
        else if (!(table == -1 && seat == -1) && !q.seatOffered(game, table, seat))
            r.failure = WebFailure{409, pasFormat(rsWebErrorSeatTaken, {table, seat})};
        else
            r.failure = unstored(s->NewPlayerMain(playerId, table, seat), pasFormat(rsWebErrorNotEntered, {playerId}));
        return r;
    });
    if (result.failure)
        return jsonError(result.failure->status, result.failure->message);
    // Success also gives an empty answer, unlike the knock-out routes, which return the list.
    return {};
}
