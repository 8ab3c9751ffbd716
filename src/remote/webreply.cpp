/*
 * Builds the shared JSON and text answers and the request checks of the routes; toId and unstored
 * turn bad input and storage results into WebFailure values with their status.
 */
#include "webreply.h"

#include "core/pasformat.h"
#include "rsremote.h"
#include "rsremotecommands.h"

#include <QJsonDocument>
#include <QUrl>

namespace WebReply {

WebAnswer json(const QJsonObject& object, int status)
{
    return {status, kJson, QJsonDocument(object).toJson(QJsonDocument::Compact), {}};
}

WebAnswer jsonError(int status, const QString& message)
{
    return json(QJsonObject{{QStringLiteral("error"), message}}, status);
}

WebAnswer textError(int status, const QString& message)
{
    return {status, kText, message.toUtf8(), {}};
}

WebAnswer methodNotAllowed()
{
    WebAnswer a = jsonError(405, rsWebErrorMethod);
    a.allow = QByteArrayLiteral("POST");
    return a;
}

bool foreignSite(const WebRequest& r)
{
    // A Sec-Fetch-Site other than same-origin or none decides at once, without looking at Origin.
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

int toId(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed().isEmpty())
        throw WebFailure{400, pasFormat(rsWebErrorNotNumber, {text})};
    return value;
}

std::optional<WebFailure> unstored(ClientResult result, const QString& refusedMessage)
{
    switch (result) {
    case ClientResult::Stored:
        return std::nullopt;
    case ClientResult::Refused:
        return WebFailure{409, refusedMessage};
    case ClientResult::Failed:
        break;
    }
    // Failed ends here as 503, as does any value the switch does not return for.
    return WebFailure{503, rsWebErrorNotStored};
}

}
