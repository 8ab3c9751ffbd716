#pragma once
// What the update check concludes from the versions and the last download.
#include <QString>

struct UpdateState {
    bool DownloadNecessary = false; // a newer version is offered and not yet downloaded
    bool UpdatePossible = false;    // a downloaded newer version is ready to install

    bool operator==(const UpdateState&) const = default;

    // appVersion: the running program; repoVersion: the offered one (text as
    // published); iniDownload: INI [Version] Download; unpacked: updates/zip/
    // holds files. An offered version that is no version, or not newer, offers
    // nothing; a newer one counts as downloaded only when both the INI names
    // it and its unpacked files are there.
    static UpdateState decide(const QString& appVersion, const QString& repoVersion, const QString& iniDownload,
                              bool unpacked);
};
