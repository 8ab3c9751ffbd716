#pragma once
// What the seating grid of the seat distribution and table balancing windows
// shows, without widgets: texts, alignment, cell colours and sizes.
//
//   row 0:       ""         "Tisch 1"  "Tisch 2"  ...
//   row 1:       "Dealer:"  dealer of table 1 ...   (cream: a playing dealer,
//   row s + 1:   "Platz s"  seat s of table 1 ...    maroon: "Closed")
// Grid row r, column c stands for table c, seat r - 1.
#include "core/seats.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class SeatGridLayout {
public:
    enum class Paint { Plain, PlayingDealer, Closed };
    enum class Align { Center, Right };

    static const QColor kCream;  // #FFFBF0, a dealer cell holding a playing dealer
    static const QColor kMaroon; // #800000, the dealer cell of a closed table

    // Reads the seating's names (one query); nameLength 0 gives full surnames.
    void Build(TSeats& seats, int nameLength);

    int columnCount() const { return m_tables + 1; }
    // Seats + 2, and 2 when there is no seating.
    int rowCount() const { return m_rows; }
    int tables() const { return m_tables; }
    QString text(int row, int column) const;
    Align alignment(int row, int column) const;
    Paint paint(int row, int column) const;
    // The occupant shown at a grid cell, as it was when built.
    SeatCell occupant(int row, int column) const;
    // A drag may start here: a table column, a seat or dealer row, a name.
    bool draggable(int row, int column) const;

    // Each column: its widest text (title row included) + 30 pixels.
    QList<int> columnWidths(const std::function<int(const QString&)>& textWidth) const;
    // round(pixels per inch × font size ÷ 72) + 20.
    static int rowHeight(int dpi, int fontSize);
    // The balancing window's width: (columns − 1) × 125 + 380, within the screen.
    static int balanceWindowWidth(int columns, int screenWidth);

private:
    int m_tables = 0;
    int m_rows = 2;
    std::vector<std::vector<QString>> m_names;
    std::vector<std::vector<SeatCell>> m_cells;
};
