#pragma once
// A horizontal header with two title rows: the lower row shows the model's
// DisplayRole title, the upper row its TopTitleRole title (empty for none).
#include <QHeaderView>

class TwoRowHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int TopTitleRole = Qt::UserRole + 10;

    explicit TwoRowHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
