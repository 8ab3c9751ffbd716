// GMime (through GLib) must come before Qt: GLib headers use the word "signals".
#include <gmime/gmime.h>

#include "registrationparser.h"

#include "htmlentities.h"
#include "rsregistration.h"

#include <QCryptographicHash>
#include <memory>
#include <mutex>

namespace {

void initGMime()
{
    // g_mime_init runs once per process, however many parsers are made and from whichever threads.
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

struct GObjectUnref {
    // Lets unique_ptr free GMime objects with g_object_unref; a null pointer is skipped.
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

// Only ASCII control codes up to 0x20 and DEL count; other Unicode spaces such as U+00A0 do not.
bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f; }

// Unlike QString::trimmed, this strips control codes and DEL but keeps other Unicode whitespace.
// Example: "\t Ann\x7f" gives "Ann".
QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlankOrControl(s[b]))
        ++b;
    while (e > b && isBlankOrControl(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// A header's text for one line of a list: control characters become blanks.
QString oneLine(const QString& s)
{
    QString line = s;
    // Example: "Re:\r\n\tHello" becomes "Re:   Hello", with one blank for each of the three
    // characters.
    for (QChar& c : line)
        if (isBlankOrControl(c))
            c = u' ';
    return trimmed(line);
}

// The Subject as it stands in the mail, unfolded and decoded, without the
// line end and the blanks after the colon; blanks at its end are kept, so
// that only the exact subject counts.
QString rawSubject(GMimeMessage* message)
{
    // The raw header text is read so that blanks at the end of the subject survive to the exact
    // comparison in Parse.
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(message));
    GMimeHeader* header = headers ? g_mime_header_list_get_header(headers, "Subject") : nullptr;
    const char* raw = header ? g_mime_header_get_raw_value(header) : nullptr;
    if (!raw)
        return {};
    QByteArray value(raw);
    // Only the final line end is removed here. The inner CRLF and LF are folds; removing them
    // joins each continuation line, with its leading blank, to the line before.
    while (value.endsWith('\n') || value.endsWith('\r'))
        value.chop(1);
    value.replace("\r\n", "").replace("\n", "");
    // Blanks are stripped at the start only. Example: " Anmeldung " becomes "Anmeldung ".
    qsizetype start = 0;
    while (start < value.size() && (value[start] == ' ' || value[start] == '\t'))
        ++start;
    value = value.mid(start);
    // Encoded words are decoded to UTF-8, and the GLib buffer is freed once it has been copied
    // into the QString.
    char* decoded = g_mime_utils_header_decode_text(nullptr, value.constData());
    QString subject = QString::fromUtf8(decoded);
    g_free(decoded);
    return subject;
}

QByteArray decodedBytes(GMimePart* part)
{
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return {};
    // Writing through the data wrapper decodes the transfer encoding, for example base64. The byte
    // array belongs to the stream, so it is copied before the GPtr frees the stream.
    GPtr<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, out.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), static_cast<qsizetype>(bytes->len));
}

QString partText(GMimeObject* object)
{
    const char* charset = g_mime_object_get_content_type_parameter(object, "charset");
    // A missing charset parameter becomes an empty name, which DecodeCharset treats as no label.
    return RegistrationParser::DecodeCharset(decodedBytes(GMIME_PART(object)), QByteArray(charset ? charset : ""));
}

// The first text/plain or text/html leaf in depth-first order that gives text;
// attachments give none; an attached message is entered.
QString bestText(GMimeObject* object, int depth)
{
    // depth grows with every level, multipart or attached message alike; past cMaxDepth a branch
    // gives no text, which bounds the recursion.
    if (!object || depth > RegistrationParser::cMaxDepth)
        return {};
    if (GMIME_IS_MESSAGE_PART(object)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
        return inner ? bestText(g_mime_message_get_mime_part(inner), depth + 1) : QString();
    }
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(object);
    // The attachment test comes before the type test, so an attached text file is never taken as
    // the body.
    if (disposition && g_mime_content_disposition_is_attachment(disposition))
        return {};
    GMimeContentType* type = g_mime_object_get_content_type(object);
    const bool plain = type && g_mime_content_type_is_type(type, "text", "plain");
    const bool html = type && g_mime_content_type_is_type(type, "text", "html");
    if (GMIME_IS_PART(object)) {
        if (plain)
            return partText(object);
        if (html)
            return RegistrationParser::HtmlToText(partText(object));
        // A leaf of any other type gives nothing, and the search continues with the next sibling.
        return {};
    }
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < count; ++i) {
            // The first child with non-empty text wins: a plain part that comes first is used, and
            // an empty one falls through to an html sibling.
            QString text = bestText(g_mime_multipart_get_part(multipart, i), depth + 1);
            if (!text.isEmpty())
                return text;
        }
    }
    return {};
}

// Where a tag of these names starts, the line breaks.
int lineBreaksForTag(QStringView name, bool closing)
{
    // Names compare in any case. Example: "<P>" and "</p>" give two breaks each, "</div>" gives
    // one, and "<div>" gives none.
    auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("p"))
        return 2;
    if (!closing && (is("br") || is("li")))
        return 1;
    if (closing && (is("div") || is("tr")))
        return 1;
    return 0;
}

} // namespace

RegistrationParser::RegistrationParser(Keys keys) : m_keys(std::move(keys))
{
    initGMime();
}

QString RegistrationParser::FormatDateTime(const QDateTime& when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd / HH:mm:ss"));
}

QString RegistrationParser::DecodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    // The label is trimmed and lowercased. If g_convert fails, because the label is unknown or the
    // bytes are bad, the label is ignored and the fallbacks below are tried.
    const QByteArray name = charset.trimmed().toLower();
    if (!name.isEmpty()) {
        gsize written = 0;
        GError* error = nullptr;
        gchar* converted = g_convert(bytes.constData(), bytes.size(), "UTF-8", name.constData(), nullptr, &written, &error);
        if (converted) {
            QString text = QString::fromUtf8(converted, static_cast<qsizetype>(written));
            g_free(converted);
            return text;
        }
        g_clear_error(&error);
    }
    // Without a usable label, valid UTF-8 is taken as it is. Otherwise the bytes are read as
    // Windows-1252 with "?" for unmappable bytes, and as Latin-1 if even that conversion fails.
    if (g_utf8_validate(bytes.constData(), bytes.size(), nullptr))
        return QString::fromUtf8(bytes);
    gsize written = 0;
    gchar* converted = g_convert_with_fallback(bytes.constData(), bytes.size(), "UTF-8", "WINDOWS-1252", "?", nullptr,
                                               &written, nullptr);
    if (!converted)
        return QString::fromLatin1(bytes);
    QString text = QString::fromUtf8(converted, static_cast<qsizetype>(written));
    g_free(converted);
    return text;
}

QString RegistrationParser::HtmlToText(const QString& html)
{
    // Tags first (line breaks for the block tags, nothing for the others),
    // then the entities, each in one pass over the text.
    QString text;
    text.reserve(html.size());
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html[i];
        if (c != u'<') {
            text.append(c);
            ++i;
            continue;
        }
        // Everything between "<" and ">" is dropped, attributes included; a "<" with no later ">"
        // is kept along with the rest of the text.
        const qsizetype close = html.indexOf(u'>', i + 1);
        if (close < 0) {
            text.append(QStringView(html).mid(i)); // no tag without its end
            break;
        }
        QStringView tag = QStringView(html).mid(i + 1, close - i - 1);
        const bool closing = tag.startsWith(u'/');
        if (closing)
            tag = tag.mid(1);
        qsizetype len = 0;
        // The tag name is the run of letters and digits. Example: "<p class=x>" gives "p", and
        // "<!-- x -->" gives an empty name and no breaks.
        while (len < tag.size() && tag[len].isLetterOrNumber())
            ++len;
        const int breaks = lineBreaksForTag(tag.left(len), closing);
        for (int b = 0; b < breaks; ++b)
            text.append(u'\n');
        // Example: "<li>One" becomes "\n - One".
        if (!closing && tag.left(len).compare(QLatin1String("li"), Qt::CaseInsensitive) == 0)
            text.append(QLatin1String(" - "));
        i = close + 1;
    }

    QString decoded;
    decoded.reserve(text.size());
    // Besides the names of HTML (where case counts), these few count in any
    // case ("&NBSP;", "&Amp;").
    static const struct { const char* name; char16_t value; } anyCase[] = {
        {"nbsp", u' '}, {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
    for (qsizetype k = 0; k < text.size();) {
        if (text[k] != u'&') {
            decoded.append(text[k]);
            ++k;
            continue;
        }
        const QStringView rest = QStringView(text).mid(k + 1);
        // Match appends the decoded character itself and returns how many characters after "&" it
        // used; 0 means it matched nothing.
        if (const qsizetype length = HtmlEntities::Match(rest, &decoded)) {
            // A no-break space ("&nbsp;") is a plain blank in our text, so
            // that it is trimmed from a name like any other blank.
            if (decoded.back() == QChar(0x00A0))
                decoded.back() = u' ';
            k += 1 + length;
            continue;
        }
        // Only a ";" within the next ten characters ends a reference, and semi > 0 rules out "&;".
        const qsizetype semi = rest.left(10).indexOf(u';');
        if (semi > 0) {
            const QStringView name = rest.left(semi);
            bool done = false;
            for (const auto& e : anyCase) {
                if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) {
                    decoded.append(QChar(e.value));
                    done = true;
                    break;
                }
            }
            if (!done && name.startsWith(u'#')) {
                bool ok = false;
                // Example: "&#233;" and "&#xE9;" both give "é". Zero, surrogates and values above
                // 0x10FFFF stay as written.
                const uint code = (name.size() > 1 && (name[1] == u'x' || name[1] == u'X'))
                                      ? name.mid(2).toUInt(&ok, 16)
                                      : name.mid(1).toUInt(&ok, 10);
                if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                    const char32_t cp = code;
                    decoded.append(QString::fromUcs4(&cp, 1));
                    done = true;
                }
            }
            if (done) {
                k += 1 + semi + 1;
                continue;
            }
        }
        // Scanning goes on right after the "&", so "&foo;" stays unchanged.
        decoded.append(text[k]); // not a reference: kept as written
        ++k;
    }

    // At most one empty line in a row.
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString result;
    result.reserve(decoded.size());
    int newlines = 0;
    // A carriage return does not end a run of newlines. The third newline in a run and later ones
    // are dropped, so "\n\n\n\n" becomes "\n\n".
    for (QChar c : std::as_const(decoded)) {
        if (c == u'\n') {
            if (++newlines > 2)
                continue;
        } else if (c != u'\r') {
            newlines = 0;
        }
        result.append(c);
    }
    return trimmed(result);
}

QString RegistrationParser::ExtractValue(const QString& line, const QString& next, const QString& key, bool oneLine)
{
    // The key must match in case and may stand anywhere in the line. An empty key never matches,
    // so a field without a key stays empty.
    const qsizetype at = line.indexOf(key, 0, Qt::CaseSensitive);
    if (key.isEmpty() || at < 0)
        return {};
    // Example: with key "Name:", the line "Name: Ann " gives "Ann". In two-line mode, the value is
    // the whole next line, trimmed.
    if (oneLine)
        return trimmed(line.mid(at + key.size()));
    return trimmed(next);
}

void RegistrationParser::ExtractFields(const QString& body, Result& result) const
{
    QString text = body;
    // CRLF is replaced first and lone CR second, so all three line-end styles give one entry per
    // line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    struct Field {
        const QString* key;
        QString* value;
    } fields[] = {{&m_keys.forename, &result.preName}, {&m_keys.name, &result.name}, {&m_keys.email, &result.email}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool all = true;
        // On the last line, next is empty, so in two-line mode a key there gives no value.
        const QString next = (!m_keys.oneLine && i + 1 < lines.size()) ? lines[i + 1] : QString();
        for (Field& f : fields) {
            // A field keeps the first value found, and later lines fill only the empty ones. The
            // scan stops once all three fields are filled.
            if (!f.value->isEmpty())
                continue;
            *f.value = ExtractValue(lines[i], next, *f.key, m_keys.oneLine);
            all = all && !f.value->isEmpty();
        }
        if (all)
            break;
    }
}

RegistrationParser::Result RegistrationParser::Parse(const QByteArray& raw, const QDateTime& fetchTime) const
{
    Result result;
    // An oversized mail is not parsed at all: only error is set, and key, sender and date stay
    // empty.
    if (raw.size() > cMaxMailBytes) {
        result.error = rsMailTooLarge;
        return result;
    }
    // The three GPtr objects are destroyed in reverse order at return: message, then parser, then
    // stream.
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.constData(), static_cast<size_t>(raw.size())));
    GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message) {
        result.error = rsMailUnreadable;
        return result;
    }
    // The raw subject must equal the key subject exactly, case and trailing blanks included. A
    // mail that is no registration still gets its sender, subject, key and date.
    result.isRegistration = rawSubject(message.get()) == m_keys.subject;
    if (InternetAddressList* from = g_mime_message_get_from(message.get())) {
        char* text = internet_address_list_to_string(from, nullptr, FALSE);
        result.sender = oneLine(QString::fromUtf8(text));
        g_free(text);
    }
    // This decoded subject is for display, unlike the raw one compared above.
    result.subject = oneLine(QString::fromUtf8(g_mime_message_get_subject(message.get())));

    // Without a Message-ID, the SHA-256 of the whole raw mail is used instead, so the same bytes
    // fetched again give the same key for IsStored.
    const char* id = g_mime_message_get_message_id(message.get());
    if (id && *id)
        result.key = QString::fromUtf8(id);
    else
        result.key = QStringLiteral("sha256:")
                     + QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toHex());

    GDateTime* date = g_mime_message_get_date(message.get());
    // A mail without a Date header is dated by fetchTime; both are shown in local time.
    result.dateTime = FormatDateTime(date ? QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date)) : fetchTime);

    if (!result.isRegistration)
        return result;
    const QString body = bestText(g_mime_message_get_mime_part(message.get()), 0);
    // A registration without readable text gets rsNoTextFound in preName instead of a name.
    if (body.isEmpty())
        result.preName = rsNoTextFound;
    else
        ExtractFields(body, result);
    return result;
}
