#pragma once
// The phone's pages of the web remote: the static files, the start and game
// choice pages and the ".cmd" form routes, found in a table. A form route is
// taken by POST only (anything else: 405). A command that was not stored
// shows the page again with the reason and the status 409 or 503; a stored
// knock-out, entry or undo shows what happened.
#include "webmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>

class TPokerServer;
class WebTemplate;

// A line shown on a page: what happened, or why nothing did.
struct PageNote {
    QString text;
    bool error = false;
};

class HtmlPages {
public:
    explicit HtmlPages(TPokerServer& server);

    WebAnswer Handle(const WebRequest& request);
    // The static files and "/" never wait for the GUI thread.
    bool WaitsForGui(const WebRequest& request) const;

private:
    struct Route {
        QString path;
        std::function<WebAnswer(const WebRequest&, const QString& cmd)> run;
    };
    using Note = PageNote;

    WebAnswer Clock(const WebRequest& request, const QString& cmd, bool single);
    WebAnswer SeatOpen(const QString& cmd, bool single);
    WebAnswer NewPlayer(const WebRequest& request, const QString& cmd, bool single);
    WebAnswer Query(const QString& cmd);

    WebAnswer Page(const QString& file, WebTemplate& values, const Note& note = {}, int status = 200);
    WebAnswer IndexPage();
    WebAnswer QueryPage();
    WebAnswer ClockPage(bool single, const Note& note = {}, int status = 200);
    enum class SeatAction { List, KnockOut, Undo };
    WebAnswer SeatOpenPage(bool single, SeatAction action, int playerId);
    WebAnswer NewPlayerPage(bool single, int playerId, const QString& seats);
    WebAnswer StaticFile(const QString& path, const QByteArray& contentType);

    TPokerServer& m_server;
    QList<Route> m_routes;

    struct TemplateFile {
        QString text;
        QDateTime modified;
        qint64 size = -1;
    };
    QMutex m_templateLock;
    QHash<QString, TemplateFile> m_templates;
    // The last search text of the new-player pages (worker thread only).
    QString cmdSearch;
};
