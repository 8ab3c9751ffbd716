#pragma once
// Money in integer hundredths, read and written with a decimal comma whatever
// the system's locale. Halves are rounded away from zero.
#include <QString>
#include <QtGlobal>

namespace Money {
// A decimal with ',' (or '.') as separator and any number of decimals, rounded
// to hundredths ("2,525" gives 253). "" gives 0. ok is false for anything else
// (the result is then 0).
qint64 parse(const QString& text, bool* ok = nullptr);
// A decimal as a fraction mantissa / 10^scale (scale up to 9): "33,5" gives
// 335 and 1. Returns false when the text is not a decimal.
bool parseDecimal(const QString& text, qint64& mantissa, int& scale);
// Two decimals, decimal comma, no thousands separator: 123450 gives "1234,50".
QString format(qint64 hundredths);
// a * b / c rounded half away from zero (c > 0).
qint64 mulDivRound(qint64 a, qint64 b, qint64 c);
// p / c rounded half away from zero (c > 0), for a product already made wide.
qint64 divRound(__int128 p, qint64 c);
}
