#pragma once
// The elapsed part of a level drawn as a pie from twelve o'clock clockwise
// inside a black disc.
#include <QColor>
#include <QWidget>

class TimePie : public QWidget {
    Q_OBJECT
public:
    explicit TimePie(QWidget* parent = nullptr);
    void setDegrees(int degrees);
    int degrees() const { return m_degrees; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_degrees = 0;
    QColor m_color = Qt::yellow;
};
