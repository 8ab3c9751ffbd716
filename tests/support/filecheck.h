#pragma once
// What tests ask of files on disk: a file's hash (to show it is unchanged) and
// the files that hold a text in the clear (to show a secret went nowhere).
#include <QByteArray>
#include <QString>
#include <QStringList>

// SHA-256 of the file's bytes; empty when it cannot be read.
QByteArray fileHash(const QString& file);
// Every file below `folder` (hidden ones too) holding `text` as UTF-8 or UTF-16.
QStringList filesHolding(const QString& folder, const QString& text);
