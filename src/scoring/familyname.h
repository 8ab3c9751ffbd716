#pragma once
// The family name as the reports and exports show it, as an SQL expression:
// full, or shortened to its first n characters and a full stop when it is
// longer than n (n = [Name] ShortLength). A NULL name stays NULL.
//
//   n = 3: Müller -> Mül.   Ott -> Ott   (full: Müller -> Müller)
#include "core/db.h"

#include <QString>

class FamilyName {
public:
    // The expression over `column`; it takes the values Params(n) in place.
    static QString Sql(const QString& column);
    // n < 0: the full name.
    static DbParams Params(int n);
    // The export form: "Name, PreName"; the first name alone without a family
    // name, the family name alone without a first name.
    static QString Combined(const QVariant& name, const QVariant& preName);
};
