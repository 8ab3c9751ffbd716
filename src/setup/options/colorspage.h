#pragma once
// The colours page of the program options: the colours of the main clock (nine)
// and of the single clock (seven), a reset for each column. It shows and takes
// back the colours of the settings it is given; what a reset does and what a
// picked colour means for the clocks is the window's business (colorPicked,
// resetRequested).
#include "core/constants.h"

#include <QList>
#include <QWidget>

class ColorBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TIniForm;

class ColorsPage : public QWidget {
    Q_OBJECT
public:
    explicit ColorsPage(QWidget* parent = nullptr);

    // Captions in the program's language; names every box by its row (and the
    // single column by its heading as well) for assistive technology.
    void Localize();
    // Shows the colours of `settings` in the main column, the single column or
    // both. A box whose colour changes announces it (colorPicked).
    void Load(const TIniForm& settings, bool main, bool single);
    // Writes every box's colour into `settings`.
    void Save(TIniForm& settings) const;
    // Whether `box` is one of the single clock's.
    bool IsSingle(const ColorBox* box) const;

Q_SIGNALS:
    // A box shows a new colour (picked, or loaded); its object name tells which.
    void colorPicked(ColorBox* box, TColor color);
    // Reset pressed under one column.
    void resetRequested(bool single);

private:
    void NameFields();

    QGroupBox* grpColors;
    QLabel *lblColorMain, *lblColorSingle;
    QList<QLabel*> colorLabels;
    QList<ColorBox*> mainColorBoxes, singleColorBoxes;
    QPushButton *bbnResetColors, *bbnResetColorsSingle;
};
