#pragma once
// Source of monotonic time for the level clock. The program uses the steady
// system clock; tests hand in a clock they move by hand.
#include <QtGlobal>

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Milliseconds since an arbitrary fixed point; never goes backwards.
    virtual qint64 nowMs() const = 0;

    // The steady system clock shared by every level clock of the program.
    static MonotonicClock* system();
};
