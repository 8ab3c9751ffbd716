#pragma once
// The accessibility tree Qt exposes for a window, read the way a screen reader
// meets it (QAccessible::queryAccessibleInterface, child(i), text(Name),
// state()). Problems() lists, one line each with the path to the node:
//  - a control the user can reach (shown, and enabled or focusable) without a
//    name; controls are the roles a user operates or reads as a whole (buttons,
//    fields, lists, tables, tabs, pictures, charts, ...) and a leaf of
//    the plain widget role (a widget that paints something of its own);
//  - two reachable controls (or column headers) of one role under one parent
//    with the same name;
//  - a table or tree that lists a column its view hides, as a column or as a
//    column header.
// Nodes that are invisible or offscreen are skipped with all they contain.
#include <QStringList>

class QWidget;

namespace AccessibleTree {
QStringList Problems(QWidget* window);
// Whether Qt reports `widget` as shown in the tree (not invisible, not offscreen).
bool Shown(QWidget* widget);
}
