/*
 * Builds the ReplyTemplate of one game and kind. Load reads the stored row through
 * MailTemplateStore. FromRtf converts the RTF body into an HTML page at 96 pixels per inch with
 * the subject as its title. PlainText derives the text part from that page through QTextDocument.
 */
#include "replytemplate.h"

#include "mailtemplatestore.h"
#include "rtf2htmlconverter.h"

#include "core/db.h"

#include <QSqlRecord>
#include <QStringList>
#include <QTextDocument>

ReplyTemplate ReplyTemplate::Load(Db& db, qint64 game, TMailLayout layout)
{
    const std::optional<MailTemplate> row = MailTemplateStore(db).Load(static_cast<int>(game), layout);
    // With no row, the subject and RTF are empty and stored stays false.
    if (!row)
        return FromRtf(QString(), QByteArray());
    ReplyTemplate t = FromRtf(row->Subject, row->BodyNull ? QByteArray() : row->Body);
    // A row with a null body still gives its subject, but stored is false.
    t.stored = !row->BodyNull;
    return t;
}

ReplyTemplate ReplyTemplate::FromRtf(const QString& subject, const QByteArray& rtf)
{
    ReplyTemplate t;
    t.subject = subject;
    const std::string_view source(rtf.constData(), static_cast<size_t>(rtf.size()));
    TRtf2HtmlConverter converter(source, 96);
    // toStdString yields UTF-8, which the page bytes then carry.
    const std::string page = converter.ConvertToHtml(subject.toStdString());
    t.html = QByteArray(page.data(), static_cast<qsizetype>(page.size()));
    t.plainText = PlainText(t.html);
    return t;
}

QString ReplyTemplate::PlainText(const QByteArray& html)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    // The page's own line breaks between tags read as blanks at line ends.
    // A picture has no text: its placeholder character is dropped.
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    // Blanks at line ends go first, then empty trailing lines: "Hallo \n\n" becomes "Hallo".
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}
