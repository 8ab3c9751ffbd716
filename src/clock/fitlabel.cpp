/*
 * Paints one line of text at the largest pixel size that fits the widget, and caches both the
 * fitted size and the drawn pixmap. fittedPixelSize binary-searches a size through fitPixelSize
 * and remembers it for the current text and widget size. paintEvent renders into m_cache once and
 * afterwards only copies it to the screen. Every setter that changes what is drawn clears the
 * pixmap, and setFamily and setFitInk also reset m_fitSize, so the next paint rebuilds whatever is
 * out of date.
 */
#include "fitlabel.h"

#include "clockaccessibility.h"
#include "readablecolor.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {
// Room kept free around the text, as a share of the box; a label fitting its
// ink keeps less at the sides, its glyphs' own bearings leave some.
constexpr double cMargin = 0.04;
constexpr double cInkSideMargin = 0.02;
}

FitLabel::FitLabel(const QString& family, bool bold, QWidget* parent) : QWidget(parent)
{
    m_font.setFamily(family);
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setBold(bold);
    // Mouse events pass through to the widget underneath, so a click on a label reaches its panel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque from the start, to match m_opaque's initial true; setOpaque keeps the attribute and
    // the flag in step.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ClockAccessibility::install();
}

void FitLabel::setText(const QString& text)
{
    // An unchanged text keeps the cached pixmap and sends no accessibility event.
    if (text == m_text)
        return;
    m_text = text;
    m_cache = QPixmap();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

void FitLabel::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_cache = QPixmap();
    update();
}

void FitLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_cache = QPixmap();
    update();
}

void FitLabel::setOpaque(bool opaque)
{
    m_opaque = opaque;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    m_cache = QPixmap();
    update();
}

void FitLabel::setFitInk(bool on)
{
    m_fitInk = on;
    m_fitSize = -1;
    m_cache = QPixmap();
    update();
}

void FitLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange
        || event->type() == QEvent::EnabledChange)
        m_cache = QPixmap();
    QWidget::changeEvent(event);
}

void FitLabel::setFamily(const QString& family)
{
    m_font.setFamily(family);
    m_fitSize = -1;
    m_cache = QPixmap();
    update();
}

QRectF FitLabel::inkRect(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(font);
    // Both boxes are measured from the same baseline origin, with top negative above it, so the
    // union keeps the highest and the lowest ink of either.
    return fm.tightBoundingRect(text).united(fm.tightBoundingRect(QStringLiteral("0")));
}

int FitLabel::fitPixelSize(QFont font, const QString& text, const QSizeF& box, int maxSize, bool ink)
{
    // Empty text or a box under one pixel gives 0, which paintEvent treats as nothing to draw.
    if (text.isEmpty() || box.width() < 1 || box.height() < 1)
        return 0;
    // fits sets the size on the local copy of font, so each probe measures the text at px.
    const auto fits = [&](int px) {
        font.setPixelSize(px);
        const QFontMetricsF fm(font);
        const qreal height = ink ? inkRect(font, text).height() : fm.ascent() + fm.descent();
        return fm.horizontalAdvance(text) <= box.width() && height <= box.height();
    };
    int lo = 2;
    // Glyphs are lower than their line: with `ink` the size may pass the height.
    int hi = std::max(2, std::min(maxSize, int(box.height()) * (ink ? 3 : 1) + 1));
    // When even 2 px does not fit, 2 is returned anyway, and the text is drawn overflowing rather
    // than not at all.
    if (!fits(lo))
        return lo;
    while (lo < hi) {
        // Rounding the midpoint up lets lo = mid make progress; with lo 2 and hi 3, mid is 3, and
        // the loop ends either way.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int FitLabel::fittedPixelSize() const
{
    // The size is recomputed only when the text or widget size differs from the last fit, or when
    // a setter reset m_fitSize. That is why a const call may update the mutable fields.
    if (m_fitSize < 0 || m_fitText != m_text || m_fitBox != size()) {
        const double side = m_fitInk ? cInkSideMargin : cMargin;
        // The height always loses 4 %, and the width loses 4 % on each side, or 2 % when fitting
        // ink. A 400 × 100 label therefore fits into 368 × 96, or 384 × 96 with ink.
        const QSizeF box(width() * (1 - 2 * side), height() * (1 - cMargin));
        m_fitSize = fitPixelSize(m_font, m_text, box, 1000, m_fitInk);
        m_fitText = m_text;
        m_fitBox = size();
    }
    return m_fitSize;
}

void FitLabel::resizeEvent(QResizeEvent* event)
{
    m_fitSize = -1;
    m_cache = QPixmap();
    QWidget::resizeEvent(event);
}

void FitLabel::paintEvent(QPaintEvent*)
{
    const int px = fittedPixelSize();
    // A transparent label with nothing to draw paints nothing, while an opaque one still fills its
    // background.
    if (px <= 0 && !m_opaque)
        return;
    const qreal dpr = devicePixelRatioF();
    // The pixmap is rebuilt when it was cleared or when the window's screen has another pixel
    // ratio. It is sized in device pixels so the text stays sharp.
    if (m_cache.isNull() || m_cache.devicePixelRatio() != dpr) {
        m_cache = QPixmap(size() * dpr);
        m_cache.setDevicePixelRatio(dpr);
        // The fill colour comes from the parent's palette, since the label sits on its panel;
        // without a parent, the label's own palette is used.
        const QWidget* back = parentWidget() ? parentWidget() : this;
        const QColor backColor = back->palette().color(QPalette::Window);
        m_cache.fill(m_opaque ? backColor : QColor(Qt::transparent));
        if (px > 0) {
            QFont f = m_font;
            f.setPixelSize(px);
            QPainter cp(&m_cache);
            cp.setRenderHint(QPainter::TextAntialiasing);
            cp.setFont(f);
            // Disabled: dimmed, yet readable on the background.
            cp.setPen(isEnabled() ? m_color : ReadableColor::disabledText(m_color, backColor));
            const int mx = int(width() * (m_fitInk ? cInkSideMargin : cMargin));
            if (m_fitInk) {
                // The glyphs centred in the height, whatever the font's line.
                const QRectF ink = inkRect(f, m_text);
                const qreal advance = QFontMetricsF(f).horizontalAdvance(m_text);
                qreal x = mx;
                if (m_alignment & Qt::AlignRight)
                    x = width() - mx - advance;
                else if (m_alignment & Qt::AlignHCenter)
                    x = (width() - advance) / 2;
                // Puts the ink's vertical centre at the widget's. With ink 60 high and top −60 in
                // a 100 px label, the baseline is (100 − 60) / 2 + 60 = 80.
                const qreal baseline = (height() - ink.height()) / 2 - ink.top();
                cp.drawText(QPointF(x, baseline), m_text);
            } else {
                // Without ink fitting, QPainter places the font's full line inside the rect, inset
                // by mx at the sides only.
                cp.drawText(rect().adjusted(mx, 0, -mx, 0), int(m_alignment) | Qt::TextSingleLine, m_text);
            }
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache);
}
