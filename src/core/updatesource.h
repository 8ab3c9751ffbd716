#pragma once
// What start-up needs of the updater: check for a newer version and start its
// download. The real updater implements this; until there is an update source
// the check reports that no version could be determined.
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
