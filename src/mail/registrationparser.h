#pragma once
// Turns one raw mail (the bytes the server sent) into a registration: whether
// its subject is the registration subject, the key that makes it unique, the
// time it was sent and the three fields from its body. No widgets, no
// network, no database: the fetcher's worker thread calls it.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class RegistrationParser {
public:
    // What the body is searched for (the account's filter columns).
    struct Keys {
        QString subject;
        QString forename;
        QString name;
        QString email;
        bool oneLine = true; // false: the value is the whole next line
    };

    struct Result {
        bool isRegistration = false; // subject exactly the registration subject
        QString key;                 // Message-ID, or "sha256:" + hex of the raw mail
        QString dateTime;            // "yyyy-MM-dd / hh:mm:ss", local time
        QString preName;             // rsNoTextFound when the mail has no text
        QString name;
        QString email;
        QString error;               // non-empty: the mail could not be read
        // Who sent it and what it is about, decoded, to name the mail to the
        // director ("Jürgen Müller <j@example.org>"); empty when the mail has
        // no such header or cannot be read.
        QString sender;
        QString subject;
    };

    // Mails larger than this are neither downloaded nor parsed.
    static constexpr qint64 cMaxMailBytes = 10 * 1024 * 1024;
    // The body walk goes no deeper than this many nested parts.
    static constexpr int cMaxDepth = 32;

    explicit RegistrationParser(Keys keys);

    // `fetchTime` stands in for a missing or unreadable Date header. The
    // header alone (without a body) gives at least sender and subject.
    Result Parse(const QByteArray& raw, const QDateTime& fetchTime) const;

    // The building blocks, public for their tests.
    static QString HtmlToText(const QString& html);
    static QString ExtractValue(const QString& line, const QString& next, const QString& key, bool oneLine);
    // Bytes in `charset` to text: a charset that is unknown, missing or does
    // not fit the bytes gives valid UTF-8 as it is, anything else as windows-1252.
    static QString DecodeCharset(const QByteArray& bytes, const QByteArray& charset);
    static QString FormatDateTime(const QDateTime& when);
    // Fills preName, name and email of `result` from the body text.
    void ExtractFields(const QString& body, Result& result) const;

private:
    Keys m_keys;
};
