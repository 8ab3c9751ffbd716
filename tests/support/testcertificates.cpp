/*
 * Creates test TLS files by running the openssl command-line tool in `folder`. It first makes two
 * self-signed EC CAs, then a server key with a signing request, then the server certificate,
 * signed by the test CA with an extension file. Each step needs the files of the one before it, so
 * the steps run in order and stop at the first failure, leaving any files already written.
 */
#include "testcertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {
// Runs openssl in `folder` and waits up to 30 seconds. A timeout, a crash or a nonzero exit code
// each count as failure, and openssl's standard error goes into *error when error is not null.
bool openssl(const QString& folder, const QStringList& args, QString* error)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}
}

bool MakeTestCertificates(const QString& folder, QString* error)
{
    // Options shared by every key: a new P-256 EC key, written unencrypted (-nodes), valid for two
    // days.
    const QStringList ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2"};
    if (!openssl(folder, QStringList{"req", "-x509"} + ec + QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-subj", "/CN=Test CA"}, error)
        || !openssl(folder, QStringList{"req", "-x509"} + ec
                                + QStringList{"-keyout", "foreign-ca.key", "-out", "foreign-ca.crt", "-subj", "/CN=Foreign CA"},
                    error)
        || !openssl(folder, QStringList{"req"} + ec + QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
                    error))
        return false;
    QFile ext(QDir(folder).filePath(QStringLiteral("san.ext")));
    if (!ext.open(QIODevice::WriteOnly) || ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n") < 0) {
        if (error)
            *error = QStringLiteral("cannot write ") + ext.fileName();
        return false;
    }
    ext.close();
    // -CAcreateserial lets the signing run in a fresh folder that holds no serial file yet.
    return openssl(folder, {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                            "server.crt", "-days", "2", "-extfile", "san.ext"},
                   error);
}
