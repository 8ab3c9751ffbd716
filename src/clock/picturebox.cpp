/*
 * Shows one picture scaled to fit the widget with its aspect ratio kept, centred; loadData and
 * clear replace the source pixmap and drop the cached scaled copy, and paintEvent rebuilds that
 * copy only when the target size differs.
 */
#include "picturebox.h"

#include "clockaccessibility.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ClockAccessibility::install();
}

bool PictureBox::loadData(const QByteArray& data)
{
    QPixmap pm;
    if (data.isEmpty() || !pm.loadFromData(data)) {
        clear();
        return false;
    }
    m_pixmap = pm;
    // Dropping the cached copy makes the next paint rescale the new picture.
    m_scaled = QPixmap();
    update();
    return true;
}

void PictureBox::clear()
{
    m_pixmap = QPixmap();
    m_scaled = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    // The target is in device pixels: at a ratio of 2, a 100x50 box fits the picture into 200x100.
    const QSize target = m_pixmap.size().scaled(size() * dpr, Qt::KeepAspectRatio);
    if (m_scaled.isNull() || m_scaled.size() != target) {
        m_scaled = m_pixmap.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(dpr);
    }
    // Back to logical pixels so the centring offsets match width() and height().
    const QSizeF s = QSizeF(m_scaled.size()) / dpr;
    QPainter p(this);
    p.drawPixmap(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), m_scaled);
}
