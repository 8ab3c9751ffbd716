/*
 * Builds a line-edit editor whose validator accepts only digits with an optional comma or point
 * part. It fills the editor from the model only when the stored text already fits that shape, and
 * writes back the normalised text. shape builds the one pattern shared by the validator and
 * acceptable, so what the editor lets through and what setEditorData takes over never differ;
 * normalise then turns the typed text into its stored form.
 */
#include "setup/widgets/commadecimaldelegate.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// With intDigits 5 and decimals 2 the pattern is ^\d{0,5}([.,]\d{0,2})?$, and with decimals 0 no
// separator is allowed at all. Every part may be empty, so unfinished input such as "" or "12,"
// still matches.
QRegularExpression shape(int intDigits, int decimals)
{
    const QString frac = decimals > 0 ? QStringLiteral("([.,]\\d{0,%1})?").arg(decimals) : QString();
    return QRegularExpression(QStringLiteral("^\\d{0,%1}%2$").arg(intDigits).arg(frac));
}
}

CommaDecimalDelegate::CommaDecimalDelegate(int intDigits, int decimals, QObject* parent)
    : QStyledItemDelegate(parent), m_intDigits(intDigits), m_decimals(decimals)
{
}

QString CommaDecimalDelegate::normalise(const QString& typed, int decimals)
{
    QString t = typed.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.isEmpty())
        return t;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? t : t.left(comma);
    QString frac = comma < 0 ? QString() : t.mid(comma + 1);
    // Leading zeros are dropped but one digit is always kept. With 2 decimals, "007,5" gives whole
    // "7" and fraction "50", so "7,50"; ",5" leaves whole empty, which becomes "0", so "0,50".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (decimals <= 0)
        return whole;
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    return whole + QLatin1Char(',') + frac;
}

bool CommaDecimalDelegate::acceptable(const QString& typed, int intDigits, int decimals)
{
    return shape(intDigits, decimals).match(typed).hasMatch();
}

QWidget* CommaDecimalDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(new QRegularExpressionValidator(shape(m_intDigits, m_decimals), edit));
    edit->setFrame(false);
    return edit;
}

void CommaDecimalDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // A stored text that does not fit the shape, such as one with more whole digits than allowed,
    // opens an empty editor rather than one the validator could not hold.
    edit->setText(acceptable(text, m_intDigits, m_decimals) ? text : QString());
    edit->selectAll();
}

void CommaDecimalDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    model->setData(index, normalise(edit->text(), m_decimals), Qt::EditRole);
}
