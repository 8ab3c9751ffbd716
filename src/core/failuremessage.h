#pragma once
// The one form of the message that tells the user that something could not be
// saved: rsErrorSaving filled with what could not be saved (a caption such as
// "Turnier", "Platz", "Spieler", or a file name), and the reason - the
// database driver's or the file's text - on a second line when there is one.
//
//   SaveFailureMessage("Platz", "database is locked")
//     -> "Änderungen konnten nicht gespeichert werden: Platz\ndatabase is locked"
//   SaveFailureMessage("Turnier") -> "Änderungen konnten nicht gespeichert werden: Turnier"
#include <QString>

QString SaveFailureMessage(const QString& thing, const QString& reason = QString());
