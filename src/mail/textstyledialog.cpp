/*
 * Builds a form with font, size and colour fields. SetStyle loads it from a character format, and
 * Style returns a format holding only the fields the user changed afterwards. The widgets' signals
 * and SetColor set the change flags. m_loading keeps the signals fired while SetStyle fills the
 * widgets from counting as changes, and SetStyle clears all flags at its end. LocalizeDialog sets
 * the visible texts, so it can run again when the language changes.
 */
#include "textstyledialog.h"

#include "core/rscaptions.h"
#include "rskeditor.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TextStyleDialog::TextStyleDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TextStyleDialog"));
    cbxFont = new QFontComboBox(this);
    spnSize = new QDoubleSpinBox(this);
    // Sizes run from 1 to 400 points in half-point steps.
    spnSize->setRange(1, 400);
    spnSize->setDecimals(1);
    spnSize->setSingleStep(0.5);
    btnColor = new QPushButton(this);
    m_lblFont = new QLabel(this);
    m_lblSize = new QLabel(this);
    m_lblColor = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(m_lblFont, cbxFont);
    form->addRow(m_lblSize, spnSize);
    form->addRow(m_lblColor, btnColor);
    // Each field is named by its label for assistive technology.
    m_lblFont->setBuddy(cbxFont);
    m_lblSize->setBuddy(spnSize);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Once set, a flag stays set until the next SetStyle; changes made while loading are ignored.
    connect(cbxFont, &QFontComboBox::currentFontChanged, this, [this] { m_fontChanged = m_fontChanged || !m_loading; });
    connect(spnSize, &QDoubleSpinBox::valueChanged, this, [this] { m_sizeChanged = m_sizeChanged || !m_loading; });
    connect(btnColor, &QPushButton::clicked, this, [this] {
        // The picker starts from the current colour, or black when none is set. A cancelled picker
        // returns an invalid colour and leaves everything as it was.
        const QColor c = QColorDialog::getColor(m_color.isValid() ? m_color : QColor(Qt::black), this);
        if (c.isValid())
            SetColor(c);
    });
    LocalizeDialog();
}

void TextStyleDialog::LocalizeDialog()
{
    setWindowTitle(rsTextStyleTitle);
    m_lblFont->setText(rsLblFontName);
    m_lblSize->setText(rsLblFontSize);
    m_lblColor->setText(rsLblFontColor);
    // Set after the label text, so the accessible name follows the current language.
    cbxFont->lineEdit()->setAccessibleName(m_lblFont->text());
    btnColor->setText(rsBtnChooseColor);
    m_ok->setText(rsBtnOK);
    m_cancel->setText(rsBtnCancel);
}

void TextStyleDialog::SetStyle(const QTextCharFormat& format)
{
    m_loading = true;
    const QStringList families = format.fontFamilies().toStringList();
    // A format without a family leaves the combo on its previous font. The font flag is cleared
    // below, so Style does not report that font.
    if (!families.isEmpty())
        cbxFont->setCurrentFont(QFont(families.first()));
    // A size of zero or less means the format has none, and the field then shows 12.
    spnSize->setValue(format.fontPointSize() > 0 ? format.fontPointSize() : 12);
    // Without a foreground brush the colour shows as black but still counts as unchanged.
    m_color = format.foreground().style() != Qt::NoBrush ? format.foreground().color() : QColor(Qt::black);
    btnColor->setStyleSheet(QStringLiteral("color:%1;").arg(m_color.name()));
    // Reset after the widgets are filled, so Style called right after SetStyle returns an empty
    // format.
    m_fontChanged = m_sizeChanged = m_colorChanged = false;
    m_loading = false;
}

void TextStyleDialog::SetColor(const QColor& color)
{
    m_color = color;
    m_colorChanged = true;
    btnColor->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
}

QTextCharFormat TextStyleDialog::Style() const
{
    QTextCharFormat f;
    if (m_fontChanged)
        f.setFontFamilies({cbxFont->currentFont().family()});
    if (m_sizeChanged)
        f.setFontPointSize(spnSize->value());
    if (m_colorChanged)
        f.setForeground(m_color);
    return f;
}
