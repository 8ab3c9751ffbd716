#include "pasformat.h"

#include <QLocale>

// Pascal Format: %[index:][-][width][.prec]type, types s d u x f n e g m p.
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
        auto readNumber = [&](int& value) {
            bool any = false;
            value = 0;
            while (j < n && pattern.at(j).isDigit()) {
                value = value * 10 + pattern.at(j).digitValue();
                ++j;
                any = true;
            }
            return any;
        };
        int index = -1;
        int num = 0;
        const int save = j;
        if (readNumber(num) && j < n && pattern.at(j) == QLatin1Char(':')) {
            index = num;
            ++j;
        } else {
            j = save;
        }
        bool left = false;
        if (j < n && pattern.at(j) == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        int width = -1;
        if (readNumber(num))
            width = num;
        int prec = -1;
        if (j < n && pattern.at(j) == QLatin1Char('.')) {
            ++j;
            readNumber(num);
            prec = num;
        }
        if (j >= n) {
            out += pattern.mid(i);
            break;
        }
        const QChar type = pattern.at(j).toLower();
        const int argIndex = index >= 0 ? index : next;
        next = argIndex + 1;
        const QVariant arg = argIndex < args.size() ? args.at(argIndex) : QVariant();
        QString text;
        switch (type.unicode()) {
        case 'd': case 'u': {
            QString digits = QString::number(qAbs(arg.toLongLong()));
            if (prec > 0)
                digits = digits.rightJustified(prec, QLatin1Char('0'));
            text = (arg.toLongLong() < 0 ? QStringLiteral("-") : QString()) + digits;
            break;
        }
        case 'x':
            text = QString::number(arg.toLongLong(), 16).toUpper();
            if (prec > 0)
                text = text.rightJustified(prec, QLatin1Char('0'));
            break;
        case 'f': case 'n': case 'm': {
            const int p = prec >= 0 ? prec : 2;
            const QLocale loc;
            text = loc.toString(arg.toDouble(), 'f', p);
            if (type != QLatin1Char('n') && type != QLatin1Char('m'))
                text.remove(loc.groupSeparator());
            break;
        }
        case 'e':
            text = QLocale().toString(arg.toDouble(), 'e', prec >= 0 ? prec : 15);
            break;
        case 'g':
            text = QLocale().toString(arg.toDouble(), 'g', prec >= 0 ? prec : 15);
            break;
        case 's':
            text = arg.toString();
            if (prec >= 0)
                text = text.left(prec);
            break;
        default:
            text = arg.toString();
            break;
        }
        if (width > text.size())
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
        i = j;
    }
    return out;
}
