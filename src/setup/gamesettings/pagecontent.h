#pragma once
// What a page shows that the user can change, as one value: the texts of its
// edits (an open cell editor included), the state of its check boxes, radio
// buttons and combo boxes, and every cell of its lists and grids. Two equal
// values mean the user changed nothing in between; the game settings window
// uses it to tell "left again as it was" from "changed after a failed save".
#include <QByteArray>

class QWidget;

QByteArray PageContent(const QWidget* page);
