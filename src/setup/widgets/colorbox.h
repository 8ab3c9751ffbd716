#pragma once
// A drop-down of colours as the program stores them (TColor): the standard
// colours, "none", "default" and a custom colour picked in the colour dialog,
// each shown with a swatch and its name in the program's language ("Weiß" for
// clWhite; the INI keeps "clWhite"). colorChanged is emitted only when the
// colour really changes - by the user or by setColor.
#include "core/constants.h"

#include <QComboBox>
#include <functional>
#include <optional>

class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    TColor color() const { return m_color; }
    // Selects `color` (adding it as a custom entry when it is no standard one).
    void setColor(TColor color);

    // Picks the custom colour (the colour dialog by default; tests replace it).
    std::function<std::optional<TColor>(TColor current)> PickCustom;

    // Rewrites the entries' captions (after a language change).
    void Localize();

    // What an entry shows for `color`: its name ("Weiß"), a system colour's
    // constant ("clBtnFace"), or the value of any other colour ("#C0DCC0").
    static QString Caption(TColor color);

Q_SIGNALS:
    void colorChanged(QObject* Sender, TColor color);

private:
    void addColor(TColor color);
    void onActivated(int index);
    void selectColor(TColor color);
    TColor m_color = 0;
    bool m_hasColor = false;
};
