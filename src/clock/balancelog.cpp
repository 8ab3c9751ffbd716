/*
 * Keeps balancing actions as groups in insertion order. Rows flattens them into display rows, and
 * UndoLast reverses only the newest group through TSeats.
 */
#include "balancelog.h"

namespace {
const QString kStartClose = QStringLiteral("Start Close");
const QString kEndClose = QStringLiteral("End Close");
const QString kSentHomeTable = QStringLiteral("Feier");
const QString kSentHomeSeat = QStringLiteral("abend");

BalanceRow moveRow(const SeatMove& m, const QString& name)
{
    // A move that sends the occupant home shows the fixed table and seat texts instead of numbers.
    if (m.sentHome())
        return {name, kSentHomeTable, kSentHomeSeat};
    return {name, QString::number(m.toTable), QString::number(m.toSeat)};
}
}

void BalanceLog::AddMove(const SeatMove& move, const QString& name)
{
    m_groups.append(Group{0, {move}, {name}});
}

void BalanceLog::AddBreakUp(int table, const QList<SeatMove>& moves, const QStringList& names)
{
    m_groups.append(Group{table, moves, names});
}

QList<BalanceRow> BalanceLog::Rows() const
{
    QList<BalanceRow> rows;
    for (const Group& g : m_groups) {
        if (g.closedTable > 0)
            rows.append({kStartClose, QString::number(g.closedTable), QString()});
        for (int i = 0; i < g.moves.size(); ++i)
            rows.append(moveRow(g.moves[i], g.names.value(i)));
        if (g.closedTable > 0)
            rows.append({kEndClose, QString::number(g.closedTable), QString()});
    }
    return rows;
}

SeatStatus BalanceLog::UndoLast(TSeats& seats)
{
    if (m_groups.isEmpty())
        return SeatStatus::NotFound;
    const Group& g = m_groups.last();
    const SeatStatus st = seats.UndoMoves(g.moves, g.closedTable);
    // The group stays when the seats refuse the undo, so a later try undoes the same group.
    if (ok(st))
        m_groups.removeLast();
    return st;
}
