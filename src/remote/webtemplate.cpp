/*
 * Keeps name/value pairs in the order added and fills a template by one scan from "@" to "@"; each
 * value is appended to the output and never searched again.
 */
#include "webtemplate.h"

void WebTemplate::add(const QString& name, const QString& value)
{
    // Escaping happens once, when the value is added, so fill copies values as stored.
    m_values.append({name, m_escape ? htmlEscape(value) : value});
}

void WebTemplate::addHtml(const QString& name, const QString& html)
{
    m_values.append({name, html});
}

QString WebTemplate::fill(const QString& templateText) const
{
    QString out;
    out.reserve(templateText.size() + 1024);
    qsizetype pos = 0;
    while (pos < templateText.size()) {
        const qsizetype at = templateText.indexOf(QLatin1Char('@'), pos);
        if (at < 0) {
            out.append(QStringView(templateText).mid(pos));
            break;
        }
        out.append(QStringView(templateText).mid(pos, at - pos));
        const QStringView rest = QStringView(templateText).mid(at + 1);
        const QPair<QString, QString>* best = nullptr;
        for (const auto& v : m_values) {
            // The longest name wins, so "@TableDataRow" is not read as "@TableData" followed by
            // "Row"; among equal lengths the first added stays.
            if (!v.first.isEmpty() && rest.startsWith(v.first) && (!best || v.first.size() > best->first.size()))
                best = &v;
        }
        if (best) {
            out.append(best->second);
            pos = at + 1 + best->first.size();
        } else {
            // An unknown tag keeps its "@" and the scan resumes right after it: with Name known,
            // "a@@Name" gives "a@" followed by its value.
            out.append(QLatin1Char('@'));
            pos = at + 1;
        }
    }
    return out;
}

QString WebTemplate::htmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}
