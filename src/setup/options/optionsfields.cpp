/*
 * Factories for widgets the option pages share. Each widget is created with the given parent,
 * which owns it, and is left for the caller to place.
 */
#include "setup/options/optionsfields.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace OptionsFields {

QLineEdit* NumberEdit(QWidget* parent, int maxLength, int top)
{
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaxLength(maxLength);
    // The validator is owned by the edit; with maxLength 5 and top 65535, a port field takes 0 to
    // 65535.
    e->setValidator(new QIntValidator(0, top, e));
    e->setMaximumWidth(90);
    return e;
}

QComboBox* ChoiceBox(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->setMinimumWidth(180);
    return c;
}

QLabel* WarningLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    l->setWordWrap(true);
    return l;
}

QString RowAndColumn(const QLabel* row, const QString& column)
{
    // Leading and trailing spaces are trimmed: " Adresse " and "IMAP" give "Adresse (IMAP)".
    return row->text().trimmed() + QStringLiteral(" (") + column.trimmed() + QLatin1Char(')');
}

}
