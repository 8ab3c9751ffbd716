#pragma once
// One list of the table layout page (players, playing dealers or dealers):
// the display names, with the id under IdRole. Rows of a draggable list leave
// as a string drag object naming the list's view as its control.
#include "setup/entrants/tablelayoutstore.h"

#include <QAbstractListModel>
#include <QPointer>

class LayoutListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;

    explicit LayoutListModel(QObject* parent = nullptr);

    void setEntries(QList<LayoutEntry> entries);
    const QList<LayoutEntry>& entries() const { return m_entries; }
    QList<int> ids() const;
    void insertAtTop(const LayoutEntry& entry);
    void removeEntry(int row);
    // The view whose drags carry this list's rows.
    void setDragControl(QWidget* view) { m_view = view; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    QList<LayoutEntry> m_entries;
    QPointer<QWidget> m_view;
};
