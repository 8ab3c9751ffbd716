#pragma once
// What travels with the mouse when rows are dragged from one list to another:
// the ids of the dragged rows as decimal texts, in the source list's order.
//
// Source: make one with the list as AControl, fill Items, hand it to a QDrag
// (which owns and frees it when the drag ends, dropped or cancelled).
// Target: accept a drag only when IsStringsDrag(mimeData) and read the ids with
// ItemsOf(mimeData); the source control is never looked at.
#include <QMimeData>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractItemView;

class TStringsDragObject : public QMimeData {
    Q_OBJECT
public:
    explicit TStringsDragObject(QWidget* AControl);

    QStringList& Items() { return FItems; }
    const QStringList& Items() const { return FItems; }
    QWidget* Control() const { return FControl.data(); }

    // The ids are also offered under this format (one per line), so a drop that
    // gets a copy of the data still reads them.
    static const QString MimeType;
    QStringList formats() const override;

    static bool IsStringsDrag(const QMimeData* data);
    static QStringList ItemsOf(const QMimeData* data);

    // The texts in `column` (under `role`) of the selected rows of a list, in
    // display order, whatever order they were selected in.
    static QStringList SelectedIds(const QAbstractItemView* view, int column, int role = Qt::DisplayRole);

protected:
    bool hasFormat(const QString& mimeType) const override;
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QStringList FItems;
    QPointer<QWidget> FControl;
};
