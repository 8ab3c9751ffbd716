#pragma once
// A label that fills its box: the text is drawn in the largest font of its
// family that fits the label's width and height. Clock texts, counters and
// captions of the clock windows all use it, so text sizes follow the layout.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

class FitLabel : public QWidget {
    Q_OBJECT
public:
    explicit FitLabel(const QString& family, bool bold, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setAlignment(Qt::Alignment alignment);
    void setFamily(const QString& family);
    // Draws on the parent's background colour (fast to paint); off for labels
    // over a picture.
    void setOpaque(bool opaque);
    // Fits the drawn glyphs rather than the font's line (ascent and descent)
    // into the height, and centres them: for figures the room reads from afar
    // (the countdown, the blinds), whose digits have no descenders. The ink is
    // taken as at least a digit's height, so "-" is not blown up.
    void setFitInk(bool on);
    // The pixel size the text is drawn with at the present size (0 when empty).
    int fittedPixelSize() const;

    // Largest pixel size (2 .. maxSize) at which `text` fits `box` in `font`:
    // its advance within the width, and its line (or, with `ink`, its glyphs)
    // within the height.
    static int fitPixelSize(QFont font, const QString& text, const QSizeF& box, int maxSize = 1000, bool ink = false);
    // The glyphs' extent of `text` at the font's size, relative to the baseline,
    // at least that of a digit.
    static QRectF inkRect(const QFont& font, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont m_font;
    QString m_text;
    QColor m_color = Qt::white;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_opaque = true;
    bool m_fitInk = false;
    // The drawn text, kept until text, size, colour or font change; most
    // labels of a clock change rarely, and large text is costly to draw.
    QPixmap m_cache;
    mutable int m_fitSize = -1;
    mutable QString m_fitText;
    mutable QSize m_fitBox;
};
