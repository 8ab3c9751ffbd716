#include "constants.h"

#include "ipaddress.h"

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
    fnIniFile = exe.completeBaseName() + cExtIni;
    pnSounds = delimited(pnApp + dnSounds);
    pnDatabase = delimited(pnApp + dnDatabase);
    pnReports = delimited(pnApp + dnReports);
    pnManual = delimited(pnApp + dnManual);
    pnFonts = delimited(pnApp + dnFonts);
    pnPoFiles = delimited(pnApp + dnPoFiles);
    pnExport = delimited(pnApp + dnExport);
    pnHelp = pnApp + dnHelp;
    pnHTML = delimited(pnApp + dnHTML);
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

QString IntToStrF(std::int32_t value, std::uint8_t aDigits)
{
    std::int64_t divisor = 1;
    QString suffix;
    int digits = 0;
    if (value >= 10000 && value <= 999999) {
        divisor = 1000;
        suffix = QStringLiteral("K");
        digits = aDigits;
    } else if (value >= 1000000 && value <= 2147483640) {
        divisor = 1000000;
        suffix = QStringLiteral("M");
        digits = aDigits;
    }
    if (divisor == 1)
        return QString::number(value);
    // value / divisor ends after 3 (K) or 6 (M) decimals; more decimals only add
    // zeros. Fewer are rounded half away from zero in integers (no overflow: the
    // scale stays below the divisor), so no binary fraction changes the last digit.
    const int exactDigits = divisor == 1000 ? 3 : 6;
    if (digits >= exactDigits) {
        const QString fraction = QString::number(value % divisor).rightJustified(exactDigits, QLatin1Char('0'));
        return QString::number(value / divisor) + QLatin1Char(',') + fraction
            + QString(digits - exactDigits, QLatin1Char('0')) + suffix;
    }
    std::int64_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const std::int64_t scaled = (std::int64_t(value) * scale * 2 + divisor) / (2 * divisor);
    QString text = QString::number(scaled / scale);
    if (digits > 0)
        text += QLatin1Char(',') + QString::number(scaled % scale).rightJustified(digits, QLatin1Char('0'));
    return text + suffix;
}
