/*
 * Converts between comma-joined id texts and integer lists. without and with go through parse and
 * join, so they also drop spaces and non-numeric parts of the input.
 */
#include "setup/participants/idfilter.h"

#include <QStringList>

namespace IdFilter {
QList<int> parse(const QString& text)
{
    QList<int> ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

QList<int> parse(const QStringList& texts)
{
    // Joining first means an item that holds commas yields several ids.
    return parse(texts.join(QLatin1Char(',')));
}

QString join(const QList<int>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QString without(const QString& text, int id)
{
    QList<int> ids = parse(text);
    ids.removeOne(id);
    return join(ids);
}

QString with(const QString& text, int id)
{
    QList<int> ids = parse(text);
    ids << id;
    return join(ids);
}
}
