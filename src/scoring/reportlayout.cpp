/*
 * Turns the JSON of a layout file into the fields of ReportLayout. Load reads the file and hands
 * its bytes to Parse. Parse clears the layout and then fills title, columns, block and footer. It
 * rejects JSON that is not an object, a column with a non-positive width, and a layout with
 * neither columns nor block lines.
 */
#include "reportlayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
Qt::Alignment alignment(const QString& name)
{
    // Any other name, missing or misspelled, falls back to left.
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

QStringList strings(const QJsonValue& v)
{
    // A value that is not an array yields an empty list; entries that are not strings become empty
    // texts.
    QStringList out;
    for (const QJsonValue& s : v.toArray())
        out << s.toString();
    return out;
}
}

Outcome ReportLayout::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::Failed(file.errorString());
    return Parse(file.readAll());
}

Outcome ReportLayout::Parse(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject())
        return Outcome::Failed(parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                            : QStringLiteral("not a report layout"));
    const QJsonObject o = doc.object();
    *this = ReportLayout();
    // The fields were reset just before, so a reused layout keeps nothing of an earlier file. Only
    // the exact text "landscape" turns the page.
    landscape = o.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape");
    title = strings(o.value(QStringLiteral("title")));
    for (const QJsonValue& c : o.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject col = c.toObject();
        ReportColumn rc;
        rc.field = col.value(QStringLiteral("field")).toString();
        rc.title = col.value(QStringLiteral("title")).toString();
        // A missing or non-numeric width becomes 1; an explicit 0 or a negative width fails the
        // whole parse below.
        rc.width = col.value(QStringLiteral("width")).toDouble(1);
        rc.align = alignment(col.value(QStringLiteral("align")).toString());
        if (rc.width <= 0)
            return Outcome::Failed(QStringLiteral("column \"%1\": width must be positive").arg(rc.field));
        columns.append(rc);
    }
    const QJsonObject block = o.value(QStringLiteral("block")).toObject();
    for (const QJsonValue& w : block.value(QStringLiteral("widths")).toArray())
        blockWidths.append(w.toDouble(1) > 0 ? w.toDouble(1) : 1);
    for (const QJsonValue& a : block.value(QStringLiteral("align")).toArray())
        blockAlign.append(alignment(a.toString()));
    for (const QJsonValue& line : block.value(QStringLiteral("lines")).toArray())
        blockLines.append(strings(line));
    footer = o.value(QStringLiteral("footer")).toString();
    // Columns are checked after the block is read, so a layout made only of block lines passes.
    if (columns.isEmpty() && blockLines.isEmpty())
        return Outcome::Failed(QStringLiteral("the layout has neither columns nor block lines"));
    return {};
}
