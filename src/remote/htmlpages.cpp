/*
 * Serves the remote control's web pages. Handle picks a static file or a route by the request
 * target, and each route turns the form's cmdText command into a clock action or a page. Page
 * state comes from the server's clock snapshot. Database queries and clock actions run inside
 * closures passed to m_server.Call, which returns their Rows or result. Pages are HTML templates
 * filled through WebTemplate and read through a cache keyed by path. A failure with status 404
 * becomes a plain-text error; other failures become a note on the page with their status.
 */
#include "htmlpages.h"

#include "core/constants.h"
#include "core/pasformat.h"
#include "pokerserver.h"
#include "remotequeries.h"
#include "rsremote.h"
#include "rsremotecommands.h"
#include "webform.h"
#include "webreply.h"
#include "webtemplate.h"

#include <QFile>
#include <QFileInfo>

using namespace WebReply;

namespace {

// Generated rows are joined with line breaks, so each table row starts on its own line in the page
// source.
const QString kCrLf = QStringLiteral("\r\n");

QString esc(const QString& s)
{
    return WebTemplate::htmlEscape(s);
}

QStringList radioCell(const QString& onclick, const QString& id, const QString& group)
{
    // The radio button's click calls the named script function with the button. The id is escaped;
    // the handler and group names are fixed strings from this file.
    return {QStringLiteral("<th scope=\"row\"> "), QStringLiteral("<input "), QStringLiteral("type=\"radio\" "),
            QStringLiteral("onclick=\"%1(this)\" ").arg(onclick), QStringLiteral("id=\"%1\" ").arg(esc(id)),
            QStringLiteral("name=\"%1\" ").arg(group), QStringLiteral("/> "), QStringLiteral("</th> ")};
}

QString td(const QString& value)
{
    // Each data cell escapes its value, so names from the database cannot inject markup.
    return QStringLiteral("<td>") + esc(value) + QStringLiteral("</td> ");
}

// Rows of the entrants table; selectable: a radio button for seated players.
QString entrantRows(const QList<RemoteEntrant>& rows, bool selectable)
{
    QStringList lines;
    for (const RemoteEntrant& e : rows) {
        lines << QStringLiteral("<tr> ");
        if (selectable) {
            // Only seated players get a radio button; the others get an empty cell so the columns
            // stay aligned.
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

const RemoteEntrant* findEntrant(const QList<RemoteEntrant>& rows, int id)
{
    // The returned pointer points into rows and is valid only while that list lives unchanged.
    for (const RemoteEntrant& e : rows)
        if (e.id == id)
            return &e;
    return nullptr;
}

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

bool isNavigation(const QString& cmd)
{
    // Commands in this list skip the foreign-site check in Handle.
    static const QStringList navigation = {"Update",      "BackToIndex", "MainEvent", "SingleTable",
                                           "PlayerMinus", "PlayerPlus",  "Search",    "Reset"};
    return navigation.contains(cmd);
}

}

HtmlPages::HtmlPages(TPokerServer& server) : m_server(server)
{
    m_routes = {
        {acIndex, [this](const WebRequest&, const QString& cmd) { return cmd == QLatin1String("Update") ? QueryPage() : WebAnswer{}; }},
        {acQuery, [this](const WebRequest&, const QString& cmd) { return Query(cmd); }},
        {acActive, [this](const WebRequest& r, const QString& cmd) { return Clock(r, cmd, false); }},
        {acActiveSingle, [this](const WebRequest& r, const QString& cmd) { return Clock(r, cmd, true); }},
        {acSeatOpen, [this](const WebRequest&, const QString& cmd) { return SeatOpen(cmd, false); }},
        {acSeatOpenSingle, [this](const WebRequest&, const QString& cmd) { return SeatOpen(cmd, true); }},
        {acNewPlayerMain, [this](const WebRequest& r, const QString& cmd) { return NewPlayer(r, cmd, false); }},
        {acNewPlayerSingle, [this](const WebRequest& r, const QString& cmd) { return NewPlayer(r, cmd, true); }},
    };
}

bool HtmlPages::WaitsForGui(const WebRequest& request) const
{
    const QString target = QString::fromUtf8(request.target);
    // Only the image, stylesheet, script and root targets report false.
    return target != acImage && target != acStyle && target != acJava && target != acRoot;
}

WebAnswer HtmlPages::Handle(const WebRequest& request)
{
    const QString target = QString::fromUtf8(request.target);
    if (target == acImage)
        return StaticFile(pnImages + fnImgBrelvantix, QByteArrayLiteral("image/png"));
    if (target == acStyle)
        return StaticFile(pnCSS + fnCSSFile, QByteArrayLiteral("text/css"));
    if (target == acJava)
        return StaticFile(pnJS + fnJsFile, QByteArrayLiteral("text/javascript"));

    const Route* route = nullptr;
    // If several routes share a path, the last one wins.
    for (const Route& r : m_routes)
        if (r.path == target)
            route = &r;
    // An unknown target gets a default WebAnswer.
    if (!route && target != acRoot)
        return {};
    // Routes read their command from the form body, so they accept only POST; the root page
    // accepts any method.
    if (route && request.method != "POST")
        return methodNotAllowed();

    const TPokerServer::ClockCopy c = m_server.Snapshot();
    // With neither game open, every page request falls back to the index page before the command
    // is read.
    if (!c.GameActive && !c.GameActiveSingle)
        return IndexPage();
    if (!route)
        return QueryPage();

    const WebForm form(request.body);
    const QString cmd = form.value(QStringLiteral("cmdText"));
    // A command outside the navigation list that comes from a foreign site is refused with 403
    // before its route runs.
    if (!isNavigation(cmd) && foreignSite(request))
        return textError(403, rsWebErrorForeignOrigin);
    return route->run(request, cmd);
}

WebAnswer HtmlPages::Query(const QString& cmd)
{
    const TPokerServer::ClockCopy c = m_server.Snapshot();
    if (cmd == QLatin1String("MainEvent"))
        return c.GameActive ? ClockPage(false) : c.GameActiveSingle ? QueryPage() : IndexPage();
    if (cmd == QLatin1String("SingleTable"))
        return c.GameActiveSingle ? ClockPage(true) : c.GameActive ? QueryPage() : IndexPage();
    if (cmd == QLatin1String("Update"))
        return QueryPage();
    return {};
}

WebAnswer HtmlPages::Clock(const WebRequest&, const QString& cmd, bool single)
{
    struct Act {
        const char* text;
        ClientResult (TPokerServer::*main)();
        ClientResult (TPokerServer::*singleTable)();
        bool counter;
    };
    // Each entry maps a command to the main and the single-table server method. counter marks the
    // add-on and rebuy counts, whose failures get the counter message.
    static const Act acts[] = {
        {"Pause", &TPokerServer::Stop, &TPokerServer::StopSingle, false},
        {"Start", &TPokerServer::Start, &TPokerServer::PlaySingle, false},
        {"LevelPlus", &TPokerServer::BlindUp, &TPokerServer::BlindUpSingle, false},
        {"LevelMinus", &TPokerServer::BlindDown, &TPokerServer::BlindDownSingle, false},
        {"AddOnPlus", &TPokerServer::AddOnPlus, &TPokerServer::AddOnPlusSingle, true},
        {"AddOnMinus", &TPokerServer::AddOnMinus, &TPokerServer::AddOnMinusSingle, true},
        {"ReBuyPlus", &TPokerServer::ReBuyPlus, &TPokerServer::ReBuyPlusSingle, true},
        {"ReBuyMinus", &TPokerServer::ReBuyMinus, &TPokerServer::ReBuyMinusSingle, true},
    };
    for (const Act& a : acts)
        if (cmd == QLatin1String(a.text)) {
            TPokerServer* s = &m_server;
            // A pointer to member is picked here and called inside the closure, so the closure
            // captures only the server and the method.
            const auto action = single ? a.singleTable : a.main;
            const ClientResult result = m_server.Call<ClientResult>([s, action] { return (s->*action)(); });
            // A refused action renders the same clock page, with the reason as an error note and
            // its status.
            if (const auto failure = unstored(result, a.counter ? rsWebErrorCounter.text() : rsWebErrorRefused.text()))
                return ClockPage(single, Note{failure->message, true}, failure->status);
            return ClockPage(single);
        }
    // The seating display belongs to the main event.
    if (!single && (cmd == QLatin1String("Show") || cmd == QLatin1String("Hide"))) {
        // The flag is stored in the state copy, which the clock page below reads through the
        // snapshot, so the rendered button already shows the new state.
        m_server.State().SetShowDistribMain(cmd == QLatin1String("Show"));
        TPokerServer* s = &m_server;
        // The bool only satisfies Call's result type and is ignored.
        m_server.Call<bool>([s] {
            s->ShowDistribution();
            return true;
        });
        return ClockPage(false);
    }
    // The player buttons open the knock-out page and the new-player page of the same clock.
    if (cmd == QLatin1String("PlayerMinus"))
        return SeatOpenPage(single, SeatAction::List, 0);
    if (cmd == QLatin1String("PlayerPlus"))
        return NewPlayerPage(single, 0, {});
    if (cmd == QLatin1String("BackToIndex"))
        return QueryPage();
    if (cmd == QLatin1String("Update"))
        return ClockPage(single);
    return {};
}

WebAnswer HtmlPages::SeatOpen(const QString& cmd, bool single)
{
    if (cmd == QLatin1String("BackToIndex"))
        return ClockPage(single);
    if (cmd == QLatin1String("Undo"))
        return SeatOpenPage(single, SeatAction::Undo, 0);
    if (cmd == QLatin1String("Update"))
        return SeatOpenPage(single, SeatAction::List, 0);
    // Any other command is taken as the id of the player to knock out.
    return SeatOpenPage(single, SeatAction::KnockOut, toId(cmd));
}

WebAnswer HtmlPages::NewPlayer(const WebRequest& request, const QString& cmd, bool single)
{
    if (cmd == QLatin1String("BackToIndex"))
        return ClockPage(single);
    const WebForm form(request.body);
    if (cmd == QLatin1String("Search")) {
        // The search text is kept in a member, so it carries over to later new-player requests
        // until Reset or Update clears it.
        cmdSearch = form.value(QStringLiteral("namePlayer"));
        return NewPlayerPage(single, 0, {});
    }
    if (cmd == QLatin1String("Reset") || cmd == QLatin1String("Update")) {
        cmdSearch.clear();
        return NewPlayerPage(single, 0, {});
    }
    const int playerId = toId(cmd);
    // Only the main event takes a seat choice; the single table is entered without one.
    return NewPlayerPage(single, playerId, single ? QString() : form.value(QStringLiteral("cmdSeats")));
}

WebAnswer HtmlPages::Page(const QString& file, WebTemplate& values, const Note& note, int status)
{
    // The note is escaped here and inserted as raw HTML. MessageKind is empty without a note, else
    // error or ok.
    values.addHtml(QStringLiteral("Message"), esc(note.text));
    values.addHtml(QStringLiteral("MessageKind"), note.text.isEmpty() ? QString() : note.error ? QStringLiteral("error")
                                                                                                : QStringLiteral("ok"));
    // Templates are read again only when the file changed.
    const QString path = pnHTML + file;
    const QFileInfo info(path);
    if (!info.isFile())
        throw WebFailure{500, pasFormat(rsWebErrorMissingFile, {file})};
    QString text;
    {
        // Lookups and reloads run under m_templateLock. A change in either the modification time
        // or the size triggers a reload.
        QMutexLocker lock(&m_templateLock);
        TemplateFile& cached = m_templates[path];
        if (cached.modified != info.lastModified() || cached.size != info.size()) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                throw WebFailure{500, pasFormat(rsWebErrorMissingFile, {file})};
            cached.text = QString::fromUtf8(f.readAll());
            cached.modified = info.lastModified();
            cached.size = info.size();
        }
        // The text is copied out under the lock, so filling the template runs without holding it.
        text = cached.text;
    }
    // The body is the filled template encoded as UTF-8, sent with the caller's status.
    return {status, kHtml, values.fill(text).toUtf8(), {}};
}

WebAnswer HtmlPages::IndexPage()
{
    WebTemplate t(true);
    return Page(fnIndex, t);
}

WebAnswer HtmlPages::QueryPage()
{
    const TPokerServer::ClockCopy c = m_server.Snapshot();
    WebTemplate t(true);
    // A game that is not open gets "disabled" for its entry on the query page.
    t.add(QStringLiteral("GameLockedMain"), c.GameActive ? QStringLiteral(" ") : QStringLiteral("disabled"));
    t.add(QStringLiteral("GameLockedSingle"), c.GameActiveSingle ? QStringLiteral(" ") : QStringLiteral("disabled"));
    return Page(fnQuery, t);
}

WebAnswer HtmlPages::ClockPage(bool single, const Note& note, int status)
{
    const TPokerServer::ClockCopy c = m_server.Snapshot();
    WebTemplate t(true);
    if (single) {
        addClockTags(t, c.PlaySingle, c.BlindActSingle, c.BlindNextSingle, c.ActivePlayersSingle, c.AllPlayersSingle,
                     c.AddonSingle, c.RebuySingle, c.GameLockedSingle);
        return Page(fnActiveSingle, t, note, status);
    }
    addClockTags(t, c.PlayMain, c.BlindAct, c.BlindNext, c.ActivePlayers, c.AllPlayers, c.Addon, c.Rebuy,
                 c.GameLocked);
    // The button offers the opposite of the current seating display: Hide while it is shown.
    t.add(QStringLiteral("ShowBtn"), c.ShowDistribMain ? QStringLiteral("Hide") : QStringLiteral("Show"));
    return Page(fnActive, t, note, status);
}

WebAnswer HtmlPages::SeatOpenPage(bool single, SeatAction action, int playerId)
{
    const TPokerServer::ClockCopy c = m_server.Snapshot();
    // The game id is read from the snapshot before the closure and passed to it by value.
    const int game = single ? c.ID_Single : c.ID_Main;
    TPokerServer* s = &m_server;
    // The closure captures only values and the server pointer. It runs the queries and the action
    // together and returns in Rows everything the page needs.
    const Rows rows = m_server.Call<Rows>([s, game, single, action, playerId] {
        RemoteQueries q(s->m_db);
        Rows r;
        if (action == SeatAction::Undo) {
            // The one who comes back: the last out (the smallest place).
            const QList<RemoteEntrant> before = q.entrants(game);
            const RemoteEntrant* last = nullptr;
            // Example: places "7" and "6" pick the player in place 6; players without a place are
            // skipped.
            for (const RemoteEntrant& e : before)
                if (!e.place.isEmpty() && (!last || e.place.toInt() < last->place.toInt()))
                    last = &e;
            // With nobody out, Undo is refused with 409 without asking the server.
            if (!last)
                r.failure = WebFailure{409, rsWebErrorNothingToUndo};
            else if (!(r.failure = unstored(single ? s->UndoSingle() : s->Undo(), rsWebErrorRefused)))
                r.message = pasFormat(rsWebUndone, {last->prename, last->name});
        } else if (action == SeatAction::KnockOut) {
            QString place;
            // entered reports through place whether the player is already out; an id not entered
            // in this game ends the closure with 404.
            if (!q.entered(game, playerId, &place)) {
                r.failure = WebFailure{404, pasFormat(rsWebErrorUnknownPlayer, {playerId})};
                return r;
            }
            // A second tap on a player already out only says so.
            if (!place.isEmpty())
                r.message = pasFormat(rsWebErrorPlayerOut, {playerId});
            else
                r.failure = unstored(single ? s->SeatOpenSingle(playerId) : s->SeatOpen(playerId), rsWebErrorRefused);
        }
        // The entrants are read after the action, so the table and the message show the new
        // places.
        r.entrants = q.entrants(game);
        // The knock-out message names the place just assigned, taken from the fresh list.
        if (action == SeatAction::KnockOut && !r.failure && r.message.isEmpty())
            if (const RemoteEntrant* e = findEntrant(r.entrants, playerId))
                r.message = pasFormat(rsWebKnockedOut, {e->prename, e->name, e->place});
        return r;
    });
    // Only a 404 leaves the page for a plain-text error; a 409 or a refusal still renders the page
    // with the note.
    if (rows.failure && rows.failure->status == 404)
        return textError(rows.failure->status, rows.failure->message);
    WebTemplate t(false);
    t.addHtml(QStringLiteral("TableData"), entrantRows(rows.entrants, true));
    const Note note = rows.failure ? Note{rows.failure->message, true} : Note{rows.message, false};
    return Page(single ? fnSeatOpenSingle : fnSeatOpen, t, note, rows.failure ? rows.failure->status : 200);
}

// playerId > 0: enter him (main event: at the seat "table,seat", or where the
// seating plan chooses when seats is empty) and show the page again.
WebAnswer HtmlPages::NewPlayerPage(bool single, int playerId, const QString& seats)
{
    // -1 for both means no seat was chosen, and the seating plan picks one.
    int table = -1;
    int seat = -1;
    // Example: "3,5" gives table 3, seat 5; "3" or "3,5,7" is answered with 400.
    if (playerId != 0 && !seats.isEmpty()) {
        const QStringList parts = seats.split(QLatin1Char(','));
        if (parts.size() != 2)
            throw WebFailure{400, pasFormat(rsWebErrorBadSeat, {seats})};
        table = toId(parts[0]);
        seat = toId(parts[1]);
    }
    const TPokerServer::ClockCopy c = m_server.Snapshot();
    const int game = single ? c.ID_Single : c.ID_Main;
    // The search is copied, so the closure does not read the member.
    const QString search = cmdSearch;
    TPokerServer* s = &m_server;
    const Rows rows = m_server.Call<Rows>([s, game, single, playerId, table, seat, search] {
        RemoteQueries q(s->m_db);
        Rows r;
        bool entered = false;
        if (playerId != 0) {
            if (!q.inMasterList(playerId)) {
                r.failure = WebFailure{404, pasFormat(rsWebErrorNoPlayer, {playerId})};
                return r;
            }
            const QString notEntered = pasFormat(rsWebErrorNotEntered, {playerId});
            // A player already in this game is not entered twice.
            if (q.entered(game, playerId)) {
                // Entered meanwhile (a second tap): the page shows him entered.
                entered = true;
            } else if (single) {
                r.failure = unstored(s->NewPlayerSingle(playerId), notEntered);
                entered = !r.failure;
            } else if ((table == -1 && seat == -1) || q.seatOffered(game, table, seat)) {
                r.failure = unstored(s->NewPlayerMain(playerId, table, seat), notEntered);
                entered = !r.failure;
            } else {
                r.failure = WebFailure{409, pasFormat(rsWebErrorSeatTaken, {table, seat})};
            }
        }
        // Candidates, free seats and entrants are read after any entry, so the page lists the new
        // state.
        r.candidates = q.candidates(game, &search);
        if (!single)
            r.seats = q.freeSeats(game);
        r.entrants = q.entrants(game);
        // The message names the table and seat when the player got one.
        if (entered)
            if (const RemoteEntrant* e = findEntrant(r.entrants, playerId))
                r.message = e->table.isEmpty() ? pasFormat(rsWebEntered, {e->prename, e->name})
                                               : pasFormat(rsWebEnteredAt, {e->prename, e->name, e->table, e->seat});
        return r;
    });
    if (rows.failure && rows.failure->status == 404)
        return textError(rows.failure->status, rows.failure->message);
    WebTemplate t(false);
    t.addHtml(QStringLiteral("TableDataNew"), candidateRows(rows.candidates));
    // The search box is refilled with the escaped search text.
    t.addHtml(QStringLiteral("InputValue"), esc(search));
    if (!single)
        t.addHtml(QStringLiteral("TableDataSeats"), seatRows(rows.seats));
    t.addHtml(QStringLiteral("TableData"), entrantRows(rows.entrants, false));
    const Note note = rows.failure ? Note{rows.failure->message, true} : Note{rows.message, false};
    // A refused entry: the page with the seats still free and the reason.
    return Page(single ? fnNewPlayerSingle : fnNewPlayerMain, t, note, rows.failure ? rows.failure->status : 200);
}

WebAnswer HtmlPages::StaticFile(const QString& path, const QByteArray& contentType)
{
    // Static files are read whole on each request, without the template cache. A missing file
    // answers 404 with its file name only.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return textError(404, pasFormat(rsWebErrorMissingFile, {QFileInfo(path).fileName()}));
    return {200, contentType, f.readAll(), {}};
}
