/*
 * Builds a grid of six sound choice boxes, three rows by two columns, each with a play button,
 * plus a reset button under each column, and turns user actions into signals that carry the box
 * concerned. Load fills the chosen columns from a TIniForm through the SoundCatalogue, mapping
 * each stored file to a shown name; Save maps every box's shown name back to a file. The
 * constructor, Load and Save all share the index order of Boxes() and kSoundFields, so the six
 * positions must stay aligned across all three.
 */
#include "setup/options/soundspage.h"

#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"
#include "setup/options/soundcatalogue.h"

#include "core/iniform.h"
#include "core/pasformat.h"
#include "core/rscaptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The setting each box chooses, in the order of Boxes().
QString TIniForm::*const kSoundFields[] = {&TIniForm::fnSoundNewLevel,       &TIniForm::fnSoundLastMinute,
                                           &TIniForm::fnSoundLastSecond,     &TIniForm::fnSoundNewLevelSingle,
                                           &TIniForm::fnSoundLastMinuteSingle, &TIniForm::fnSoundLastSecondSingle};
}

SoundsPage::SoundsPage(QWidget* parent) : QWidget(parent)
{
    using OptionsFields::ChoiceBox;
    setObjectName(QStringLiteral("tsSounds"));
    auto* outer = new QVBoxLayout(this);
    grpSounds = new QGroupBox(this);
    auto* grid = new QGridLayout(grpSounds);
    lblSoundMain = new QLabel(grpSounds);
    lblSoundMain->setObjectName(QStringLiteral("lblSoundMain"));
    lblSoundSingle = new QLabel(grpSounds);
    lblSoundSingle->setObjectName(QStringLiteral("lblSoundSingle"));
    grid->addWidget(lblSoundMain, 0, 1);
    grid->addWidget(lblSoundSingle, 0, 3);
    lblBlind = new QLabel(grpSounds);
    lblBlind->setObjectName(QStringLiteral("lblBlind"));
    lblMinute = new QLabel(grpSounds);
    lblSecond = new QLabel(grpSounds);
    cbBlind = ChoiceBox(grpSounds, "cbBlind");
    cbMinute = ChoiceBox(grpSounds, "cbMinute");
    cbSecond = ChoiceBox(grpSounds, "cbSecond");
    cbBlindSingle = ChoiceBox(grpSounds, "cbBlindSingle");
    cbMinuteSingle = ChoiceBox(grpSounds, "cbMinuteSingle");
    cbSecondSingle = ChoiceBox(grpSounds, "cbSecondSingle");
    QToolButton** tests[] = {&bbnTestBlind, &bbnTestMinute, &bbnTestSecond,
                             &bbnTestBlindSingle, &bbnTestMinuteSingle, &bbnTestSecondSingle};
    QComboBox* boxes[] = {cbBlind, cbMinute, cbSecond, cbBlindSingle, cbMinuteSingle, cbSecondSingle};
    QLabel* labels[] = {lblBlind, lblMinute, lblSecond};
    // Index i picks the box's place: row 1 + i % 3, column 1 for the main boxes and 3 for the
    // single ones, with the play button one column to the right; e.g. i = 4 (cbMinuteSingle) lands
    // in row 2, column 3, and its button in column 4.
    for (int i = 0; i < 6; ++i) {
        auto* test = new QToolButton(grpSounds);
        test->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        *tests[i] = test;
        QComboBox* box = boxes[i];
        const int row = 1 + i % 3;
        const int col = i < 3 ? 1 : 3;
        // The row labels sit once in column 0 and serve both columns.
        if (i < 3)
            grid->addWidget(labels[i], row, 0);
        grid->addWidget(box, row, col);
        grid->addWidget(test, row, col + 1);
        // Each lambda captures its own box, so a handler can tell from the box pointer which of
        // the six was used.
        connect(box, &QComboBox::activated, this, [this, box] { Q_EMIT soundChosen(box); });
        connect(test, &QToolButton::clicked, this, [this, box] { Q_EMIT testRequested(box); });
    }
    bbnResetSounds = new QPushButton(grpSounds);
    bbnResetSounds->setObjectName(QStringLiteral("bbnResetSounds"));
    bbnResetSoundsSingle = new QPushButton(grpSounds);
    bbnResetSoundsSingle->setObjectName(QStringLiteral("bbnResetSoundsSingle"));
    grid->addWidget(bbnResetSounds, 4, 1);
    grid->addWidget(bbnResetSoundsSingle, 4, 3);
    // Column 5 takes the spare width, which keeps the grid packed to the left.
    grid->setColumnStretch(5, 1);
    // false stands for the main column, true for the single column.
    connect(bbnResetSounds, &QPushButton::clicked, this, [this] { Q_EMIT resetRequested(false); });
    connect(bbnResetSoundsSingle, &QPushButton::clicked, this, [this] { Q_EMIT resetRequested(true); });
    outer->addWidget(grpSounds);
    outer->addStretch(1);
}

void SoundsPage::Localize()
{
    using OptionsFields::kBr;
    grpSounds->setTitle(rsGrpSounds);
    lblSoundMain->setText(rsColumnMain);
    lblSoundSingle->setText(rsColumnSingle);
    lblBlind->setText(rsSoundBlind);
    lblMinute->setText(rsSoundMinute);
    lblSecond->setText(rsSoundSecond);
    for (QComboBox* b : {cbBlind, cbBlindSingle})
        b->setToolTip(rsHintSoundBlind);
    for (QComboBox* b : {cbMinute, cbMinuteSingle})
        b->setToolTip(rsHintSoundMinute);
    for (QComboBox* b : {cbSecond, cbSecondSingle})
        b->setToolTip(pasFormat(rsHintSoundSecond, {kBr}));
    for (QToolButton* t : {bbnTestBlind, bbnTestMinute, bbnTestSecond, bbnTestBlindSingle, bbnTestMinuteSingle,
                           bbnTestSecondSingle})
        t->setToolTip(rsHintSoundTest);
    bbnResetSounds->setText(rsBtnReset);
    bbnResetSoundsSingle->setText(rsBtnReset);
    // Runs after the captions are set, because the accessible names are built from the label and
    // button texts just assigned.
    NameFields();
}

void SoundsPage::NameFields()
{
    // Only the main column's boxes can be buddies of the row labels; the single column's boxes get
    // names that combine row and column instead.
    for (const auto& [label, field] : {std::pair<QLabel*, QWidget*>{lblBlind, cbBlind}, {lblMinute, cbMinute},
                                       {lblSecond, cbSecond}})
        label->setBuddy(field);
    const auto both = OptionsFields::RowAndColumn;
    cbBlindSingle->setAccessibleName(both(lblBlind, lblSoundSingle->text()));
    cbMinuteSingle->setAccessibleName(both(lblMinute, lblSoundSingle->text()));
    cbSecondSingle->setAccessibleName(both(lblSecond, lblSoundSingle->text()));
    // The sound tests and the resets of both columns: row and column name them.
    bbnTestBlind->setAccessibleName(both(lblBlind, lblSoundMain->text()));
    bbnTestMinute->setAccessibleName(both(lblMinute, lblSoundMain->text()));
    bbnTestSecond->setAccessibleName(both(lblSecond, lblSoundMain->text()));
    bbnTestBlindSingle->setAccessibleName(both(lblBlind, lblSoundSingle->text()));
    bbnTestMinuteSingle->setAccessibleName(both(lblMinute, lblSoundSingle->text()));
    bbnTestSecondSingle->setAccessibleName(both(lblSecond, lblSoundSingle->text()));
    bbnResetSounds->setAccessibleName(both(lblSoundMain, bbnResetSounds->text()));
    bbnResetSoundsSingle->setAccessibleName(both(lblSoundSingle, bbnResetSoundsSingle->text()));
}

QList<QComboBox*> SoundsPage::Boxes(bool main, bool single) const
{
    QList<QComboBox*> boxes;
    if (main)
        boxes << cbBlind << cbMinute << cbSecond;
    if (single)
        boxes << cbBlindSingle << cbMinuteSingle << cbSecondSingle;
    return boxes;
}

void SoundsPage::Clear()
{
    for (QComboBox* b : Boxes())
        b->clear();
}

void SoundsPage::Load(const TIniForm& settings, SoundCatalogue& sounds, bool main, bool single)
{
    const QList<QComboBox*> boxes = Boxes();
    for (int i = 0; i < boxes.size(); ++i) {
        // Indexes 0 to 2 are the main column and 3 to 5 the single one, so a column not asked for
        // keeps its current items.
        if ((i < 3 && !main) || (i >= 3 && !single))
            continue;
        QComboBox* box = boxes[i];
        // A file without a row in Sounds is offered under its file name.
        const QString name = sounds.NameFor(settings.*kSoundFields[i]);
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(sounds.Names());
        // findText gives -1 for a name not in the list, which leaves the box with no current item.
        box->setCurrentIndex(box->findText(name));
    }
}

void SoundsPage::Save(TIniForm& settings, const SoundCatalogue& sounds) const
{
    const QList<QComboBox*> boxes = Boxes();
    // All six boxes are written, whichever columns Load filled; a text that no entry has yields an
    // empty file.
    for (int i = 0; i < boxes.size(); ++i)
        settings.*kSoundFields[i] = sounds.FileOf(boxes[i]->currentText());
}
