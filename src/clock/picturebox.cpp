#include "picturebox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool PictureBox::loadData(const QByteArray& data)
{
    QPixmap pm;
    if (data.isEmpty() || !pm.loadFromData(data)) {
        clear();
        return false;
    }
    m_pixmap = pm;
    update();
    return true;
}

void PictureBox::clear()
{
    m_pixmap = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize s = m_pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawPixmap(target, m_pixmap);
}
