#include "pokerserver.h"

#include "clock/monotonicclock.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/pasformat.h"
#include "httpserverthread.h"
#include "remotequeries.h"
#include "rsremote.h"
#include "webform.h"
#include "webtemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cmath>

TPokerServer* WebServer = nullptr;

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");
const QByteArray kHtml = QByteArrayLiteral("text/html;charset=utf-8");
const QByteArray kText = QByteArrayLiteral("text/plain;charset=utf-8");
const QString kCrLf = QStringLiteral("\r\n");

// A request that cannot be carried out: answered with its status and message.
struct WebFailure {
    int status;
    QString message;
};

WebAnswer jsonAnswer(const QJsonObject& object, int status = 200)
{
    return {status, kJson, QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

WebAnswer jsonError(int status, const QString& message)
{
    return jsonAnswer(QJsonObject{{QStringLiteral("error"), message}}, status);
}

WebAnswer textError(int status, const QString& message)
{
    return {status, kText, message.toUtf8()};
}

// A decimal integer, or a WebFailure (400).
int toId(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed().isEmpty())
        throw WebFailure{400, pasFormat(rsWebErrorNotNumber, {text})};
    return value;
}

// A JSON member taken as text: 17 and "17" both give "17".
QString memberText(const QJsonObject& object, const QString& name)
{
    const QJsonValue v = object.value(name);
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483648.0)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    if (v.isUndefined())
        throw WebFailure{400, pasFormat(rsWebErrorMissingMember, {name})};
    throw WebFailure{400, pasFormat(rsWebErrorNotNumber, {QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))})};
}

QJsonValue parseBody(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        throw WebFailure{400, rsWebErrorBadJson};
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Whether a request comes from a page of another site: its Origin names
// another host or port than the one it was sent to, or the browser marks it
// as not coming from this site. Requests without these headers (programs,
// typed addresses) are served.
bool foreignSite(const WebRequest& r)
{
    if (!r.fetchSite.isEmpty() && r.fetchSite != "same-origin" && r.fetchSite != "none")
        return true;
    if (r.origin.isEmpty())
        return false;
    const QUrl origin(QString::fromLatin1(r.origin));
    if (!origin.isValid() || origin.host().isEmpty())
        return true;
    const QUrl host(QStringLiteral("http://") + QString::fromLatin1(r.host));
    if (!host.isValid() || host.host().isEmpty())
        return true;
    const int defaultPort = origin.scheme() == QLatin1String("https") ? 443 : 80;
    return origin.scheme() != QLatin1String("http")
        || origin.host().compare(host.host(), Qt::CaseInsensitive) != 0
        || origin.port(defaultPort) != host.port(80);
}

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

QString esc(const QString& s)
{
    return WebTemplate::htmlEscape(s);
}

QStringList radioCell(const QString& onclick, const QString& id, const QString& group)
{
    return {QStringLiteral("<th scope=\"row\"> "), QStringLiteral("<input "), QStringLiteral("type=\"radio\" "),
            QStringLiteral("onclick=\"%1(this)\" ").arg(onclick), QStringLiteral("id=\"%1\" ").arg(esc(id)),
            QStringLiteral("name=\"%1\" ").arg(group), QStringLiteral("/> "), QStringLiteral("</th> ")};
}

QString td(const QString& value)
{
    return QStringLiteral("<td>") + esc(value) + QStringLiteral("</td> ");
}

// Rows of the entrants table; selectable: a radio button for seated players.
QString entrantRows(const QList<RemoteEntrant>& rows, bool selectable)
{
    QStringList lines;
    for (const RemoteEntrant& e : rows) {
        lines << QStringLiteral("<tr> ");
        if (selectable) {
            if (!e.table.isEmpty())
                lines << radioCell(QStringLiteral("bClickTable"), QString::number(e.id), QStringLiteral("players"));
            else
                lines << QStringLiteral("<td></td> ");
        }
        lines << td(e.table) << td(e.seat) << td(e.prename) << td(e.name)
              << (e.place.isEmpty() ? QStringLiteral("<td></td> ") : td(e.place)) << QStringLiteral("</tr> ");
    }
    return lines.join(kCrLf);
}

QString candidateRows(const QList<RemoteCandidate>& rows)
{
    QStringList lines;
    for (const RemoteCandidate& c : rows) {
        lines << QStringLiteral("<tr> ")
              << radioCell(QStringLiteral("bClickTable"), QString::number(c.id), QStringLiteral("players"))
              << td(c.prename) << td(c.name) << td(c.email) << QStringLiteral("</tr> ");
    }
    return lines.join(kCrLf);
}

QString seatRows(const QList<RemoteSeat>& seats)
{
    QStringList lines;
    for (const RemoteSeat& s : seats) {
        lines << QStringLiteral("<tr> ")
              << radioCell(QStringLiteral("bClickTableSeats"), QStringLiteral("%1,%2").arg(s.table).arg(s.seat),
                           QStringLiteral("seats"))
              << td(QString::number(s.table)) << td(QString::number(s.seat)) << QStringLiteral("</tr> ");
    }
    return lines.join(kCrLf);
}

}

// ---------------------------------------------------------------------------
// Life cycle

TPokerServer::TPokerServer(Db& db, QObject* parent)
    : QObject(parent), m_db(db), m_handOver(this), m_clock(MonotonicClock::system())
{
}

TPokerServer::~TPokerServer()
{
    StopServer();
    if (WebServer == this)
        WebServer = nullptr;
}

bool TPokerServer::StartServer(quint16 port, const QHostAddress& address)
{
    StopServer();
    m_handOver.open();
    m_thread = std::make_unique<THTTPServerThread>(
        port, [this](const WebRequest& r) { return DoHandleRequest(r); }, address);
    if (!m_thread->Listening()) {
        m_serverError = m_thread->ErrorString();
        m_thread.reset();
        return false;
    }
    m_serverError.clear();
    return true;
}

void TPokerServer::StopServer()
{
    m_handOver.close();
    if (m_thread) {
        m_thread->DoTerminate();
        m_thread.reset();
    }
}

quint16 TPokerServer::ServerPort() const
{
    return m_thread ? m_thread->Port() : 0;
}

void TPokerServer::SetMonotonicClock(MonotonicClock* clock)
{
    QMutexLocker lock(&m_lock);
    m_clock = clock ? clock : MonotonicClock::system();
}

// ---------------------------------------------------------------------------
// State copy

void TPokerServer::SetIDMain(int NewID)
{
    QMutexLocker lock(&m_lock);
    m_copy.ID_Main = NewID;
}

void TPokerServer::SetIDSingle(int NewID)
{
    QMutexLocker lock(&m_lock);
    m_copy.ID_Single = NewID;
}

void TPokerServer::SetGameActive(bool value)
{
    QMutexLocker lock(&m_lock);
    m_copy.GameActive = value;
}

void TPokerServer::SetGameActiveSingle(bool value)
{
    QMutexLocker lock(&m_lock);
    m_copy.GameActiveSingle = value;
}

bool TPokerServer::GameActive() const
{
    QMutexLocker lock(&m_lock);
    return m_copy.GameActive;
}

bool TPokerServer::GameActiveSingle() const
{
    QMutexLocker lock(&m_lock);
    return m_copy.GameActiveSingle;
}

void TPokerServer::OnChangeBlind(const TBlindLevel& actLevel, const TBlindLevel& nextLevel, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    m_copy.BlindAct = actLevel;
    m_copy.BlindNext = nextLevel;
    RecordMainRemaining(remainingMs);
}

void TPokerServer::OnChangePlay(bool aPlay, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    m_copy.PlayMain = aPlay;
    RecordMainRemaining(remainingMs);
}

void TPokerServer::OnChangeTime(qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    RecordMainRemaining(remainingMs);
}

void TPokerServer::RecordMainRemaining(qint64 remainingMs)
{
    m_copy.MainTimeKnown = true;
    m_copy.MainRemainingMs = remainingMs;
    m_copy.MainStampMs = m_clock->nowMs();
}

void TPokerServer::OnBlockGame(bool aGameLocked)
{
    QMutexLocker lock(&m_lock);
    m_copy.GameLocked = aGameLocked;
}

void TPokerServer::OnChangeDataMain(int activePlayers, int allPlayers, int rebuy, int addon)
{
    QMutexLocker lock(&m_lock);
    m_copy.ActivePlayers = activePlayers;
    m_copy.AllPlayers = allPlayers;
    m_copy.Rebuy = rebuy;
    m_copy.Addon = addon;
}

void TPokerServer::OnChangeBlindSingle(const TBlindLevel& actLevel, const TBlindLevel& nextLevel, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    m_copy.BlindActSingle = actLevel;
    m_copy.BlindNextSingle = nextLevel;
    RecordSingleRemaining(remainingMs);
}

void TPokerServer::OnChangePlaySingle(bool aPlay, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    m_copy.PlaySingle = aPlay;
    if (remainingMs >= 0)
        RecordSingleRemaining(remainingMs);
}

void TPokerServer::OnChangeTimeSingle(qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    RecordSingleRemaining(remainingMs);
}

void TPokerServer::RecordSingleRemaining(qint64 remainingMs)
{
    m_copy.SingleTimeKnown = remainingMs >= 0;
    m_copy.SingleRemainingMs = remainingMs;
    m_copy.SingleStampMs = m_clock->nowMs();
}

void TPokerServer::OnBlockGameSingle(bool aGameLocked)
{
    QMutexLocker lock(&m_lock);
    m_copy.GameLockedSingle = aGameLocked;
}

void TPokerServer::OnChangeDataSingle(int activePlayers, int allPlayers, int rebuy, int addon)
{
    QMutexLocker lock(&m_lock);
    m_copy.ActivePlayersSingle = activePlayers;
    m_copy.AllPlayersSingle = allPlayers;
    m_copy.RebuySingle = rebuy;
    m_copy.AddonSingle = addon;
}

TPokerServer::ClockCopy TPokerServer::Snapshot() const
{
    ClockCopy copy;
    qint64 now = 0;
    {
        QMutexLocker lock(&m_lock);
        copy = m_copy;
        now = m_clock->nowMs();
    }
    if (copy.MainTimeKnown) {
        const qint64 left = copy.PlayMain ? copy.MainRemainingMs - (now - copy.MainStampMs) : copy.MainRemainingMs;
        copy.BlindAct.BlindTime = FormatRemaining(left);
    }
    if (copy.SingleTimeKnown) {
        const qint64 left =
            copy.PlaySingle ? copy.SingleRemainingMs - (now - copy.SingleStampMs) : copy.SingleRemainingMs;
        copy.BlindActSingle.BlindTime = FormatRemaining(left);
    }
    return copy;
}

QString TPokerServer::FormatRemaining(qint64 remainingMs)
{
    const qint64 seconds = remainingMs <= 0 ? 0 : (remainingMs + 999) / 1000;
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

// ---------------------------------------------------------------------------
// Command methods (GUI thread)

void TPokerServer::NewPlayerMain(int playerId, int table, int seat) { DoNewPlayerClientMain(playerId, table, seat); }
void TPokerServer::BlindUp() { DoChangeBlindClient(1); }
void TPokerServer::BlindDown() { DoChangeBlindClient(-1); }
void TPokerServer::Start() { DoChangePlayClient(true); }
void TPokerServer::Stop() { DoChangePlayClient(false); }
void TPokerServer::SeatOpen(int playerId) { DoSeatOpenClient(playerId); }
void TPokerServer::AddOnPlus() { DoAddOnClient(1); }
void TPokerServer::AddOnMinus() { DoAddOnClient(-1); }
void TPokerServer::ReBuyPlus() { DoReBuyClient(1); }
void TPokerServer::ReBuyMinus() { DoReBuyClient(-1); }
void TPokerServer::Undo() { DoUndoClient(); }
void TPokerServer::NewPlayerSingle(int playerId) { DoNewPlayerClientSingle(playerId); }
void TPokerServer::BlindUpSingle() { DoChangeBlindClientSingle(1); }
void TPokerServer::BlindDownSingle() { DoChangeBlindClientSingle(-1); }
void TPokerServer::PlaySingle() { DoChangePlayClientSingle(true); }
void TPokerServer::StopSingle() { DoChangePlayClientSingle(false); }
void TPokerServer::SeatOpenSingle(int playerId) { DoSeatOpenClientSingle(playerId); }
void TPokerServer::AddOnPlusSingle() { DoAddOnClientSingle(1); }
void TPokerServer::AddOnMinusSingle() { DoAddOnClientSingle(-1); }
void TPokerServer::ReBuyPlusSingle() { DoReBuyClientSingle(1); }
void TPokerServer::ReBuyMinusSingle() { DoReBuyClientSingle(-1); }
void TPokerServer::UndoSingle() { DoUndoClientSingle(); }

void TPokerServer::ShowDistribution()
{
    bool visible = false;
    {
        QMutexLocker lock(&m_lock);
        visible = m_copy.ShowDistribMain;
    }
    DoShowDistribution(visible);
}

bool TPokerServer::HandOver(std::function<void()> fn)
{
    if (!m_handOver.run(std::move(fn)))
        throw WebFailure{503, rsWebErrorShuttingDown};
    return true;
}

namespace {
// What a hand-over that reads rows gives back. It is filled on the GUI thread
// in storage of its own, so an abandoned request leaves nothing dangling.
struct RowsResult {
    std::optional<WebFailure> failure;
    QList<RemoteEntrant> entrants;
    QList<RemoteCandidate> candidates;
    QList<RemoteSeat> seats;
};
}

template <typename Fn>
static RowsResult handOverRows(GuiHandOver& handOver, Fn fn)
{
    auto result = handOver.call<RowsResult>(std::function<RowsResult()>(std::move(fn)));
    if (!result)
        throw WebFailure{503, rsWebErrorShuttingDown};
    return std::move(*result);
}

// ---------------------------------------------------------------------------
// Routing (server thread)

WebAnswer TPokerServer::DoHandleRequest(const WebRequest& request)
{
    const bool json = request.target.size() > 5 && request.target.startsWith("/json");
    try {
        return json ? HandleJSON(request) : HandleHTML(request);
    } catch (const WebFailure& f) {
        return json ? jsonError(f.status, f.message) : textError(f.status, f.message);
    } catch (const DbError& e) {
        const QString message = pasFormat(rsWebErrorDatabase, {e.text()});
        return json ? jsonError(500, message) : textError(500, message);
    } catch (const std::exception& e) {
        const QString message = pasFormat(rsWebErrorDatabase, {QString::fromLocal8Bit(e.what())});
        return json ? jsonError(500, message) : textError(500, message);
    }
}

WebAnswer TPokerServer::HandleJSON(const WebRequest& request)
{
    if (!GameActive())
        return {};
    const QByteArray& t = request.target;
    const QByteArray main = (acJsonRoot + acJsonMain).toLatin1();
    if (!t.startsWith(main))
        return {};
    const QByteArray sub = t.mid(main.size());

    if (sub.isEmpty())
        return StateAnswer();

    struct Command {
        QString route;
        std::function<void()> action;
    };
    const Command commands[] = {
        {acJsonBack, [this] { BlindDown(); }},
        {acJsonNext, [this] { BlindUp(); }},
        {acJsonStart, [this] { Start(); }},
        {acJsonStop, [this] { Stop(); }},
        {acJsonAddonPlus, [this] { AddOnPlus(); }},
        {acJsonAddonMinus, [this] { AddOnMinus(); }},
        {acJsonRebuyPlus, [this] { ReBuyPlus(); }},
        {acJsonRebuyMinus, [this] { ReBuyMinus(); }},
    };
    for (const Command& c : commands)
        if (sub == c.route.toLatin1())
            return JsonCommand(request, c.action);

    if (sub == acJsonShowSeating.toLatin1() || sub == acJsonHideSeating.toLatin1()) {
        if (foreignSite(request))
            return jsonError(403, rsWebErrorForeignOrigin);
        {
            QMutexLocker lock(&m_lock);
            m_copy.ShowDistribMain = sub == acJsonShowSeating.toLatin1();
        }
        HandOver([this] { ShowDistribution(); });
        return StateAnswer();
    }

    const QByteArray minus = acJsonSeatOpen.toLatin1();
    const QByteArray plus = acJsonNewPlayer.toLatin1();
    if (sub == minus)
        return JsonPlayerMinus(request, 0);
    if (sub == minus + acJsonID.toLatin1())
        return JsonPlayerMinus(request, 1);
    if (sub == minus + acJsonUndo.toLatin1())
        return JsonPlayerMinus(request, 2);

    if (sub == plus) {
        const int game = Snapshot().ID_Main;
        const RowsResult rows = handOverRows(m_handOver, [this, game] {
            RowsResult r;
            r.candidates = RemoteQueries(m_db).candidates(game);
            return r;
        });
        QJsonArray players;
        for (const RemoteCandidate& c : rows.candidates)
            players.append(QJsonObject{{QStringLiteral("id"), c.id},
                                       {QStringLiteral("prename"), c.prename},
                                       {QStringLiteral("name"), c.name}});
        return jsonAnswer(QJsonObject{{QStringLiteral("players"), players}});
    }
    if (sub == plus + acJsonSeats.toLatin1()) {
        const int game = Snapshot().ID_Main;
        const RowsResult data = handOverRows(m_handOver, [this, game] {
            RemoteQueries q(m_db);
            RowsResult r;
            r.seats = q.freeSeats(game);
            r.entrants = q.entrants(game, true);
            return r;
        });
        QJsonArray seats;
        int n = 0;
        for (const RemoteSeat& s : data.seats)
            seats.append(QJsonObject{{QStringLiteral("id"), n++},
                                     {QStringLiteral("table"), QString::number(s.table)},
                                     {QStringLiteral("seat"), QString::number(s.seat)}});
        return jsonAnswer(QJsonObject{{QStringLiteral("seats"), seats},
                                      {QStringLiteral("offSeats"), entrantsJson(data.entrants)}});
    }
    if (sub == plus + acJsonSeats.toLatin1() + acJsonID.toLatin1())
        return JsonNewPlayer(request);

    return {};
}

WebAnswer TPokerServer::JsonCommand(const WebRequest& request, const std::function<void()>& action)
{
    if (foreignSite(request))
        return jsonError(403, rsWebErrorForeignOrigin);
    HandOver(action);
    return StateAnswer();
}

WebAnswer TPokerServer::StateAnswer()
{
    const ClockCopy c = Snapshot();
    const QJsonObject act{{QStringLiteral("level"), c.BlindAct.Level},
                          {QStringLiteral("time"), c.BlindAct.BlindTime},
                          {QStringLiteral("small"), c.BlindAct.small},
                          {QStringLiteral("big"), c.BlindAct.big}};
    const QJsonObject next{{QStringLiteral("level"), QString()},
                           {QStringLiteral("time"), c.BlindNext.BlindTime},
                           {QStringLiteral("small"), c.BlindNext.small},
                           {QStringLiteral("big"), c.BlindNext.big}};
    return jsonAnswer(QJsonObject{
        {QStringLiteral("btnPlay"), c.PlayMain},
        {QStringLiteral("btnShowDistrib"), c.ShowDistribMain},
        {QStringLiteral("gameLocked"), c.GameLocked},
        {QStringLiteral("players"), QStringLiteral("%1 / %2").arg(c.ActivePlayers).arg(c.AllPlayers)},
        {QStringLiteral("addon"), c.Addon},
        {QStringLiteral("rebuy"), c.Rebuy},
        {QStringLiteral("actualBlind"), act},
        {QStringLiteral("nextBlind"), next},
    });
}

// mode 0: list, 1: knock out the player named in the body, 2: undo.
WebAnswer TPokerServer::JsonPlayerMinus(const WebRequest& request, int mode)
{
    int playerId = 0;
    if (mode != 0) {
        if (foreignSite(request))
            return jsonError(403, rsWebErrorForeignOrigin);
    }
    if (mode == 1) {
        const QJsonValue body = parseBody(request.body);
        if (!body.isObject())
            throw WebFailure{400, rsWebErrorBadJson};
        cmd = memberText(body.toObject(), QStringLiteral("id"));
        playerId = toId(cmd);
    }
    const int game = Snapshot().ID_Main;
    const RowsResult rows = handOverRows(m_handOver, [this, game, mode, playerId] {
        RemoteQueries q(m_db);
        RowsResult r;
        if (mode == 1) {
            QString place;
            if (!q.entered(game, playerId, &place)) {
                r.failure = WebFailure{404, pasFormat(rsWebErrorUnknownPlayer, {playerId})};
                return r;
            }
            if (!place.isEmpty()) {
                r.failure = WebFailure{409, pasFormat(rsWebErrorPlayerOut, {playerId})};
                return r;
            }
            SeatOpen(playerId);
        } else if (mode == 2) {
            Undo();
        }
        r.entrants = q.entrants(game);
        return r;
    });
    if (rows.failure)
        return jsonError(rows.failure->status, rows.failure->message);
    return jsonAnswer(QJsonObject{{QStringLiteral("playerSeats"), entrantsJson(rows.entrants)}});
}

WebAnswer TPokerServer::JsonNewPlayer(const WebRequest& request)
{
    if (foreignSite(request))
        return jsonError(403, rsWebErrorForeignOrigin);
    if (request.body.trimmed().isEmpty())
        return {};
    const QJsonValue body = parseBody(request.body);
    if (!body.isArray() || body.toArray().isEmpty() || !body.toArray().first().isObject())
        throw WebFailure{400, rsWebErrorBadJson};
    const QJsonObject first = body.toArray().first().toObject();
    cmd = memberText(first, QStringLiteral("id"));
    const QString tableText = memberText(first, QStringLiteral("table"));
    const QString seatText = memberText(first, QStringLiteral("seat"));
    cmdSeats = tableText + QLatin1Char(',') + seatText;
    const int playerId = toId(cmd);
    const int table = toId(tableText);
    const int seat = toId(seatText);
    const int game = Snapshot().ID_Main;

    const RowsResult result = handOverRows(m_handOver, [this, game, playerId, table, seat] {
        RemoteQueries q(m_db);
        RowsResult r;
        if (!q.inMasterList(playerId))
            r.failure = WebFailure{404, pasFormat(rsWebErrorNoPlayer, {playerId})};
        else if (q.entered(game, playerId))
            r.failure = WebFailure{409, pasFormat(rsWebErrorAlreadyEntered, {playerId})};
        else if (!(table == -1 && seat == -1) && !q.seatOffered(game, table, seat))
            r.failure = WebFailure{409, pasFormat(rsWebErrorSeatTaken, {table, seat})};
        else {
            NewPlayerMain(playerId, table, seat);
            // The clock may refuse (a dialog open, a seat it cannot take).
            if (!q.entered(game, playerId))
                r.failure = WebFailure{409, pasFormat(rsWebErrorNotEntered, {playerId})};
        }
        return r;
    });
    if (result.failure)
        return jsonError(result.failure->status, result.failure->message);
    return {};
}

// ---------------------------------------------------------------------------
// HTML pages

WebAnswer TPokerServer::HandleHTML(const WebRequest& request)
{
    const QString target = QString::fromUtf8(request.target);
    if (target == acImage)
        return StaticFile(pnImages + fnImgBrelvantix, QByteArrayLiteral("image/png"));
    if (target == acStyle)
        return StaticFile(pnCSS + fnCSSFile, QByteArrayLiteral("text/css"));
    if (target == acJava)
        return StaticFile(pnJS + fnJsFile, QByteArrayLiteral("text/javascript"));

    static const QStringList cmdRoutes = {acIndex, acQuery, acActive, acSeatOpen, acNewPlayerMain,
                                          acActiveSingle, acSeatOpenSingle, acNewPlayerSingle};
    const bool isCmd = cmdRoutes.contains(target);
    if (target != acRoot && !isCmd)
        return {};

    const ClockCopy c = Snapshot();
    if (!c.GameActive && !c.GameActiveSingle)
        return IndexPage();
    if (target == acRoot)
        return QueryPage();
    return HtmlCommand(request);
}

WebAnswer TPokerServer::HtmlCommand(const WebRequest& request)
{
    const QString target = QString::fromUtf8(request.target);
    const WebForm form(request.body);
    cmd = form.value(QStringLiteral("cmdText"));
    const bool navigation = cmd == QLatin1String("Update") || cmd == QLatin1String("BackToIndex")
        || cmd == QLatin1String("MainEvent") || cmd == QLatin1String("SingleTable")
        || cmd == QLatin1String("PlayerMinus") || cmd == QLatin1String("PlayerPlus")
        || cmd == QLatin1String("Search") || cmd == QLatin1String("Reset");
    if (!navigation && foreignSite(request))
        return textError(403, rsWebErrorForeignOrigin);

    if (target == acIndex) {
        if (cmd == QLatin1String("Update"))
            return QueryPage();
        return {};
    }

    if (target == acQuery) {
        const ClockCopy c = Snapshot();
        if (cmd == QLatin1String("MainEvent"))
            return c.GameActive ? ActivePage() : c.GameActiveSingle ? QueryPage() : IndexPage();
        if (cmd == QLatin1String("SingleTable"))
            return c.GameActiveSingle ? ActiveSinglePage() : c.GameActive ? QueryPage() : IndexPage();
        if (cmd == QLatin1String("Update"))
            return QueryPage();
        return {};
    }

    if (target == acActive || target == acActiveSingle) {
        const bool single = target == acActiveSingle;
        const auto page = [this, single] { return single ? ActiveSinglePage() : ActivePage(); };
        struct Act {
            const char* text;
            std::function<void()> action;
        };
        const Act acts[] = {
            {"Pause", [this, single] { single ? StopSingle() : Stop(); }},
            {"Start", [this, single] { single ? PlaySingle() : Start(); }},
            {"LevelPlus", [this, single] { single ? BlindUpSingle() : BlindUp(); }},
            {"LevelMinus", [this, single] { single ? BlindDownSingle() : BlindDown(); }},
            {"AddOnPlus", [this, single] { single ? AddOnPlusSingle() : AddOnPlus(); }},
            {"AddOnMinus", [this, single] { single ? AddOnMinusSingle() : AddOnMinus(); }},
            {"ReBuyPlus", [this, single] { single ? ReBuyPlusSingle() : ReBuyPlus(); }},
            {"ReBuyMinus", [this, single] { single ? ReBuyMinusSingle() : ReBuyMinus(); }},
        };
        for (const Act& a : acts)
            if (cmd == QLatin1String(a.text)) {
                HandOver(a.action);
                return page();
            }
        // The seating display belongs to the main event.
        if (!single && (cmd == QLatin1String("Show") || cmd == QLatin1String("Hide"))) {
            {
                QMutexLocker lock(&m_lock);
                m_copy.ShowDistribMain = cmd == QLatin1String("Show");
            }
            HandOver([this] { ShowDistribution(); });
            return ActivePage();
        }
        if (cmd == QLatin1String("PlayerMinus"))
            return SeatOpenPage(single, {}, 0);
        if (cmd == QLatin1String("PlayerPlus"))
            return NewPlayerPage(single, 0, {});
        if (cmd == QLatin1String("BackToIndex"))
            return QueryPage();
        if (cmd == QLatin1String("Update"))
            return page();
        return {};
    }

    if (target == acSeatOpen || target == acSeatOpenSingle) {
        const bool single = target == acSeatOpenSingle;
        if (cmd == QLatin1String("BackToIndex"))
            return single ? ActiveSinglePage() : ActivePage();
        if (cmd == QLatin1String("Undo"))
            return SeatOpenPage(single, [this, single] { single ? UndoSingle() : Undo(); }, 0);
        if (cmd == QLatin1String("Update"))
            return SeatOpenPage(single, {}, 0);
        const int playerId = toId(cmd);
        return SeatOpenPage(single, {}, playerId);
    }

    if (target == acNewPlayerMain || target == acNewPlayerSingle) {
        const bool single = target == acNewPlayerSingle;
        if (cmd == QLatin1String("BackToIndex"))
            return single ? ActiveSinglePage() : ActivePage();
        if (cmd == QLatin1String("Search")) {
            cmdSearch = form.value(QStringLiteral("namePlayer"));
            return NewPlayerPage(single, 0, {});
        }
        if (cmd == QLatin1String("Reset") || cmd == QLatin1String("Update")) {
            cmdSearch.clear();
            return NewPlayerPage(single, 0, {});
        }
        const int playerId = toId(cmd);
        if (!single)
            cmdSeats = form.value(QStringLiteral("cmdSeats"));
        return NewPlayerPage(single, playerId, single ? QString() : cmdSeats);
    }
    return {};
}

WebAnswer TPokerServer::Page(const QString& file, const WebTemplate& values)
{
    // Templates are read again only when the file changed (server thread only).
    const QString path = pnHTML + file;
    const QFileInfo info(path);
    if (!info.isFile())
        throw WebFailure{500, pasFormat(rsWebErrorMissingFile, {file})};
    TemplateFile& cached = m_templates[path];
    if (cached.modified != info.lastModified() || cached.size != info.size()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw WebFailure{500, pasFormat(rsWebErrorMissingFile, {file})};
        cached.text = QString::fromUtf8(f.readAll());
        cached.modified = info.lastModified();
        cached.size = info.size();
    }
    return {200, kHtml, values.fill(cached.text).toUtf8()};
}

WebAnswer TPokerServer::IndexPage()
{
    return Page(fnIndex, WebTemplate(true));
}

WebAnswer TPokerServer::QueryPage()
{
    const ClockCopy c = Snapshot();
    WebTemplate t(true);
    t.add(QStringLiteral("GameLockedMain"), c.GameActive ? QStringLiteral(" ") : QStringLiteral("disabled"));
    t.add(QStringLiteral("GameLockedSingle"), c.GameActiveSingle ? QStringLiteral(" ") : QStringLiteral("disabled"));
    return Page(fnQuery, t);
}

namespace {
// The tags both clock pages share, from one clock's copy.
void addClockTags(WebTemplate& t, bool play, const TBlindLevel& act, const TBlindLevel& next, int activePlayers,
                  int allPlayers, int addon, int rebuy, bool gameLocked)
{
    t.add(QStringLiteral("PlayBtn"), play ? QStringLiteral("Pause") : QStringLiteral("Start"));
    t.add(QStringLiteral("Level"), act.Level);
    t.add(QStringLiteral("Time"), act.BlindTime);
    t.add(QStringLiteral("Small"), act.small);
    t.add(QStringLiteral("Big"), act.big);
    t.add(QStringLiteral("NextTime"), next.BlindTime);
    t.add(QStringLiteral("NextSmall"), next.small);
    t.add(QStringLiteral("NextBig"), next.big);
    t.add(QStringLiteral("Players"), QStringLiteral("%1/%2").arg(activePlayers).arg(allPlayers));
    t.add(QStringLiteral("Addon"), QString::number(addon));
    t.add(QStringLiteral("Rebuy"), QString::number(rebuy));
    t.add(QStringLiteral("GameLocked"), gameLocked ? QStringLiteral("disabled") : QStringLiteral(" "));
}
}

WebAnswer TPokerServer::ActivePage()
{
    const ClockCopy c = Snapshot();
    WebTemplate t(true);
    addClockTags(t, c.PlayMain, c.BlindAct, c.BlindNext, c.ActivePlayers, c.AllPlayers, c.Addon, c.Rebuy,
                 c.GameLocked);
    t.add(QStringLiteral("ShowBtn"), c.ShowDistribMain ? QStringLiteral("Hide") : QStringLiteral("Show"));
    return Page(fnActive, t);
}

WebAnswer TPokerServer::ActiveSinglePage()
{
    const ClockCopy c = Snapshot();
    WebTemplate t(true);
    addClockTags(t, c.PlaySingle, c.BlindActSingle, c.BlindNextSingle, c.ActivePlayersSingle, c.AllPlayersSingle,
                 c.AddonSingle, c.RebuySingle, c.GameLockedSingle);
    return Page(fnActiveSingle, t);
}

// action: run before the list is read (undo); playerId > 0: knock him out.
WebAnswer TPokerServer::SeatOpenPage(bool single, const std::function<void()>& action, int playerId)
{
    const ClockCopy c = Snapshot();
    const int game = single ? c.ID_Single : c.ID_Main;
    const RowsResult rows = handOverRows(m_handOver, [this, game, single, action, playerId] {
        RemoteQueries q(m_db);
        RowsResult r;
        if (action)
            action();
        if (playerId != 0) {
            QString place;
            if (!q.entered(game, playerId, &place)) {
                r.failure = WebFailure{404, pasFormat(rsWebErrorUnknownPlayer, {playerId})};
                return r;
            }
            // A second tap on a player already out only shows the list again.
            if (place.isEmpty())
                single ? SeatOpenSingle(playerId) : SeatOpen(playerId);
        }
        r.entrants = q.entrants(game);
        return r;
    });
    if (rows.failure)
        return textError(rows.failure->status, rows.failure->message);
    WebTemplate t(false);
    t.addHtml(QStringLiteral("TableData"), entrantRows(rows.entrants, true));
    return Page(single ? fnSeatOpenSingle : fnSeatOpen, t);
}

// playerId > 0: enter him (main event: at the seat "table,seat", or where the
// seating plan chooses when seats is empty) and show the page again.
WebAnswer TPokerServer::NewPlayerPage(bool single, int playerId, const QString& seats)
{
    int table = -1;
    int seat = -1;
    if (playerId != 0 && !seats.isEmpty()) {
        const QStringList parts = seats.split(QLatin1Char(','));
        if (parts.size() != 2)
            throw WebFailure{400, pasFormat(rsWebErrorBadSeat, {seats})};
        table = toId(parts[0]);
        seat = toId(parts[1]);
    }
    const ClockCopy c = Snapshot();
    const int game = single ? c.ID_Single : c.ID_Main;
    const QString search = cmdSearch;
    const RowsResult rows = handOverRows(m_handOver, [this, game, single, playerId, table, seat, search] {
        RemoteQueries q(m_db);
        RowsResult r;
        if (playerId != 0) {
            if (!q.inMasterList(playerId)) {
                r.failure = WebFailure{404, pasFormat(rsWebErrorNoPlayer, {playerId})};
                return r;
            }
            if (q.entered(game, playerId)) {
                // Entered meanwhile (a second tap): the page shows him entered.
            } else if (single) {
                NewPlayerSingle(playerId);
            } else if (table == -1 && seat == -1) {
                NewPlayerMain(playerId, -1, -1);
            } else if (q.seatOffered(game, table, seat)) {
                NewPlayerMain(playerId, table, seat);
            } else {
                r.failure = WebFailure{409, pasFormat(rsWebErrorSeatTaken, {table, seat})};
            }
        }
        r.candidates = q.candidates(game, &search);
        if (!single)
            r.seats = q.freeSeats(game);
        r.entrants = q.entrants(game);
        return r;
    });
    if (rows.failure && rows.failure->status == 404)
        return textError(rows.failure->status, rows.failure->message);
    WebTemplate t(false);
    t.addHtml(QStringLiteral("TableDataNew"), candidateRows(rows.candidates));
    t.addHtml(QStringLiteral("InputValue"), esc(search));
    if (!single)
        t.addHtml(QStringLiteral("TableDataSeats"), seatRows(rows.seats));
    t.addHtml(QStringLiteral("TableData"), entrantRows(rows.entrants, false));
    WebAnswer answer = Page(single ? fnNewPlayerSingle : fnNewPlayerMain, t);
    // A seat taken meanwhile: the page with the seats still free, as a conflict.
    if (rows.failure)
        answer.status = rows.failure->status;
    return answer;
}

WebAnswer TPokerServer::StaticFile(const QString& path, const QByteArray& contentType)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return textError(404, pasFormat(rsWebErrorMissingFile, {QFileInfo(path).fileName()}));
    return {200, contentType, f.readAll()};
}
