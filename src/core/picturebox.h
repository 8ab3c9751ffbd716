#pragma once
// A picture drawn as large as its box allows, keeping its proportions, centred.
#include <QPixmap>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Loads a picture in any readable format (recognised by content; a large
    // one is read scaled down, see PictureReader); anything unreadable clears
    // the picture and gives false.
    bool loadData(const QByteArray& data);
    void clear();
    bool isEmpty() const { return m_pixmap.isNull(); }
    // The picture as loaded (after any scaling on reading).
    QSize pictureSize() const { return m_pixmap.size(); }

    // Whether the box reports a double click (DoubleClicked); off by default,
    // when mouse events pass through the box to what lies below it.
    void setDoubleClickable(bool on);

Q_SIGNALS:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap m_pixmap;
    QPixmap m_scaled; // m_pixmap at the present size
};
