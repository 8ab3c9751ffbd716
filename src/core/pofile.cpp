/*
 * Turns the text of a .po file into a list of entries. fromText walks the text line by line,
 * keeping one entry under construction, flags for whether a msgid and a msgstr have been seen and
 * whether the entry is fuzzy, and which field continuation lines extend. A blank line, an obsolete
 * line, a comment after a msgstr, or a new msgctxt or msgid ends the entry. unquote decodes each
 * quoted piece, and fromFile reads the file as UTF-8 before handing it to fromText.
 */
#include "pofile.h"

#include <QFile>
#include <QStringList>

QString PoFile::unquote(QStringView quoted)
{
    QStringView s = quoted.trimmed();
    // Only a string quoted at both ends loses its quotes; anything else is decoded as it stands.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    // Work on the UTF-8 bytes: numeric escapes name bytes of the encoded text.
    const QByteArray in = s.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    auto isOct = [](char c) { return c >= '0' && c <= '7'; };
    auto hexValue = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // A backslash as the last byte has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 >= in.size()) {
            out += c;
            continue;
        }
        const char e = in.at(++i);
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '"': case '\\': case '\'': case '?': out += e; break;
        case 'x': {
            int v = 0, n = 0;
            // At most two hex digits are taken, so \x41B gives the byte 0x41 followed by a literal
            // B.
            while (n < 2 && i + 1 < in.size() && hexValue(in.at(i + 1)) >= 0) {
                v = v * 16 + hexValue(in.at(++i));
                ++n;
            }
            // \x with no hex digit after it is kept literally.
            if (n == 0)
                out += "\\x";
            else
                out += char(v);
            break;
        }
        default:
            if (isOct(e)) {
                // Up to three octal digits are read: \123 gives 1*64 + 2*8 + 3 = 83, while \777
                // would give 511, so the value is cut to its low byte.
                int v = e - '0', n = 1;
                while (n < 3 && i + 1 < in.size() && isOct(in.at(i + 1))) {
                    v = v * 8 + (in.at(++i) - '0');
                    ++n;
                }
                out += char(v & 0xFF);
            } else {
                // An unknown escape keeps its backslash, so \q stays \q.
                out += '\\';
                out += e;
            }
            break;
        }
    }
    return QString::fromUtf8(out);
}

PoFile PoFile::fromText(const QString& text)
{
    PoFile file;
    enum Field { None, Ctxt, Id, IdPlural, Str, StrOther };
    Entry cur;
    bool fuzzy = false, hasId = false, hasStr = false;
    Field field = None;

    // Entries are kept only here. The header entry (empty msgid), untranslated entries (empty
    // msgstr) and fuzzy entries are dropped, and all state is reset for the next entry.
    auto finish = [&]() {
        if (hasId && hasStr && !fuzzy && !cur.msgid.isEmpty() && !cur.msgstr.isEmpty())
            file.m_entries.append(cur);
        cur = Entry{};
        fuzzy = hasId = hasStr = false;
        field = None;
    };
    // Continuation lines extend only the context, the msgid or the first msgstr; after
    // msgid_plural or a further plural form they are dropped.
    auto append = [&](const QString& value) {
        switch (field) {
        case Ctxt: cur.context += value; break;
        case Id: cur.msgid += value; break;
        case Str: cur.msgstr += value; break;
        default: break;
        }
    };

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty()) {
            finish();
            continue;
        }
        if (t.startsWith(QLatin1String("#~"))) {
            // Obsolete entry: ends the current one and is itself ignored.
            finish();
            continue;
        }
        if (t.startsWith(QLatin1Char('#'))) {
            // A comment after a msgstr starts the next entry, so a fuzzy flag below it belongs to
            // that next entry and not to the finished one.
            if (hasStr)
                finish();
            if (t.startsWith(QLatin1String("#,")))
                for (const QString& flag : t.mid(2).split(QLatin1Char(',')))
                    if (flag.trimmed() == QLatin1String("fuzzy"))
                        fuzzy = true;
            continue;
        }
        if (t.startsWith(QLatin1Char('"'))) {
            append(unquote(t));
            continue;
        }
        const int sp = t.indexOf(QLatin1Char(' '));
        const QString keyword = sp < 0 ? t : t.left(sp);
        const QString rest = sp < 0 ? QString() : t.mid(sp + 1);
        if (keyword == QLatin1String("msgctxt")) {
            // A msgctxt opens a new entry even after a bare msgid, since the context comes first
            // in an entry.
            if (hasStr || hasId)
                finish();
            field = Ctxt;
            cur.context = unquote(rest);
        } else if (keyword == QLatin1String("msgid")) {
            // A msgid after a msgctxt or after comments stays in the same entry; only a preceding
            // msgstr closes it.
            if (hasStr)
                finish();
            field = Id;
            hasId = true;
            cur.msgid = unquote(rest);
        } else if (keyword == QLatin1String("msgid_plural")) {
            field = IdPlural;
        } else if (keyword == QLatin1String("msgstr") || keyword == QLatin1String("msgstr[0]")) {
            field = Str;
            hasStr = true;
            cur.msgstr = unquote(rest);
        } else if (keyword.startsWith(QLatin1String("msgstr["))) {
            field = StrOther;
        } else {
            field = None;
        }
    }
    // The last entry needs no blank line after it.
    finish();
    return file;
}

PoFile PoFile::fromFile(const QString& fileName, bool* ok)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QString text = QString::fromUtf8(f.readAll());
    // A leading byte-order mark would otherwise become part of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return fromText(text);
}
