/*
 * Shows the two languages in one drop-down, German at index 0 and English at index 1, and maps
 * that index to and from the codes "de" and "en" kept in TIniForm::sLang. Every change the code
 * makes to the box runs under a QSignalBlocker, and QComboBox::activated fires only on a user's
 * pick, so languageChosen reports the user's choices alone.
 */
#include "setup/options/languagepage.h"

#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"

#include "core/iniform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
int indexOf(const QString& language)
{
    // Any code but "de", including an unknown or empty one, maps to English.
    return language == QLatin1String("de") ? 0 : 1;
}
}

LanguagePage::LanguagePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsLanguage"));
    auto* outer = new QVBoxLayout(this);
    grpLanguage = new QGroupBox(this);
    auto* row = new QHBoxLayout(grpLanguage);
    lblLanguage = new QLabel(grpLanguage);
    cbLanguage = OptionsFields::ChoiceBox(grpLanguage, "cbLanguage");
    connect(cbLanguage, &QComboBox::activated, this, &LanguagePage::languageChosen);
    row->addWidget(lblLanguage);
    row->addWidget(cbLanguage);
    row->addStretch(1);
    outer->addWidget(grpLanguage);
    outer->addStretch(1);
}

void LanguagePage::Localize(const QString& language)
{
    grpLanguage->setTitle(rsGrpLanguage);
    lblLanguage->setText(rsLblLanguage);
    {
        const QSignalBlocker block(cbLanguage);
        cbLanguage->clear();
        cbLanguage->addItems({rsGerman, rsEnglish});
        // An empty code selects German here, where indexOf alone would pick English.
        cbLanguage->setCurrentIndex(language.isEmpty() ? 0 : indexOf(language));
    }
    lblLanguage->setBuddy(cbLanguage);
}

void LanguagePage::Load(const TIniForm& settings)
{
    const QSignalBlocker block(cbLanguage);
    cbLanguage->setCurrentIndex(indexOf(settings.sLang));
}

void LanguagePage::Save(TIniForm& settings) const
{
    settings.sLang = cbLanguage->currentIndex() == 0 ? QStringLiteral("de") : QStringLiteral("en");
}

bool LanguagePage::Shows(const QString& language) const
{
    return cbLanguage->currentIndex() == indexOf(language);
}
