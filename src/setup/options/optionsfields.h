#pragma once
// The kinds of field the pages of the program options window share: a number
// field, a drop-down to choose from (no typing) and a warning in red.
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace OptionsFields {
// The line break the option texts put where their %s stand.
inline const QString kBr = QStringLiteral("\n");

// Right-aligned, at most `maxLength` digits, numbers from 0 to `top`.
QLineEdit* NumberEdit(QWidget* parent, int maxLength, int top);
// Not editable, wide enough for a sound's or a language's name.
QComboBox* ChoiceBox(QWidget* parent, const char* name);
// Bold red, wrapping.
QLabel* WarningLabel(QWidget* parent);
// The name of a field in a second column, for assistive technology: its
// row's label and its column's heading, "Blind (Single)".
QString RowAndColumn(const QLabel* row, const QString& column);
}
