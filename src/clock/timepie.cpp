/*
 * Draws a black disc with a rim in the current colour and fills a sector of m_degrees from twelve
 * o'clock; the setters store their value and schedule a repaint. The widget ignores the mouse.
 */
#include "timepie.h"

#include "clockaccessibility.h"

#include <QPainter>
#include <cmath>

TimePie::TimePie(QWidget* parent) : QWidget(parent)
{
    ClockAccessibility::install();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TimePie::setDegrees(int degrees)
{
    degrees = std::clamp(degrees, 0, 360);
    if (degrees == m_degrees)
        return;
    m_degrees = degrees;
    update();
}

void TimePie::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void TimePie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int radius = int(std::rint(std::min(width(), height()) / 2.0)) - 1;
    if (radius <= 0)
        return;
    const QRect circle(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(m_color, 2));
    p.setBrush(Qt::black);
    p.drawEllipse(circle);
    if (m_degrees > 0) {
        p.setBrush(m_color);
        // Qt measures angles in sixteenths of a degree; 90 × 16 is twelve o'clock, and a negative
        // span runs clockwise.
        p.drawPie(circle, 90 * 16, -m_degrees * 16);
    }
}
