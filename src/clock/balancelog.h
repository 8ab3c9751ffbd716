#pragma once
// The moves list of the table balancing window, without widgets: one group per
// action (a single move, or a table break-up with all its moves), shown as rows
// and taken back newest group first through TSeats::UndoMoves.
//
//   single move           ->  "Anna M."      "2"        "4"
//   break-up of table 3   ->  "Start Close"  "3"        ""
//                             "Bernd K."     "Feier"    "abend"   (dealer sent home)
//                             "Carla S."     "1"        "9"
//                             "End Close"    "3"        ""
#include "core/seats.h"

#include <QList>
#include <QString>
#include <QStringList>

struct BalanceRow {
    QString name;
    QString table;
    QString seat;
    bool operator==(const BalanceRow&) const = default;
};

class BalanceLog {
public:
    // `name`: the occupant's shortened name.
    void AddMove(const SeatMove& move, const QString& name);
    // `names`: one shortened name per move, in the same order.
    void AddBreakUp(int table, const QList<SeatMove>& moves, const QStringList& names);

    QList<BalanceRow> Rows() const;
    bool IsEmpty() const { return m_groups.isEmpty(); }
    void Clear() { m_groups.clear(); }

    // Takes back the newest group: every occupant returns to the cell he left, a
    // broken-up table is reopened. Ok removes the group's rows; a refusal (a cell
    // taken meanwhile, an occupant knocked out) changes nothing and keeps them.
    SeatStatus UndoLast(TSeats& seats);

private:
    struct Group {
        int closedTable = 0; // > 0 for a break-up
        QList<SeatMove> moves;
        QStringList names;
    };
    QList<Group> m_groups;
};
