#pragma once
// A picture drawn as large as its box allows, keeping its proportions, centred.
#include <QPixmap>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Loads PNG, JPEG or BMP data; anything unreadable clears the picture.
    bool loadData(const QByteArray& data);
    void clear();
    bool isEmpty() const { return m_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    QPixmap m_scaled; // m_pixmap at the present size
};
