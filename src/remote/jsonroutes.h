#pragma once
// The JSON interface of the web remote ("/json/main..."), found in a table of
// routes. Commands are taken by POST only (anything else: 405) and answer 200
// only when the clock stored the change; the state routes read the clocks'
// copy without a hand-over. "/json/single" gives the single table's state in
// the members of the main event's, for the single table's page to follow its
// clock. While a clock runs, its state answer carries the milliseconds left of
// the level at the moment the answer was made (header X-Clock-Left-Ms), taken
// from the same copy as the time in the body.
#include "clock/clientresult.h"
#include "webmessage.h"
#include "webreply.h"

#include "clock/blindlevel.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QList>
#include <functional>
#include <optional>

inline const QString acJsonSingle = QStringLiteral("/single");

class RemoteQueries;
class TPokerServer;

class JsonRoutes {
public:
    explicit JsonRoutes(TPokerServer& server);

    // target is a "/json..." path of more than five characters.
    WebAnswer Handle(const WebRequest& request);
    // Everything but the state route may wait for the GUI thread.
    bool WaitsForGui(const WebRequest& request) const;

private:
    struct Route {
        QByteArray path;
        bool command; // changes something: POST only
        std::function<WebAnswer(const WebRequest&)> run;
    };
    const Route* find(const QByteArray& target) const;

    // Reads rows of the main event on the GUI thread.
    WebReply::Rows ReadMain(const std::function<void(RemoteQueries&, int game, WebReply::Rows&)>& read);
    WebAnswer StateAnswer();
    WebAnswer SingleStateAnswer();
    WebAnswer Command(const WebRequest& request, ClientResult (TPokerServer::*action)(), const QString& refused);
    WebAnswer Seating(const WebRequest& request, bool show);
    WebAnswer PlayerMinusList();
    WebAnswer KnockOut(const WebRequest& request);
    WebAnswer UndoKnockOut(const WebRequest& request);
    WebAnswer Candidates();
    WebAnswer FreeSeats();
    WebAnswer NewPlayer(const WebRequest& request);

    TPokerServer& m_server;
    QList<Route> m_routes;
    QByteArray m_statePath;
    // The last state answer and what it was made from (the copy's version and
    // the whole seconds it shows): phones ask for the state far more often than
    // it changes, most often within one second.
    QMutex m_stateCacheLock;
    bool m_stateCached = false;
    quint64 m_stateVersion = 0;
    qint64 m_stateShown = 0;
    QByteArray m_stateBody;
    QByteArray m_singleStatePath;
};
