#pragma once
// Tells the windows that show a game's seating that it was written. TSeats
// touches a game with every write; `changed` follows once control is back in
// the event loop, one signal per game however many writes came before, so a
// listener that reloads then sees the outcome of the whole operation (committed
// or rolled back). GUI thread only, like every database access.
#include <QObject>
#include <QSet>

class SeatingWatch : public QObject {
    Q_OBJECT
public:
    static SeatingWatch& instance();
    // Notes a write to the seating of a game.
    static void touch(int gameId);

Q_SIGNALS:
    void changed(int gameId);

private:
    SeatingWatch() = default;
    void flush();
    QSet<int> m_pending;
};
