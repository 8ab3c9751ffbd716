#pragma once
// Certificates for the TLS servers the tests run on 127.0.0.1: a test CA
// ("ca.crt"), a CA nobody trusts ("foreign-ca.crt") and a server certificate
// for IP 127.0.0.1 signed by the test CA ("server.crt", key "server.key"),
// all made with openssl in `folder`.
#include <QString>

// False with openssl's complaint in *error when a step fails.
bool MakeTestCertificates(const QString& folder, QString* error);
