/*
 * Build takes one snapshot of a TSeats seating: the table count, the rows as seats + 2, the names
 * from GetAllNames and each cell's occupant from cellAt. Every later query reads only that
 * snapshot. Row 0 and column 0 are computed titles and labels, and the other texts come from the
 * stored names. Cells out of range give empty text or an empty SeatCell.
 */
#include "seatgridlayout.h"

#include "core/pasformat.h"
#include "core/rscaptions.h"
#include "core/rsseating.h"

#include <algorithm>
#include <cmath>

const QColor SeatGridLayout::kCream(0xFF, 0xFB, 0xF0);
const QColor SeatGridLayout::kMaroon(0x80, 0x00, 0x00);

void SeatGridLayout::Build(TSeats& seats, int nameLength)
{
    // Without a filled grid, or with no tables, the layout falls back to 0 tables and 2 rows: only
    // the title and dealer rows.
    const bool grid = seats.FilledGrid() && seats.Tables() >= 1;
    m_tables = grid ? seats.Tables() : 0;
    m_rows = grid ? seats.Seats() + 2 : 2;
    m_names = grid ? seats.GetAllNames(nameLength) : std::vector<std::vector<QString>>{};
    // Entry 0 of m_cells stays default, so tables index directly from 1; each column holds m_rows
    // - 1 cells, the dealer at 0 and seat s at s.
    m_cells.assign(m_tables + 1, std::vector<SeatCell>(std::max(0, m_rows - 1)));
    for (int t = 1; t <= m_tables; ++t)
        for (int s = 0; s + 1 < m_rows; ++s)
            m_cells[t][s] = seats.cellAt(t, s);
}

QString SeatGridLayout::text(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column > m_tables)
        return QString();
    if (row == 0)
        return column == 0 ? QString() : pasFormat(rsTable.text() + QStringLiteral(" %0:D"), {column});
    if (column == 0)
        return row == 1 ? rsDealer.text() + QLatin1Char(':') : pasFormat(rsPlace.text() + QStringLiteral(" %0:D"), {row - 1});
    const auto& col = m_names[column];
    // A name list shorter than the column gives empty text instead of an access out of range.
    return row - 1 < int(col.size()) ? col[row - 1] : QString();
}

SeatGridLayout::Align SeatGridLayout::alignment(int row, int column) const
{
    return row == 1 && column == 0 ? Align::Right : Align::Center;
}

SeatCell SeatGridLayout::occupant(int row, int column) const
{
    if (row < 1 || row >= m_rows || column < 1 || column > m_tables)
        return SeatCell{};
    return m_cells[column][row - 1];
}

SeatGridLayout::Paint SeatGridLayout::paint(int row, int column) const
{
    if (row != 1 || column < 1)
        return Paint::Plain;
    const SeatCell c = occupant(row, column);
    if (c.isClosedMark())
        return Paint::Closed;
    return c.kind == PlayDealer ? Paint::PlayingDealer : Paint::Plain;
}

bool SeatGridLayout::draggable(int row, int column) const
{
    const SeatCell c = occupant(row, column);
    // The cell needs an occupant that is not the closed mark and has shown text; headers and
    // out-of-range cells fail through occupant's empty SeatCell.
    return !c.isEmpty() && !c.isClosedMark() && !text(row, column).isEmpty();
}

QList<int> SeatGridLayout::columnWidths(const std::function<int(const QString&)>& textWidth) const
{
    QList<int> widths;
    for (int c = 0; c < columnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < m_rows; ++r)
            widest = std::max(widest, textWidth(text(r, c)));
        widths.append(widest + 30);
    }
    return widths;
}

int SeatGridLayout::rowHeight(int dpi, int fontSize)
{
    // Example: 96 dpi and 12 points: 96 × 12 / 72 = 16, plus 20 gives 36.
    return int(std::lround(double(dpi) * fontSize / 72.0)) + 20;
}

int SeatGridLayout::balanceWindowWidth(int columns, int screenWidth)
{
    // Example: 4 columns (3 tables) give 3 × 125 + 380 = 755; a screen width of 0 or less sets no
    // limit.
    const int wanted = (columns - 1) * 125 + 380;
    return screenWidth > 0 ? std::min(wanted, screenWidth) : wanted;
}
