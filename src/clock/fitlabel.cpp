#include "fitlabel.h"

#include "clockaccessibility.h"
#include "readablecolor.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {
// Room kept free around the text, as a share of the box.
constexpr double cMargin = 0.04;
}

FitLabel::FitLabel(const QString& family, bool bold, QWidget* parent) : QWidget(parent)
{
    m_font.setFamily(family);
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setBold(bold);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ClockAccessibility::install();
}

void FitLabel::setText(const QString& text)
{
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

int FitLabel::fitPixelSize(QFont font, const QString& text, const QSizeF& box, int maxSize)
{
    if (text.isEmpty() || box.width() < 1 || box.height() < 1)
        return 0;
    const auto fits = [&](int px) {
        font.setPixelSize(px);
        const QFontMetricsF fm(font);
        return fm.horizontalAdvance(text) <= box.width() && fm.ascent() + fm.descent() <= box.height();
    };
    int lo = 2;
    int hi = std::max(2, std::min(maxSize, int(box.height()) + 1));
    if (!fits(lo))
        return lo;
    while (lo < hi) {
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
    if (m_fitSize < 0 || m_fitText != m_text || m_fitBox != size()) {
        const QSizeF box(width() * (1 - 2 * cMargin), height() * (1 - cMargin));
        m_fitSize = fitPixelSize(m_font, m_text, box);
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
    if (px <= 0 && !m_opaque)
        return;
    const qreal dpr = devicePixelRatioF();
    if (m_cache.isNull() || m_cache.devicePixelRatio() != dpr) {
        m_cache = QPixmap(size() * dpr);
        m_cache.setDevicePixelRatio(dpr);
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
            const int mx = int(width() * cMargin);
            cp.drawText(rect().adjusted(mx, 0, -mx, 0), int(m_alignment) | Qt::TextSingleLine, m_text);
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache);
}
