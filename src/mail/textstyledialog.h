#pragma once
// The editor's dialog for font, size and colour of the text. It starts from a
// character format and gives back only what the user changed, so that a font
// the system does not have keeps its name when the dialog is confirmed as it is.
#include <QColor>
#include <QDialog>
#include <QTextCharFormat>

class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPushButton;

class TextStyleDialog : public QDialog {
    Q_OBJECT
public:
    explicit TextStyleDialog(QWidget* parent = nullptr);

    void SetStyle(const QTextCharFormat& format);
    // The changes: font family, size and colour, each only when changed.
    QTextCharFormat Style() const;
    void SetColor(const QColor& color);
    void LocalizeDialog();

    QFontComboBox* cbxFont = nullptr;
    QDoubleSpinBox* spnSize = nullptr;
    QPushButton* btnColor = nullptr;

private:
    QLabel* m_lblFont = nullptr;
    QLabel* m_lblSize = nullptr;
    QLabel* m_lblColor = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QColor m_color;
    bool m_fontChanged = false;
    bool m_sizeChanged = false;
    bool m_colorChanged = false;
    bool m_loading = false;
};
