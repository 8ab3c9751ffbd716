/*
 * Holds the global updater pointer, which is null until set, and the build's version.
 */
#include "updatesource.h"

UpdateSource* Updater = nullptr;

QString programVersion()
{
    return QStringLiteral(BX_VERSION);
}
