/*
 * Reports nothing unless the offered version parses and is newer; it counts as downloaded only
 * when INI names that same version and unpacked files exist.
 */
#include "updatestate.h"

#include "versionquad.h"

UpdateState UpdateState::decide(const QString& appVersion, const QString& repoVersion, const QString& iniDownload,
                                bool unpacked)
{
    const VersionQuad repo = VersionQuad::parse(repoVersion);
    if (repo.isNull() || !(repo > VersionQuad::parse(appVersion)))
        return {};
    if (unpacked && VersionQuad::parse(iniDownload) == repo)
        return {false, true};
    return {true, false};
}
