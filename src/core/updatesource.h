#pragma once
// What the program needs of the updater: check for a newer version, download
// it, and install a downloaded one. Start-up checks and offers the download;
// the update page of the program options shows the versions and the release
// notes and starts the download or the installation. The real updater
// implements this; until there is an update source the check reports that no
// version could be determined.
//
// The life of an update: CheckForUpdate finds a newer version
// (DownloadNecessary true); DownloadNewVersion runs in the background and
// reports OnDownloadProgress (0..100) on the GUI thread, then OnUpdatePossible
// once (true: the download is complete and checked, UpdatePossible is now
// true; false: it failed). UpdateToNewVersion then starts the installer.
#include <QObject>
#include <QString>

class UpdateSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True when the available version could be determined.
    virtual bool CheckForUpdate() = 0;
    virtual QString AppVersion() const = 0;
    virtual QString RepoVersion() const = 0;
    // True when the available version is newer than the running one.
    virtual bool DownloadNecessary() const = 0;
    // Starts the download in the background and returns at once.
    virtual void DownloadNewVersion() = 0;
    // True while a downloaded update is being installed (closing then asks nothing).
    virtual bool UpdateInProgress() const { return false; }
    // True when a downloaded and checked update is ready to install. A source
    // that cannot download never has one.
    virtual bool UpdatePossible() const { return false; }
    // The release notes of the offered version: the full path of a text file
    // (which may not exist yet), or empty when the source has none.
    virtual QString WhatsNewFile() const { return QString(); }
    // Starts the installer of the downloaded update and closes the program.
    // Does nothing unless UpdatePossible() is true.
    virtual void UpdateToNewVersion() {}

Q_SIGNALS:
    // Download progress in percent (GUI thread); 100 when the files are copied.
    void OnDownloadProgress(QObject* Sender, int aProgress);
    // The download ended: true when the update can now be installed.
    void OnUpdatePossible(QObject* Sender, bool aUpdatePossible);
};

// The program's version, from the build.
QString programVersion();

// Stand-in until an update source exists: never finds a newer version.
class NoUpdateSource : public UpdateSource {
    Q_OBJECT
public:
    using UpdateSource::UpdateSource;
    bool CheckForUpdate() override { return false; }
    QString AppVersion() const override { return programVersion(); }
    QString RepoVersion() const override { return QString(); }
    bool DownloadNecessary() const override { return false; }
    void DownloadNewVersion() override {}
};

extern UpdateSource* Updater;
