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
};
