/*
 * Holds the program's directory paths and INI file name as globals. They stay empty until
 * SetDirectoryNames derives them from the executable's path. Every directory except pnHelp ends in
 * '/'. IntToStrF shortens numbers for display: 10 000 to 999 999 become thousands with K, and
 * larger values become millions with M. The decimal separator is a comma, and scaledText rounds in
 * integers.
 */
#include "constants.h"

#include "ipaddress.h"

#include <limits>

#include <QDir>
#include <QFileInfo>

QString pnApp, pnSounds, pnDatabase, pnReports, pnManual, pnFonts, pnPoFiles, pnExport, pnHelp,
    pnHTML, pnImages, pnCSS, pnJS, pnTemp, pnUpdate, pnZip;
QString fnIniFile;

namespace {
QString delimited(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
}

void SetDirectoryNames(const QString& executablePath)
{
    const QFileInfo exe(executablePath);
    pnApp = delimited(QDir::fromNativeSeparators(exe.absolutePath()));
    // Only the base name, with no directory. Example: "clock.bin" gives "clock" followed by
    // cExtIni.
    fnIniFile = exe.completeBaseName() + cExtIni;
    pnSounds = delimited(pnApp + dnSounds);
    pnDatabase = delimited(pnApp + dnDatabase);
    pnReports = delimited(pnApp + dnReports);
    pnManual = delimited(pnApp + dnManual);
    pnFonts = delimited(pnApp + dnFonts);
    pnPoFiles = delimited(pnApp + dnPoFiles);
    pnExport = delimited(pnApp + dnExport);
    // pnHelp does not pass through delimited, so it ends exactly as dnHelp does.
    pnHelp = pnApp + dnHelp;
    pnHTML = delimited(pnApp + dnHTML);
    // Images, styles and scripts lie under the HTML directory, and the zip directory lies under
    // the update directory.
    pnImages = delimited(pnHTML + dnImg);
    pnCSS = delimited(pnHTML + dnCSS);
    pnJS = delimited(pnHTML + dnScript);
    pnTemp = delimited(pnApp + dnTemp);
    pnUpdate = delimited(pnApp + dnUpdate);
    pnZip = delimited(pnUpdate + dnZip);
}

QString GetIPAddress()
{
    return ChooseIPAddress(MachineInterfaces());
}

namespace {
// value / divisor (1000 or 1000000) with `digits` decimals and a comma, then
// the suffix; value is not negative. value / divisor ends after 3 (K) or 6 (M)
// decimals; more decimals only add zeros. Fewer are rounded half up in
// integers, so no binary fraction changes the last digit and no product
// leaves 64 bits.
QString scaledText(std::int64_t value, std::int64_t divisor, const QString& suffix, int digits)
{
    const int exactDigits = divisor == 1000 ? 3 : 6;
    std::int64_t whole = value / divisor;
    const std::int64_t rest = value % divisor;
    if (digits >= exactDigits) {
        // Example: 12 345 with divisor 1000 and 4 digits gives whole 12 and rest 345, so
        // "12,3450K".
        const QString fraction = QString::number(rest).rightJustified(exactDigits, QLatin1Char('0'));
        return QString::number(whole) + QLatin1Char(',') + fraction + QString(digits - exactDigits, QLatin1Char('0'))
            + suffix;
    }
    std::int64_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    // Half-up rounding in integers. Example: 12 345 with 1 digit gives (345 × 10 × 2 + 1000) /
    // 2000 = 7900 / 2000 = 3, so "12,3K".
    std::int64_t fraction = (rest * scale * 2 + divisor) / (2 * divisor);
    // Rounding can reach a whole unit: 999 999 with 1 digit gives a fraction of 10, which carries
    // into whole 1000, so "1000,0K".
    if (fraction == scale) {
        ++whole;
        fraction = 0;
    }
    QString text = QString::number(whole);
    if (digits > 0)
        text += QLatin1Char(',') + QString::number(fraction).rightJustified(digits, QLatin1Char('0'));
    return text + suffix;
}
}

QString IntToStrF(std::int32_t value, std::uint8_t aDigits)
{
    // Values below 10 000, negative values and values above 2 147 483 640 fall through to plain
    // digits.
    if (value >= 10000 && value <= 999999)
        return scaledText(value, 1000, QStringLiteral("K"), aDigits);
    if (value >= 1000000 && value <= 2147483640)
        return scaledText(value, 1000000, QStringLiteral("M"), aDigits);
    return QString::number(value);
}

QString IntToStrF(qint64 value, std::uint8_t aDigits)
{
    // Values within 32 bits take the 32-bit path, so both overloads agree; larger positive values
    // are always shown in M.
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return IntToStrF(std::int32_t(value), aDigits);
    // Negative values beyond 32 bits are printed in full.
    if (value < 0)
        return QString::number(value);
    return scaledText(value, 1000000, QStringLiteral("M"), aDigits);
}
