/*
 * Carries the dragged ids as a string list. It serves them under one custom format as UTF-8 lines,
 * and its static readers accept either this object itself or any mime data that carries that
 * format.
 */
#include "stringsdragobject.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

const QString TStringsDragObject::MimeType = QStringLiteral("application/x-brelvantix-ids");

TStringsDragObject::TStringsDragObject(QWidget* AControl) : FControl(AControl)
{
}

QStringList TStringsDragObject::formats() const
{
    return {MimeType};
}

bool TStringsDragObject::hasFormat(const QString& mimeType) const
{
    return mimeType == MimeType;
}

QVariant TStringsDragObject::retrieveData(const QString& mimeType, QMetaType type) const
{
    Q_UNUSED(type);
    if (mimeType != MimeType)
        return {};
    // The requested type is ignored; the ids always come back as newline-joined UTF-8 bytes.
    return FItems.join(QLatin1Char('\n')).toUtf8();
}

bool TStringsDragObject::IsStringsDrag(const QMimeData* data)
{
    return data && (qobject_cast<const TStringsDragObject*>(data) || data->hasFormat(MimeType));
}

QStringList TStringsDragObject::ItemsOf(const QMimeData* data)
{
    if (!data)
        return {};
    // The object is read directly, with no text round trip.
    if (auto* own = qobject_cast<const TStringsDragObject*>(data))
        return own->Items();
    if (!data->hasFormat(MimeType))
        return {};
    const QString text = QString::fromUtf8(data->data(MimeType));
    // Splitting an empty text would yield one empty id, so an empty text gives no ids at all.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList TStringsDragObject::SelectedIds(const QAbstractItemView* view, int column, int role)
{
    if (!view || !view->selectionModel())
        return {};
    QModelIndexList rows = view->selectionModel()->selectedRows(column);
    // selectedRows lists rows in the order they were selected, so they are sorted by row number.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList ids;
    for (const QModelIndex& i : rows)
        ids << i.data(role).toString();
    return ids;
}
