/*
 * Checks a configured update server for a newer release, downloads its archive in the background
 * and hands the unpacked result to an external installer. CheckForUpdate fetches the server's
 * version ini synchronously, keeps its size and SHA256 entries, and lets UpdateState set the
 * download and update flags. DownloadNewVersion streams the archive into a .part file through a
 * TArchiveCheck; onArchiveFinished verifies it and unpacks it on a worker thread, and onUnpacked
 * swaps the result into the zip folder and records the version. Every failure and every cancel
 * goes through failDownload, which resets the flags and removes partial files. UpdateToNewVersion
 * starts the installer and waits for its signal file before asking the program to close.
 */
#include "updater.h"

#include "archivecheck.h"
#include "rsupdater.h"
#include "updatestate.h"
#include "updateunpacker.h"
#include "versionquad.h"

#include "core/constants.h"
#include "core/inifile.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "core/programlauncher.h"
#include "core/wholefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressDialog>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

namespace {
// A silent server never holds up start-up or a download for longer.
constexpr int kTransferTimeoutMs = 5000;
// Size of each read from the archive reply; the reply's read buffer is set to four of these.
constexpr qint64 kArchiveBlock = 256 * 1024;

const QString kEntrySize = QStringLiteral("Size");
const QString kEntrySha256 = QStringLiteral("SHA256");
const QString kPartSuffix = QStringLiteral(".part");
// Unpack target; it becomes the zip folder only after a complete unpack. The previous zip folder
// waits under kZipOld during the swap.
const QString kZipNew = QStringLiteral("zip.new");
const QString kZipOld = QStringLiteral("zip.old");

// cleanPath drops a trailing separator, so "a/zip/" becomes "a/zip", the form a folder rename
// takes.
QString noSlash(const QString& folder)
{
    return QDir::cleanPath(folder);
}

QNetworkRequest request(const QUrl& url)
{
    QNetworkRequest req(url);
    // A transfer idle this long is aborted with OperationCanceledError, which replyError reports
    // as "timeout".
    req.setTransferTimeout(kTransferTimeoutMs);
    return req;
}

QString replyError(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP status other than 200 wins over the network error; 0 means no HTTP status arrived.
    // Example: a 404 gives rsUpdHttpStatus with 404.
    if (status != 0 && status != 200)
        return pasFormat(rsUpdHttpStatus, {status});
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return pasFormat(rsUpdNetworkError, {QStringLiteral("timeout")});
    return pasFormat(rsUpdNetworkError, {reply->errorString()});
}
}

TUpdater::TUpdater(QObject* parent) : UpdateSource(parent), fNet(new QNetworkAccessManager(this))
{
    fAppVersion = VersionQuad::fromBuild(programVersion()).toString();
    fRepoVersion = C_NoVersion;
    fWhatsNewFile = pnUpdate + fnWhatsnew;
    fRepoZipfileName = QFileInfo(fnIniFile).completeBaseName() + QStringLiteral(".zip");
    OpenFolder = [](const QString& folder) { ProgramLauncher::OpenUrl(QUrl::fromLocalFile(folder)); };

    IniFile ini(pnApp + fnIniFile);
    if (!ini.ValueExists(cAppIniSection, cAppIniEntryUpdateURL))
        ini.WriteString(cAppIniSection, cAppIniEntryUpdateURL, DefaultUpdateURL);
    QString url = ini.ReadString(cAppIniSection, cAppIniEntryUpdateURL, DefaultUpdateURL).trimmed();
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    fBaseURL = QUrl(url, QUrl::StrictMode);
    const QString host = fBaseURL.host().toLower();
    // A host under the reserved "invalid" name leaves the updater unconfigured without an error
    // message.
    const bool invalidHost = host == QLatin1String("invalid") || host.endsWith(QLatin1String(".invalid"));
    fConfigured = fBaseURL.isValid() && !host.isEmpty() && !invalidHost && urlAllowed(fBaseURL);
    // An error is set only for a well-formed URL that urlAllowed refuses, such as an ftp URL or
    // http to another machine.
    if (fBaseURL.isValid() && !host.isEmpty() && !invalidHost && !fConfigured)
        fLastError = pasFormat(rsUpdURLRefused, {fBaseURL.toString()});

    // The running version is recorded on each start; failing to save it only logs a warning.
    ini.WriteString(cAppIniSection, cAppIniEntryVersionProgram, fAppVersion);
    if (!ini.UpdateFile())
        qWarning("updater: cannot record the program version in %s: %s", qPrintable(ini.fileName()),
                 qPrintable(ini.errorString()));
}

// Disconnecting before abort keeps the reply's finished signal away from this object during
// destruction. The unpack thread's lambda uses this, so it is waited for before the object goes.
TUpdater::~TUpdater()
{
    if (fArchiveReply) {
        disconnect(fArchiveReply, nullptr, this, nullptr);
        fArchiveReply->abort();
    }
    if (fUnpackThread) {
        fUnpackThread->wait();
        delete fUnpackThread;
    }
    fPartFile.close();
    if (fDownloading)
        removePartFiles();
}

bool TUpdater::OpenSSLInstalled()
{
    return QSslSocket::supportsSsl();
}

QString TUpdater::InstallerPath()
{
    return pnApp + QStringLiteral("updater");
}

bool TUpdater::urlAllowed(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QHostAddress address(url.host());
    return address == QHostAddress(QHostAddress::LocalHost) || address == QHostAddress(QHostAddress::LocalHostIPv6);
}

// Blocks in a local event loop that ignores user input until the reply finishes. The body is
// collected as it arrives, and the transfer is aborted once it exceeds maxBytes.
TUpdater::Fetched TUpdater::fetchSmall(const QUrl& url, qint64 maxBytes)
{
    Fetched result;
    QNetworkReply* reply = fNet->get(request(url));
    QEventLoop loop;
    bool tooLarge = false;
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        result.body += reply->readAll();
        if (result.body.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply already finished would never emit finished again, so the loop is skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply->isOpen())
        result.body += reply->readAll();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The size limit is reported in preference to the error that its own abort causes.
    if (tooLarge)
        result.error = pasFormat(rsUpdTooLarge, {QString::number(maxBytes)});
    else if (reply->error() != QNetworkReply::NoError || result.status != 200)
        result.error = replyError(reply);
    reply->deleteLater();
    return result;
}

// The flags are cleared first, so every early return leaves nothing to download or install. The
// unconfigured and already-downloading returns keep fLastError, so a refusal from the constructor
// stays visible.
bool TUpdater::CheckForUpdate()
{
    fDownloadNecessary = false;
    fUpdatePossible = false;
    if (!fConfigured)
        return false;
    if (fDownloading)
        return false;
    fLastError.clear();
    if (!QDir().mkpath(pnUpdate)) {
        fLastError = pasFormat(rsUpdCannotWrite, {pnUpdate});
        return false;
    }
    const QString versionFile = pnUpdate + fnRepoVersionIni;
    // The old copy goes first so that a failed fetch leaves no stale version file behind.
    QFile::remove(versionFile);
    const Fetched got = fetchSmall(fBaseURL.resolved(QUrl(fnRepoVersionIni)), 64 * 1024);
    if (!got.ok()) {
        fLastError = got.error;
        return false;
    }
    if (const Outcome written = WriteFileWhole(versionFile, got.body); !written.ok()) {
        fLastError = pasFormat(rsUpdCannotWrite, {versionFile}) + QLatin1Char('\n') + written.error();
        return false;
    }

    const IniFile repo(versionFile);
    fRepoVersion = VersionQuad::parse(repo.ReadString(cRepoIniSection, cRepoIniEntryVersionRepository, C_NoVersion))
                       .toString();
    bool sizeOk = false;
    // A missing or non-numeric Size entry becomes 0.
    fRepoSize = repo.ReadString(cRepoIniSection, kEntrySize, QString()).toLongLong(&sizeOk);
    if (!sizeOk)
        fRepoSize = 0;
    fRepoSha256 = repo.ReadString(cRepoIniSection, kEntrySha256, QString()).toLatin1();

    const IniFile app(pnApp + fnIniFile);
    // decide gets the running version, the server's version, the version already downloaded
    // according to the program INI, and whether the zip folder exists and has content.
    const UpdateState state =
        UpdateState::decide(fAppVersion, fRepoVersion, app.ReadString(cAppIniSection, cAppIniEntryVersionDownload, C_NoVersion),
                            QDir(pnZip).exists() && !QDir(pnZip).isEmpty());
    fDownloadNecessary = state.DownloadNecessary;
    fUpdatePossible = state.UpdatePossible;
    if (fDownloadNecessary)
        downloadWhatsNew();
    return true;
}

// Capped at 1 MiB; both a failed fetch and a failed write are ignored.
void TUpdater::downloadWhatsNew()
{
    // Release notes are a courtesy: missing ones mean "no notes", never a failed check.
    QFile::remove(fWhatsNewFile);
    const Fetched got = fetchSmall(fBaseURL.resolved(QUrl(fnWhatsnew)), 1024 * 1024);
    if (!got.ok())
        return;
    WriteFileWhole(fWhatsNewFile, got.body);
}

// Removes only the partial archive and an unfinished unpack; a complete zip folder is kept.
void TUpdater::removePartFiles()
{
    QFile::remove(pnUpdate + fRepoZipfileName + kPartSuffix);
    QDir(pnUpdate + kZipNew).removeRecursively();
}

// Emits only on change; DownloadNewVersion resets fProgress to -1 so that the 0 it sets is
// emitted.
void TUpdater::setProgress(int percent)
{
    if (percent == fProgress)
        return;
    fProgress = percent;
    Q_EMIT OnDownloadProgress(this, percent);
}

void TUpdater::DownloadNewVersion()
{
    if (!fDownloadNecessary || fDownloading)
        return;
    fLastError.clear();
    // Cleared while running; failDownload sets it again so the download can be retried.
    fDownloadNecessary = false;
    fDownloading = true;
    fProgress = -1;
    fContentLength = -1;
    fCheck = std::make_unique<TArchiveCheck>(fRepoSize, fRepoSha256);
    // Failures are reported after this call returns, as a download's end would be.
    auto failLater = [this](const QString& reason) {
        // fDownloading is already true here, so the queued failDownload runs the same cleanup and
        // signal as a failed transfer.
        QMetaObject::invokeMethod(this, [this, reason] { failDownload(reason); }, Qt::QueuedConnection);
    };
    if (!fCheck->valid())
        return failLater(rsUpdNoChecksum);
    if (!QDir().mkpath(pnUpdate))
        return failLater(pasFormat(rsUpdCannotWrite, {pnUpdate}));
    // An old signal file must not end the hand-over's wait.
    QFile::remove(pnApp + fnWhatsnew);
    removePartFiles();
    fPartFile.setFileName(pnUpdate + fRepoZipfileName + kPartSuffix);
    if (!fPartFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failLater(pasFormat(rsUpdCannotWrite, {fPartFile.fileName()}));

    fArchiveReply = fNet->get(request(fBaseURL.resolved(QUrl(dnUpdate + QLatin1Char('/') + fRepoZipfileName))));
    // Limits unread data held in memory to four blocks (1 MiB); the rest waits on the network side
    // until read.
    fArchiveReply->setReadBufferSize(4 * kArchiveBlock);
    connect(fArchiveReply, &QNetworkReply::readyRead, this, &TUpdater::onArchiveData);
    connect(fArchiveReply, &QNetworkReply::finished, this, &TUpdater::onArchiveFinished);
    setProgress(0);
}

void TUpdater::onArchiveData()
{
    QNetworkReply* reply = fArchiveReply;
    if (!reply || !fDownloading)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // onArchiveFinished reports the bad status; this only drains the body.
    if (status != 200) {
        reply->readAll(); // an error page is never part of the archive
        return;
    }
    // The header is read once, on the first data; a missing header is stored as 0.
    if (fContentLength < 0) {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        fContentLength = length.isValid() ? length.toLongLong() : 0;
    }
    while (reply->bytesAvailable() > 0) {
        const QByteArray block = reply->read(kArchiveBlock);
        // add() returns false when the data runs past the expected size, which ends the download
        // as too large.
        if (!fCheck->add(block))
            return failDownload(pasFormat(rsUpdTooLarge, {QString::number(fCheck->expectedSize())}));
        if (fPartFile.write(block) != block.size())
            return failDownload(pasFormat(rsUpdCannotWrite, {fPartFile.fileName()}));
    }
    // Falls back to the size from the version ini when the server gave no length.
    const qint64 total = fContentLength > 0 ? fContentLength : fCheck->expectedSize();
    // 100 means "all there and checked": it is raised only after the check.
    setProgress(qMin(99, transferPercent(fCheck->received(), total)));
}

void TUpdater::onArchiveFinished()
{
    QNetworkReply* reply = fArchiveReply;
    if (!reply || !fDownloading)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        return failDownload(replyError(reply));
    // Reads the last bytes, which can itself fail the download, hence the check on fDownloading
    // after it.
    onArchiveData();
    if (!fDownloading)
        return;
    reply->deleteLater();
    fArchiveReply = nullptr;
    if (!fPartFile.flush()) {
        fPartFile.close();
        return failDownload(pasFormat(rsUpdCannotWrite, {fPartFile.fileName()}));
    }
    fPartFile.close();
    // Verification by the check built from the announced size and SHA256 entry; its error text
    // becomes the failure reason.
    const Outcome checked = fCheck->finish();
    if (!checked.ok())
        return failDownload(checked.error());

    setProgress(100);
    const QString part = fPartFile.fileName();
    const QString target = pnUpdate + kZipNew;
    // The lambda gets copies of the paths, so the worker thread reads no members while it runs.
    const QString ini = fnIniFile;
    fUnpackThread = QThread::create([this, part, target, ini] {
        const Outcome unpacked = TUpdateUnpacker::unpack(part, target, ini);
        // The result is queued back to this object's thread; all further state changes happen
        // there.
        QMetaObject::invokeMethod(this, [this, unpacked] { onUnpacked(unpacked); }, Qt::QueuedConnection);
    });
    fUnpackThread->start();
}

void TUpdater::onUnpacked(const Outcome& unpacked)
{
    // A null thread means failDownload has already waited for and deleted it.
    if (!fUnpackThread)
        return; // cancelled meanwhile
    fUnpackThread->wait();
    delete fUnpackThread;
    fUnpackThread = nullptr;
    if (!fDownloading)
        return;
    if (!unpacked.ok())
        return failDownload(unpacked.error());

    // updates/zip.new becomes updates/zip; the previous zip goes only once the new one is in place.
    const QString zip = noSlash(pnZip);
    const QString newZip = pnUpdate + kZipNew;
    const QString oldZip = pnUpdate + kZipOld;
    QDir(oldZip).removeRecursively();
    if (QDir(zip).exists() && !QDir().rename(zip, oldZip))
        return failDownload(pasFormat(rsUpdCannotWrite, {zip}));
    if (!QDir().rename(newZip, zip)) {
        QDir().rename(oldZip, zip);
        return failDownload(pasFormat(rsUpdCannotWrite, {zip}));
    }
    QDir(oldZip).removeRecursively();
    QFile::remove(fPartFile.fileName());

    // Last: only a complete updates/zip/ is ever named as downloaded.
    IniFile app(pnApp + fnIniFile);
    app.WriteString(cAppIniSection, cAppIniEntryVersionDownload, fRepoVersion);
    if (!app.UpdateFile())
        return failDownload(pasFormat(rsUpdCannotWrite, {app.fileName()}));
    // The server's version file is no longer needed once the version is recorded.
    QFile::remove(pnUpdate + fnRepoVersionIni);

    fDownloading = false;
    fDownloadNecessary = false;
    fUpdatePossible = true;
    fLastError.clear();
    Q_EMIT OnUpdatePossible(this, true);
}

void TUpdater::failDownload(const QString& reason)
{
    // The reply is disconnected before abort so its finished signal does not enter
    // onArchiveFinished again.
    if (fArchiveReply) {
        QNetworkReply* reply = fArchiveReply;
        fArchiveReply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    if (fUnpackThread) {
        fUnpackThread->wait();
        delete fUnpackThread;
        fUnpackThread = nullptr;
    }
    // The file is closed before removePartFiles so the removal can succeed.
    fPartFile.close();
    removePartFiles();
    fDownloading = false;
    // Leaves the state as after a successful check, so the download can be started again.
    fDownloadNecessary = true;
    fUpdatePossible = false;
    fLastError = reason;
    Q_EMIT OnUpdatePossible(this, false);
}

void TUpdater::CancelDownload()
{
    if (fDownloading)
        failDownload(rsUpdCancelled);
}

void TUpdater::UpdateToNewVersion()
{
    if (!fUpdatePossible)
        return;
    if (!QDir(pnZip).exists()) {
        MsgDialog(rsUpdTitle, pasFormat(rsUpdFolderMissing, {QDir::toNativeSeparators(pnZip)}), mtError, {mbOK});
        return;
    }
    const QString installer = InstallerPath();
    const QFileInfo info(installer);
    // Without a runnable installer the user gets install-by-hand instructions and may open the
    // folder.
    if (!info.isFile() || !info.isExecutable()) {
        const QString text = pasFormat(rsUpdMsgByHand, {fRepoVersion, QDir::toNativeSeparators(pnZip),
                                                        QDir::toNativeSeparators(pnApp)});
        if (MsgDialog(rsUpdTitle, text, mtInformation, {mbYes, mbNo}) == mrYes && OpenFolder)
            OpenFolder(pnZip);
        return;
    }

    const QString signal = pnApp + fnWhatsnew;
    // The signal file is removed before the start, so only a file written by this installer run
    // ends the wait.
    QFile::remove(signal);
    QProcess process;
    process.setProgram(installer);
    process.setArguments({QFileInfo(fnIniFile).completeBaseName(), dnUpdate, fnWhatsnew, pnApp + fnIniFile});
    process.setWorkingDirectory(pnApp);
    if (!ProgramLauncher::StartDetached(process)) {
        MsgDialog(rsUpdTitle, pasFormat(rsUpdInstallerNotStarted, {installer, process.errorString()}), mtError, {mbOK});
        return;
    }

    // The installer signals that it has taken over by writing whatsnew.txt
    // into the program folder; the wait ends at a deadline.
    QProgressDialog wait(rsUpdWaitForInstaller, QString(), 0, 0);
    wait.setWindowTitle(rsUpdTitle);
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setMinimumDuration(0);
    wait.show();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(100);
    // Polls every 100 ms and stops at the signal file or after InstallerWaitMs.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (QFile::exists(signal) || clock.elapsed() >= InstallerWaitMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    wait.close();
    // Checked again after the loop, because the loop also ends at the deadline.
    if (!QFile::exists(signal)) {
        MsgDialog(rsUpdTitle, pasFormat(rsUpdInstallerNoTakeOver, {installer}), mtWarning, {mbOK});
        return;
    }
    // Set before CloseRequested, so the close that follows can see that an update is under way.
    FUpdateInProgress = true;
    Q_EMIT CloseRequested();
}
