#pragma once
// The list of catalogue items offered on the chips and logo pages: one column,
// the value or name, each item carrying its id in IdRole (not in a hidden
// column, which assistive technology would list). The page chooses single or multiple selection
// and whether items can be dragged; a drag carries the ids of the selected
// items in display order (TStringsDragObject) and starts only after the mouse
// has moved QApplication::startDragDistance(), so a double click still works.
#include "setup/catalogues/cataloguestore.h"

#include <QTreeWidget>
#include <functional>

class CatalogueListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CatalogueListView(QWidget* parent = nullptr);
    static constexpr int IdRole = Qt::UserRole;

    // Fills the list; the item with id `focusId` becomes selected and focused.
    void Fill(const QList<CatalogueItem>& items, int focusId);
    // The focused item's id, -1 for none.
    int FocusedId() const;
    // The id of the item after the focused one, -1 when it is the last or none.
    int NextId() const;
    // The id of the item before the focused one, -1 when it is the first or none.
    int PreviousId() const;
    int IdAt(int row) const;
    // Focuses and selects list row `row` as a click would.
    void FocusRow(int row);

    void setDragSource(bool on) { setDragEnabled(on); }
    // Called when a drag starts, before its data is taken.
    std::function<void()> OnStartDrag;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
    void startDrag(Qt::DropActions supportedActions) override;
};
