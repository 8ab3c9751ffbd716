/*
 * Turns a help keyword into a page of the help folder and opens it through ProgramLauncher. When
 * there is no such page, it tells the user in an error dialog instead.
 */
#include "helpviewer.h"

#include "constants.h"
#include "msgdialog.h"
#include "rscore.h"
#include "pasformat.h"
#include "programlauncher.h"

#include <QFileInfo>
#include <QUrl>

namespace HelpViewer {

QString pageForKeyword(const QString& keyword)
{
    const QString prefix = QStringLiteral("HTML/");
    if (!keyword.startsWith(prefix))
        return QString();
    const QString page = keyword.mid(prefix.size());
    // Only a bare file name passes. "HTML/a.htm" gives pnHelp + "/a.htm", while "HTML/x/a.htm" or
    // a name with ".." reads as empty and so as not found.
    if (page.isEmpty() || page.contains(QLatin1Char('/')) || page.contains(QLatin1Char('\\')) || page.contains(QLatin1String("..")))
        return QString();
    return pnHelp + QLatin1Char('/') + page;
}

bool ShowHelpForKeyword(const QString& keyword)
{
    const QString file = pageForKeyword(keyword);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        MsgDialog(rsHelpTitle, pasFormat(rsHelpNotFound, {keyword}), mtError, {mbOK});
        return false;
    }
    ProgramLauncher::OpenUrl(QUrl::fromLocalFile(file));
    return true;
}

}
