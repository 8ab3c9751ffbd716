#pragma once
// The language page of the program options: German or English. Switching the
// program's language is the window's business (languageChosen).
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class TIniForm;

class LanguagePage : public QWidget {
    Q_OBJECT
public:
    explicit LanguagePage(QWidget* parent = nullptr);

    // Lists the languages in the program's language and selects `language`
    // ("de" or none: German, else English). Announces nothing.
    void Localize(const QString& language);
    // Selects the language of `settings` ("de": German, else English).
    void Load(const TIniForm& settings);
    // Writes the chosen language ("de" or "en") into `settings`.
    void Save(TIniForm& settings) const;
    // Whether the language selected is `language` ("de": German, else English).
    bool Shows(const QString& language) const;

Q_SIGNALS:
    void languageChosen();

private:
    QGroupBox* grpLanguage;
    QLabel* lblLanguage;
    QComboBox* cbLanguage;
};
