#pragma once
#include <QString>

// Opens the help page of a keyword "HTML/<page>" from the help folder.
// Returns false (after telling the user) when the page is missing.
namespace HelpViewer {
bool ShowHelpForKeyword(const QString& keyword);
QString pageForKeyword(const QString& keyword);
}
