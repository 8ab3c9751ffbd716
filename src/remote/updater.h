#pragma once
// The updater: finds out at start whether a newer version is offered, fetches
// it in the background, checks it against the size and SHA-256 published with
// it and unpacks it into updates/zip/. Nothing installed is replaced from
// inside the program: the hand-over shows how to install the unpacked files,
// or starts an installer that lives in the program folder (never one from the
// archive).
//
// The update address is INI [Version] UpdateURL: a folder holding version.ini
// ([Version] Repository, Size, SHA256), whatsnew.txt and updates/<program>.zip.
// https only (http only to 127.0.0.1 or ::1); a ".invalid" host means "not
// configured" and nothing is requested.
//
// All work runs on the GUI thread except the unpacking, which runs on a thread
// of its own and only writes below updates/.
#include "core/outcome.h"
#include "core/updatesource.h"

#include <QFile>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class TArchiveCheck;

class TUpdater : public UpdateSource {
    Q_OBJECT
public:
    // Reads the update address from the INI file and writes [Version] Program.
    // Sends no request.
    explicit TUpdater(QObject* parent = nullptr);
    ~TUpdater() override;

    static inline const QString DefaultUpdateURL = QStringLiteral("https://updates.brelvantix.invalid/main/");
    static inline const QString cAppIniEntryUpdateURL = QStringLiteral("UpdateURL");

    bool CheckForUpdate() override;
    QString AppVersion() const override { return fAppVersion; }
    QString RepoVersion() const override { return fRepoVersion; }
    bool DownloadNecessary() const override { return fDownloadNecessary; }
    bool UpdatePossible() const override { return fUpdatePossible; }
    bool UpdateInProgress() const override { return FUpdateInProgress; }
    QString WhatsNewFile() const override { return fWhatsNewFile; }
    void DownloadNewVersion() override;
    void UpdateToNewVersion() override;

    // True while the archive is being fetched, checked or unpacked.
    bool Downloading() const { return fDownloading; }
    // Stops a running download: its part files are removed, the previous
    // state stays, OnUpdatePossible(false) is raised.
    void CancelDownload();

    // False for an empty address, a ".invalid" host or a refused scheme: then
    // no request is ever made.
    bool Configured() const { return fConfigured; }
    QUrl BaseURL() const { return fBaseURL; }
    // Why the last check or download failed (empty after a success).
    QString LastError() const { return fLastError; }

    // TLS support comes with the system's libraries: nothing is fetched.
    static bool OpenSSLInstalled();
    bool CheckForOpenSSL() const { return OpenSSLInstalled(); }

    // The installer the hand-over may start: "updater" in the program folder.
    static QString InstallerPath();
    // How long the hand-over waits for the installer's signal file.
    int InstallerWaitMs = 60000;
    // Opens a folder for the user (the desktop's file manager by default).
    std::function<void(const QString& folder)> OpenFolder;

Q_SIGNALS:
    // The installer has taken over: the main window is to close without asking.
    void CloseRequested();

private:
    struct Fetched {
        int status = 0;
        QByteArray body;
        QString error; // empty when the body arrived whole with status 200
        bool ok() const { return error.isEmpty(); }
    };
    Fetched fetchSmall(const QUrl& url, qint64 maxBytes);
    bool urlAllowed(const QUrl& url) const;
    void downloadWhatsNew();
    void onArchiveData();
    void onArchiveFinished();
    void onUnpacked(const Outcome& unpacked);
    void failDownload(const QString& reason);
    void removePartFiles();
    void setProgress(int percent);

    QString fWhatsNewFile;
    QString fAppVersion;
    QString fRepoVersion;
    bool fDownloadNecessary = false;
    bool fUpdatePossible = false;
    bool FUpdateInProgress = false;
    bool fConfigured = false;
    bool fDownloading = false;
    QUrl fBaseURL;
    QString fRepoZipfileName;
    QString fLastError;
    qint64 fRepoSize = 0;
    QByteArray fRepoSha256;

    QNetworkAccessManager* fNet = nullptr;
    QPointer<QNetworkReply> fArchiveReply;
    QFile fPartFile;
    std::unique_ptr<TArchiveCheck> fCheck;
    qint64 fContentLength = -1;
    int fProgress = -1;
    QThread* fUnpackThread = nullptr;
};
