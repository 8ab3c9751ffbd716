/*
 * Lays out one grid row per entry of kColorRows, with a main colour box in column 1 and, where the
 * row names one, a single-clock box in column 2. The two reset buttons sit under the last row.
 * mainColorBoxes follows kColorRows index for index, while singleColorBoxes skips rows without a
 * single field, so Load and Save map it through singleRows(). Each box's colour change is
 * forwarded as colorPicked with that box, and each reset button as resetRequested with its column.
 */
#include "setup/options/colorspage.h"

#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"
#include "setup/widgets/colorbox.h"

#include "core/iniform.h"
#include "core/rscaptions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One colour row: the object names of its boxes and the TIniForm members they show. A null
// `single` goes with a null `singleField`.
struct ColorRow {
    const char* main;
    const char* single; // nullptr: main clock only
    TColor TIniForm::*mainField;
    TColor TIniForm::*singleField;
};
// This order is the grid's row order. It must match the caption list in Localize, which is applied
// by index.
const ColorRow kColorRows[] = {
    {"cbFontStatic", "cbFontStaticSingle", &TIniForm::clFontStatic, &TIniForm::clFontStaticSingle},
    {"cbFontFlex", "cbFontFlexSingle", &TIniForm::clFontFlex, &TIniForm::clFontFlexSingle},
    {"cbStatFont", "cbStatFontSingle", &TIniForm::clStatFont, &TIniForm::clStatFontSingle},
    {"cbStatBack", "cbStatBackSingle", &TIniForm::clStatBack, &TIniForm::clStatBackSingle},
    {"cbMainBack", "cbMainBackSingle", &TIniForm::clMainBack, &TIniForm::clMainBackSingle},
    {"cbTopBack", "cbTopBackSingle", &TIniForm::clTopBack, &TIniForm::clTopBackSingle},
    {"cbMenuBack", "cbMenuBackSingle", &TIniForm::clMenuBack, &TIniForm::clMenuBackSingle},
    {"cbPriceBack", nullptr, &TIniForm::clPriceBack, nullptr},
    {"cbPriceFont", nullptr, &TIniForm::clPriceFont, nullptr},
};

// The rows that have a box in the single column, in order.
QList<const ColorRow*> singleRows()
{
    // Built anew on each call. Index i matches singleColorBoxes[i] because the constructor appends
    // the single boxes while walking the same table in the same order.
    QList<const ColorRow*> rows;
    for (const ColorRow& r : kColorRows)
        if (r.single)
            rows << &r;
    return rows;
}
}

ColorsPage::ColorsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsColors"));
    auto* outer = new QVBoxLayout(this);
    grpColors = new QGroupBox(this);
    auto* grid = new QGridLayout(grpColors);
    lblColorMain = new QLabel(grpColors);
    lblColorSingle = new QLabel(grpColors);
    // Row 0 holds the column headings, so colour rows start at row 1, with the caption label in
    // column 0.
    grid->addWidget(lblColorMain, 0, 1);
    grid->addWidget(lblColorSingle, 0, 2);
    int row = 1;
    for (const ColorRow& r : kColorRows) {
        auto* label = new QLabel(grpColors);
        colorLabels << label;
        grid->addWidget(label, row, 0);
        auto* box = new ColorBox(grpColors);
        box->setObjectName(QLatin1String(r.main));
        mainColorBoxes << box;
        grid->addWidget(box, row, 1);
        // The lambda captures the box so the signal carries the box itself; the ColorBox's own
        // QObject argument is dropped.
        connect(box, &ColorBox::colorChanged, this, [this, box](QObject*, TColor c) { Q_EMIT colorPicked(box, c); });
        if (r.single) {
            auto* single = new ColorBox(grpColors);
            single->setObjectName(QLatin1String(r.single));
            singleColorBoxes << single;
            grid->addWidget(single, row, 2);
            connect(single, &ColorBox::colorChanged, this,
                    [this, single](QObject*, TColor c) { Q_EMIT colorPicked(single, c); });
        }
        ++row;
    }
    bbnResetColors = new QPushButton(grpColors);
    bbnResetColors->setObjectName(QStringLiteral("bbnResetColors"));
    bbnResetColorsSingle = new QPushButton(grpColors);
    bbnResetColorsSingle->setObjectName(QStringLiteral("bbnResetColorsSingle"));
    // The reset buttons take the row after the last colour row, which is row 10 for the nine
    // entries. The stretch on column 3 keeps the boxes packed to the left.
    grid->addWidget(bbnResetColors, row, 1);
    grid->addWidget(bbnResetColorsSingle, row, 2);
    grid->setColumnStretch(3, 1);
    connect(bbnResetColors, &QPushButton::clicked, this, [this] { Q_EMIT resetRequested(false); });
    connect(bbnResetColorsSingle, &QPushButton::clicked, this, [this] { Q_EMIT resetRequested(true); });
    outer->addWidget(grpColors);
    outer->addStretch(1);
}

void ColorsPage::Localize()
{
    grpColors->setTitle(rsColors);
    lblColorMain->setText(rsColumnMain);
    lblColorSingle->setText(rsColumnSingle);
    // Label i gets text i, so these nine texts must stay in kColorRows order.
    const QString colorTexts[] = {rsColorFontStatic, rsColorFontFlex, rsColorStatFont, rsColorStatBack, rsColorMainBack,
                                  rsColorTopBack,    rsColorMenuBack, rsColorPriceBack, rsColorPriceFont};
    for (int i = 0; i < colorLabels.size(); ++i)
        colorLabels[i]->setText(colorTexts[i]);
    for (ColorBox* b : mainColorBoxes + singleColorBoxes)
        b->Localize();
    bbnResetColors->setText(rsBtnReset);
    bbnResetColorsSingle->setText(rsBtnReset);
    // Buddies and accessible names are set after the texts are in place, because they are built
    // from the label and heading texts.
    NameFields();
}

void ColorsPage::NameFields()
{
    const auto both = OptionsFields::RowAndColumn;
    bbnResetColors->setAccessibleName(both(lblColorMain, bbnResetColors->text()));
    bbnResetColorsSingle->setAccessibleName(both(lblColorSingle, bbnResetColorsSingle->text()));
    int single = 0;
    // `single` advances only on rows that have a single field, so each single box is named after
    // the caption of its own row. For example, row 6 (menu background) names single box 6, and
    // rows 7 and 8 name none.
    for (int i = 0; i < colorLabels.size() && i < mainColorBoxes.size(); ++i) {
        colorLabels[i]->setBuddy(mainColorBoxes[i]);
        if (kColorRows[i].single && single < singleColorBoxes.size())
            singleColorBoxes[single++]->setAccessibleName(both(colorLabels[i], lblColorSingle->text()));
    }
}

void ColorsPage::Load(const TIniForm& settings, bool main, bool single)
{
    // `main` and `single` choose the columns; a false flag leaves that column's boxes as they
    // were.
    if (main)
        for (int i = 0; i < mainColorBoxes.size(); ++i)
            mainColorBoxes[i]->setColor(settings.*(kColorRows[i].mainField));
    if (single) {
        const QList<const ColorRow*> rows = singleRows();
        for (int i = 0; i < singleColorBoxes.size(); ++i)
            singleColorBoxes[i]->setColor(settings.*(rows[i]->singleField));
    }
}

void ColorsPage::Save(TIniForm& settings) const
{
    // Unlike Load, Save always writes both columns.
    for (int i = 0; i < mainColorBoxes.size(); ++i)
        settings.*(kColorRows[i].mainField) = mainColorBoxes[i]->color();
    const QList<const ColorRow*> rows = singleRows();
    for (int i = 0; i < singleColorBoxes.size(); ++i)
        settings.*(rows[i]->singleField) = singleColorBoxes[i]->color();
}

bool ColorsPage::IsSingle(const ColorBox* box) const
{
    // The const_cast is needed because contains takes a ColorBox*; the box itself is not changed.
    return singleColorBoxes.contains(const_cast<ColorBox*>(box));
}
