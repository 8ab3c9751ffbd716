#pragma once
// A request as the remote control looks at it, and the answer it gives. Kept
// free of the HTTP server's own types so routing can be reasoned about alone.
#include <QByteArray>

struct WebRequest {
    QByteArray method = "GET"; // as received, e.g. "POST"
    QByteArray target;       // path and query exactly as received, e.g. "/json/main"
    QByteArray body;         // raw content
    QByteArray host;         // Host header
    QByteArray origin;       // Origin header ("" when absent)
    QByteArray fetchSite;    // Sec-Fetch-Site header ("" when absent)
};

struct WebAnswer {
    int status = 200;
    QByteArray contentType;  // "" with an empty body: the plain empty answer
    QByteArray body;
    QByteArray allow;        // the Allow header of a 405 ("" for none)
    // A running clock's milliseconds left when its state answer was made, sent
    // as the header kClockLeftHeader; < 0: no such header.
    qint64 clockLeftMs = -1;
};

// The header of a state answer that tells where within its second the clock is.
inline constexpr char kClockLeftHeader[] = "X-Clock-Left-Ms";
