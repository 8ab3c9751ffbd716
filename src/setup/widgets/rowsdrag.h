#pragma once
// The drag object of a list's dragged rows: the ids of the rows of `indexes`
// (each row once, in display order) as a string drag object bound to `control`.
#include <QModelIndexList>
#include <functional>

class QMimeData;
class QWidget;

QMimeData* RowsDragObject(QWidget* control, const QModelIndexList& indexes, const std::function<int(int row)>& idAt);
