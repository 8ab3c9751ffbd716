#pragma once
// What the JSON routes and the HTML pages share: the failure a route throws,
// the answer builders, the number reader and the rows a hand-over brings back.
#include "clock/clientresult.h"
#include "guihandover.h"
#include "remotequeries.h"
#include "webmessage.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// A request that cannot be carried out: answered with its status and message.
struct WebFailure {
    int status;
    QString message;
};

namespace WebReply {

inline const QByteArray kJson = QByteArrayLiteral("application/json");
inline const QByteArray kHtml = QByteArrayLiteral("text/html;charset=utf-8");
inline const QByteArray kText = QByteArrayLiteral("text/plain;charset=utf-8");

WebAnswer json(const QJsonObject& object, int status = 200);
WebAnswer jsonError(int status, const QString& message);
WebAnswer textError(int status, const QString& message);
// 405 for a command sent with another method than POST.
WebAnswer methodNotAllowed();

// Whether a request comes from a page of another site: its Origin names
// another host or port than the one it was sent to, or the browser marks it
// as not coming from this site. Requests without these headers (programs,
// typed addresses) are served.
bool foreignSite(const WebRequest& r);

// A decimal integer, or a WebFailure (400).
int toId(const QString& text);

// The failure for a command that was not stored: refused (409, with the
// given message) or failed (503); nothing for a stored one.
std::optional<WebFailure> unstored(ClientResult result, const QString& refusedMessage);

// What a hand-over that reads rows gives back. It is filled on the GUI thread
// in storage of its own, so an abandoned request leaves nothing dangling.
struct Rows {
    std::optional<WebFailure> failure;
    QString message; // what happened, for the page
    QList<RemoteEntrant> entrants;
    QList<RemoteCandidate> candidates;
    QList<RemoteSeat> seats;
};

}
