#pragma once
// The stored reply of one game and template kind as it goes out: the subject
// and the body as an HTML page (from the RTF in MailTexte, 96 pixels per
// inch, the subject as its title) and as plain text. A kind that was never
// saved gives an empty subject and the page of an empty document.
#include "core/dmbrelvantix.h"

#include <QByteArray>
#include <QString>

class Db;

class ReplyTemplate {
public:
    QString subject;
    QByteArray html; // UTF-8, CR LF lines
    QString plainText;
    bool stored = false; // a body was saved for the game and kind

    // Reads the row of `game` and `layout`. Throws DbError.
    static ReplyTemplate Load(Db& db, qint64 game, TMailLayout layout);
    // The reply for `subject` and an RTF body (empty: an empty document).
    static ReplyTemplate FromRtf(const QString& subject, const QByteArray& rtf);
    // The text of an HTML page as a reader sees it: one line per paragraph or
    // line break, table cells one per line.
    static QString PlainText(const QByteArray& html);
};
