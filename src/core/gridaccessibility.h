#pragma once
// What a table shows, for assistive technology. Every QTableView of the
// program (QTableWidget and our grids derived from it included) is described
// by our own interface instead of Qt's, which lists hidden columns (the id
// columns our grids keep beside what they show) as cells and column headers.
// Here a table has the columns the user sees, in the order he sees them.
//
// Children, in Qt's layout otherwise: the corner, the column headers, then row
// by row the row header and the row's cells; a header the view hides is there
// but invisible, like the cells scrolled out of sight. Example: columns "ID"
// (hidden), "Name", "Platz" and two rows give 9 children: corner, "Name",
// "Platz", row header 1, row 1's two cells, row header 2, row 2's two cells.
//
// The view itself announces focus and selection with child numbers counted
// over all its columns; the update handler installed here renumbers them in
// the order above before the platform reads them (an event about a cell of a
// hidden column is about the first shown cell of its row).
namespace GridAccessibility {
// Installs the interface factory and the update handler, once.
void install();
}
