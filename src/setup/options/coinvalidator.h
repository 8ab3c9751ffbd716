#pragma once
// What a coin caption may be: a decimal number with a comma and at most two
// decimals. Being a QValidator it checks typing and pasting alike.
//   "12", "12,5", "12,50", ""  acceptable
//   "12,"                      intermediate (the decimals may still follow)
//   "12,501", "1,2,3", ",5", "1a", "12.5"   invalid
#include <QValidator>

class CoinValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
