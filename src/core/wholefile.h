#pragma once
// Replacing a file whole or not at all: the new bytes go to a temporary file
// beside it, which takes the old file's place only when every byte was
// written. On failure the old file keeps its bytes and the reason is the
// system's ("No space left on device", "File too large", "Permission denied").
//
//   const Outcome written = WriteFileWhole(fileName, text.toUtf8());
//   if (!written.ok())
//       m_error = written.error();
//
// QSaveFile alone is not enough: its buffered write() only fills a buffer and
// reports every byte, and a write that fails while commit() empties that
// buffer is not seen by commit(), which then renames the short (often empty)
// temporary file over the old one. Here every write goes to the system and is
// checked before the commit.
#include "outcome.h"

#include <QByteArray>
#include <QString>

Outcome WriteFileWhole(const QString& fileName, const QByteArray& bytes);
