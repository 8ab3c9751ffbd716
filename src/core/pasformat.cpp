#include "pasformat.h"

#include <QLocale>
#include <algorithm>
#include <limits>

// Pascal Format: %[index:][-][width][.prec]type, types s d u x f n m e g (any case).
// Width and precision may be "*": the next argument gives them.
//
// No text the program shows needs an index, a width or a precision above
// cLargestNumber. A specifier with a larger one (a slip in a translation such as
// "%300000000s") is kept as written instead of padding a text to gigabytes:
// "[%1001s]" -> "[%1001s]", "[%1000s]" -> a thousand characters.
namespace {
constexpr int cLargestNumber = 1000;
}

QString pasFormat(const QString& pattern, const QVariantList& args)
{
    QString out;
    out.reserve(pattern.size() + 16);
    int next = 0;
    const int n = pattern.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < n && pattern.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        int j = i + 1;
        // Reads the digits at j; a value past cLargestNumber stays at
        // cLargestNumber + 1 however many digits follow, so it never overflows.
        bool tooLarge = false;
        auto readNumber = [&](int& value) {
            bool any = false;
            value = 0;
            while (j < n && pattern.at(j).isDigit()) {
                if (value <= cLargestNumber)
                    value = value * 10 + pattern.at(j).digitValue();
                ++j;
                any = true;
            }
            value = std::min(value, cLargestNumber + 1);
            return any;
        };
        auto checked = [&](int value) {
            if (value > cLargestNumber)
                tooLarge = true;
            return value;
        };
        int index = -1;
        int num = 0;
        const int save = j;
        if (readNumber(num) && j < n && pattern.at(j) == QLatin1Char(':')) {
            index = checked(num);
            ++j;
        } else {
            j = save;
        }
        bool left = false;
        if (j < n && pattern.at(j) == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        auto starArgument = [&]() {
            ++j;
            const qlonglong v = next < args.size() ? args.at(next).toLongLong() : 0;
            ++next;
            return int(std::clamp<qlonglong>(v, -(cLargestNumber + 1), cLargestNumber + 1));
        };
        int width = -1;
        if (j < n && pattern.at(j) == QLatin1Char('*'))
            width = checked(starArgument());
        else if (readNumber(num))
            width = checked(num);
        int prec = -1;
        if (j < n && pattern.at(j) == QLatin1Char('.')) {
            ++j;
            if (j < n && pattern.at(j) == QLatin1Char('*'))
                prec = checked(starArgument());
            else {
                readNumber(num);
                prec = checked(num);
            }
        }
        if (j >= n) {
            out += pattern.mid(i);
            break;
        }
        const QChar type = pattern.at(j).toLower();
        if (!QStringLiteral("duxfnmegs").contains(type) || tooLarge) {
            // Not a conversion (or one no text needs): kept as written, no
            // argument used.
            out += pattern.mid(i, j - i + 1);
            i = j;
            continue;
        }
        const int argIndex = index >= 0 ? index : next;
        next = argIndex + 1;
        const QVariant arg = argIndex < args.size() ? args.at(argIndex) : QVariant();
        QLocale plain; // the program's number format (see TPOLocalizer)
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        QString text;
        switch (type.unicode()) {
        case 'd': case 'u': {
            const qlonglong v = arg.toLongLong();
            QString digits = QString::number(v < 0 ? -(unsigned long long)(v) : (unsigned long long)(v));
            if (prec > 0)
                digits = digits.rightJustified(prec, QLatin1Char('0'));
            text = (v < 0 ? QStringLiteral("-") : QString()) + digits;
            break;
        }
        case 'x': {
            const qlonglong v = arg.toLongLong();
            // Negative numbers in two's complement, as wide as a 32-bit integer when they fit.
            const bool fits32 = v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
            text = fits32 ? QString::number(quint32(qint32(v)), 16) : QString::number(quint64(v), 16);
            text = text.toUpper();
            if (prec > 0)
                text = text.rightJustified(prec, QLatin1Char('0'));
            break;
        }
        case 'f':
            text = plain.toString(arg.toDouble(), 'f', prec >= 0 ? prec : 2);
            break;
        case 'n':
            text = QLocale().toString(arg.toDouble(), 'f', prec >= 0 ? prec : 2);
            break;
        case 'm':
            text = QLocale().toCurrencyString(arg.toDouble(), QLocale().currencySymbol(), prec >= 0 ? prec : 2);
            break;
        case 'e':
            text = plain.toString(arg.toDouble(), 'E', prec >= 0 ? prec : 15);
            break;
        case 'g':
            text = plain.toString(arg.toDouble(), 'g', prec >= 0 ? prec : 15);
            break;
        default: // 's'
            text = arg.toString();
            if (prec >= 0)
                text = text.left(prec);
            break;
        }
        if (width > text.size())
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
        i = j;
    }
    return out;
}
