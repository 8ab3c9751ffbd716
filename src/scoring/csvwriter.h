#pragma once
// The CSV files of the exports: fields separated by ",", every row ended by
// LF (the last one too), no header row, UTF-8 without BOM. A field is put in
// double quotes (inner quotes doubled) only when it holds a comma, a quote or
// a line break, or begins or ends with a space or a tab. CR LF and a lone CR
// inside a value become LF. Whole numbers are written plain, NULL as an empty
// field. A text starting with = + - or @ gets a leading ' so that a
// spreadsheet does not take it for a formula.
//
//   {1, "Müller, Hans", 105}  ->  1,"Müller, Hans",105\n
//   {2, "Ott", 70}            ->  2,Ott,70\n
//   {3, " Bo", 0}             ->  3," Bo",0\n
#include "core/outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class CsvWriter {
public:
    static QByteArray Field(const QVariant& value);
    static QByteArray Format(const QList<QVariantList>& rows);
    // Writes the rows to fileName (replacing the file whole, or leaving the
    // old one when writing fails), creating its folder with its parents when
    // missing; else why not.
    static Outcome Write(const QString& fileName, const QList<QVariantList>& rows);
};
