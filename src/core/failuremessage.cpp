/*
 * Fills rsErrorSaving with what could not be saved and adds a non-empty reason on its own line.
 */
#include "failuremessage.h"

#include "pasformat.h"
#include "rscore.h"

QString SaveFailureMessage(const QString& thing, const QString& reason)
{
    const QString text = pasFormat(rsErrorSaving, {thing});
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}
