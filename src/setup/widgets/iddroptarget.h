#pragma once
// Makes a list view take drops of string drag objects (ids of dragged rows):
// `accepts` decides while the drag moves over the list, `dropped` receives the
// ids in the order they were dragged.
#include <QObject>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QMimeData;

class IdDropTarget : public QObject {
    Q_OBJECT
public:
    using Accepts = std::function<bool(const QMimeData* data, const QStringList& ids)>;
    using Dropped = std::function<void(const QStringList& ids)>;

    IdDropTarget(QAbstractItemView* view, Accepts accepts, Dropped dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Accepts m_accepts;
    Dropped m_dropped;
};
