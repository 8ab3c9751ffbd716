/*
 * Classifies a coin caption with two anchored patterns: the full number form (or empty) is
 * acceptable, digits ending in a comma are intermediate, and anything else is invalid.
 */
#include "setup/options/coinvalidator.h"

#include <QRegularExpression>

QValidator::State CoinValidator::validate(QString& input, int&) const
{
    static const QRegularExpression acceptable(QStringLiteral("^(\\d+(,\\d{1,2})?)?$"));
    static const QRegularExpression intermediate(QStringLiteral("^\\d+,$"));
    if (acceptable.match(input).hasMatch())
        return Acceptable;
    if (intermediate.match(input).hasMatch())
        return Intermediate;
    return Invalid;
}
