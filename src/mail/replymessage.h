#pragma once
// One reply mail, ready for SMTP: From "name <address>", To the one
// recipient, Reply-To, the subject in RFC 2047 UTF-8, Date, Message-ID and a
// multipart/alternative body of a text/plain and a text/html part, both
// labelled charset=utf-8. The whole message is 7-bit (quoted-printable or
// base64 where needed), every line ends with CR LF and none is longer than
// 998 octets.
//
//   ReplyMessage m;
//   m.senderName = "Turnierleitung"; m.senderAddress = "tl@club.example";
//   m.recipient = "spieler@example.org"; m.subject = "Zusage – 20 €";
//   m.plainText = "Hallo"; m.html = page;
//   QByteArray raw = m.ToMime();
#include <QByteArray>
#include <QDateTime>
#include <QString>

class ReplyMessage {
public:
    QString senderName;
    QString senderAddress;
    QString replyTo;   // empty: no Reply-To header
    QString recipient;
    QString subject;   // line breaks become blanks
    QString plainText; // the text part
    QByteArray html;   // the HTML page, UTF-8
    QDateTime date;    // invalid: now

    // The message as sent (CR LF line ends).
    QByteArray ToMime() const;
};
