/*
 * Collects seating writes into one changed signal per game. touch adds a game id to a set and, on
 * the first id after a flush, queues a single flush call; ids below zero, and touches made before
 * the application object exists, are dropped. flush empties the set before emitting, so a slot
 * that touches again queues the next flush.
 */
#include "seatingwatch.h"

#include <QCoreApplication>
#include <QMetaObject>

SeatingWatch& SeatingWatch::instance()
{
    static SeatingWatch watch;
    return watch;
}

void SeatingWatch::touch(int gameId)
{
    SeatingWatch& w = instance();
    if (gameId < 0 || !QCoreApplication::instance())
        return;
    const bool first = w.m_pending.isEmpty();
    w.m_pending.insert(gameId);
    if (first)
        QMetaObject::invokeMethod(&w, &SeatingWatch::flush, Qt::QueuedConnection);
}

void SeatingWatch::flush()
{
    const QSet<int> games = std::exchange(m_pending, {});
    for (int id : games)
        Q_EMIT changed(id);
}
