/*
 * Shows one picture in a widget. loadData decodes the bytes through PictureReader into m_pixmap,
 * and paintEvent fits that pixmap to the widget, keeping the scaled copy in m_scaled until the
 * size or the picture changes. The box lets mouse events through until setDoubleClickable turns
 * them on, and it registers its accessibility factory once.
 */
#include "picturebox.h"

#include "picturereader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {
// For assistive technology a picture is a graphic named by its accessible name.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

void installAccessibility()
{
    // The static initialiser runs the lambda only once, so the factory is installed a single time
    // however many boxes are built.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    installAccessibility();
}

void PictureBox::setDoubleClickable(bool on)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

bool PictureBox::loadData(const QByteArray& data)
{
    const PictureReader::Result picture = PictureReader::Read(data);
    if (picture.image.isNull()) {
        clear();
        return false;
    }
    m_pixmap = QPixmap::fromImage(picture.image);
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

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT DoubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    // The target is in device pixels so the copy is sharp on dense screens: an 800 x 600 picture
    // in a 200 x 200 box at ratio 2 fits 400 x 400 and scales to 400 x 300.
    const QSize target = m_pixmap.size().scaled(size() * dpr, Qt::KeepAspectRatio);
    if (m_scaled.isNull() || m_scaled.size() != target) {
        m_scaled = m_pixmap.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(dpr);
    }
    const QSizeF s = QSizeF(m_scaled.size()) / dpr;
    QPainter p(this);
    p.drawPixmap(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), m_scaled);
}
