/*
 * Builds the wire form of one ReplyMessage with GMime. ToMime sets the address, subject, date and
 * Message-ID headers, then puts the plain text and the HTML page as two utf-8 parts into a
 * multipart/alternative body. It asks GMime for 7-bit transfer encodings and writes the result
 * with CR LF line ends into a byte array. The helpers in the anonymous namespace do four jobs:
 * initialise GMime once, flatten header values to one line, wrap bytes in a text part without
 * recoding them, and pick the domain for the Message-ID.
 */
#include "replymessage.h"

#include <gmime/gmime.h>

namespace {

struct GMimeSetup {
    GMimeSetup() { g_mime_init(); }
};

// Called first in ToMime, so every GMime call comes after g_mime_init; C++ constructs the
// function-local static once, even when several threads reach it together.
void ensureGMime()
{
    static GMimeSetup setup;
}

// A header value on one line: CR and LF would end the header.
QByteArray oneLine(const QString& text)
{
    // The CR LF pair is replaced first, so "a\r\nb" becomes "a b" with one blank rather than "a
    // b" with two.
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.toUtf8();
}

// A text part whose content is `utf8` as it stands, labelled utf-8 (setting
// the text through the text-part call would recode it to the smallest charset).
GMimeTextPart* textPart(const char* subtype, const QByteArray& utf8)
{
    GMimeTextPart* part = g_mime_text_part_new_with_subtype(subtype);
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(utf8.constData(), static_cast<size_t>(utf8.size()));
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_part_set_content(GMIME_PART(part), content);
    // The part keeps its own reference to the wrapper and the wrapper to the stream, so dropping
    // these two references leaves both alive as long as the part.
    g_object_unref(content);
    g_object_unref(stream);
    g_mime_text_part_set_charset(part, "utf-8");
    return part;
}

QByteArray domainOf(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QByteArray domain = at >= 0 ? address.mid(at + 1).toUtf8() : QByteArray();
    return domain.isEmpty() ? QByteArrayLiteral("localhost") : domain;
}

} // namespace

QByteArray ReplyMessage::ToMime() const
{
    ensureGMime();
    GMimeMessage* message = g_mime_message_new(TRUE);

    // Every value passes through oneLine, so a line break typed into a name or address cannot
    // start a further header.
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, oneLine(senderName).constData(),
                               oneLine(senderAddress).constData());
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, nullptr, oneLine(recipient).constData());
    // Trimmed both for the test and for the value: a Reply-To of blanks only adds no header.
    if (!replyTo.trimmed().isEmpty())
        g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_REPLY_TO, nullptr, oneLine(replyTo.trimmed()).constData());
    g_mime_message_set_subject(message, oneLine(subject).constData(), "utf-8");

    // The GLib time zone is built from the QDateTime's own UTC offset, so a time at +02:00 is
    // written with "+0200" rather than turned into UTC.
    const QDateTime when = date.isValid() ? date : QDateTime::currentDateTime();
    GTimeZone* zone = g_time_zone_new_offset(when.offsetFromUtc());
    GDateTime* gdate = g_date_time_new_from_unix_utc(when.toSecsSinceEpoch());
    GDateTime* local = g_date_time_to_timezone(gdate, zone);
    g_mime_message_set_date(message, local);
    g_date_time_unref(local);
    g_date_time_unref(gdate);
    g_time_zone_unref(zone);

    char* id = g_mime_utils_generate_message_id(domainOf(senderAddress).constData());
    g_mime_message_set_message_id(message, id);
    g_free(id);
    g_mime_object_set_header(GMIME_OBJECT(message), "X-Mailer", "Brelvantix " BX_VERSION, nullptr);

    GMimeMultipart* body = g_mime_multipart_new_with_subtype("alternative");
    GMimeTextPart* plain = textPart("plain", plainText.toUtf8());
    // html already holds UTF-8 bytes and goes in unchanged; only plainText needs converting.
    GMimeTextPart* page = textPart("html", html);
    // Plain first, HTML last: in multipart/alternative the last part is the preferred one, so a
    // client that can show HTML shows the page.
    g_mime_multipart_add(body, GMIME_OBJECT(plain));
    g_mime_multipart_add(body, GMIME_OBJECT(page));
    g_object_unref(plain);
    g_object_unref(page);
    g_mime_message_set_mime_part(message, GMIME_OBJECT(body));
    g_object_unref(body);

    // 7-bit transfer encodings keep every line short and every byte ASCII.
    g_mime_object_encode(GMIME_OBJECT(message), GMIME_ENCODING_CONSTRAINT_7BIT);

    // Cloning from nullptr copies the default options; only the newline format changes, to CR LF.
    GMimeFormatOptions* options = g_mime_format_options_clone(nullptr);
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    GMimeStream* out = g_mime_stream_mem_new();
    g_mime_object_write_to_stream(GMIME_OBJECT(message), options, out);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
    // The bytes are copied out before the stream that owns them is released.
    QByteArray raw(reinterpret_cast<const char*>(bytes->data), static_cast<qsizetype>(bytes->len));
    g_object_unref(out);
    g_mime_format_options_free(options);
    g_object_unref(message);
    return raw;
}
