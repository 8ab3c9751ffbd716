/*
 * Turns rows of QVariant into CSV bytes field by field, joins them into one buffer and writes that
 * whole buffer through WriteFileWhole after making sure the folder exists.
 */
#include "csvwriter.h"

#include "core/pasformat.h"
#include "core/wholefile.h"
#include "rsscoring.h"

#include <QDir>
#include <QFileInfo>

QByteArray CsvWriter::Field(const QVariant& value)
{
    // A null or invalid QVariant, such as a NULL column, becomes an empty field.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers bypass the text rules, so -5 is written as -5 without a leading apostrophe.
        return QByteArray::number(value.toLongLong());
    default:
        break;
    }
    QString text = value.toString();
    // CR LF is replaced before the lone CR, so "a\r\nb" yields a single LF, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The apostrophe goes in before the quoting test: "-a,b" becomes "'-a,b" and is then quoted
    // because of the comma.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    const auto outer = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || (!text.isEmpty() && (outer(text.front()) || outer(text.back())));
    if (!quote)
        return text.toUtf8();
    // Inner quotes are doubled: He said "hi" is written as "He said ""hi""".
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + text.toUtf8() + '"';
}

QByteArray CsvWriter::Format(const QList<QVariantList>& rows)
{
    QByteArray out;
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += ',';
            out += Field(row[i]);
        }
        out += '\n';
    }
    return out;
}

Outcome CsvWriter::Write(const QString& fileName, const QList<QVariantList>& rows)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return Outcome::Failed(pasFormat(rsMsgFolderNotCreatable, {QDir::toNativeSeparators(folder)}));
    return WriteFileWhole(fileName, Format(rows));
}
