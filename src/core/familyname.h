#pragma once
// How a family name is shortened, the one rule for the code and for SQL: a
// name longer than n characters keeps its first n characters and a full stop;
// a name of at most n characters, and every name when n < 0, stays whole; a
// NULL name stays NULL. Characters are counted as characters, not as bytes.
//
//   n = 3: Müller -> Mül.   Ott -> Ott   n = 0: Müller -> .   n = -1: Müller -> Müller
//
// n is [Name] ShortLength of the program options (LengthSetting); callers
// that show whole names pass -1.
#include "db.h"

#include <QString>
#include <QVariant>

class IniFile;

class FamilyName {
public:
    // The rule in code: a null text stays null.
    static QString Shortened(const QString& name, int n);

    // The rule as an SQL expression over `column` (a fixed column name of the
    // caller, never user input); it takes the values Params(n) in place.
    static QString Sql(const QString& column);
    static DbParams Params(int n);

    // The export form: "Name, PreName"; the first name alone without a family
    // name, the family name alone without a first name.
    static QString Combined(const QVariant& name, const QVariant& preName);

    // The key of n in section IniSection::Name.
    static QString LengthKey();
    // n as `ini` holds it; ciNameLength (3) when the key is missing or not a number.
    static int LengthSetting(const IniFile& ini);
    // n from the program's INI file (pnApp + fnIniFile), read anew on each call.
    static int LengthSetting();
};
