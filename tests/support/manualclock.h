#pragma once
// A monotonic clock that only moves when a test moves it.
#include "clock/monotonicclock.h"

class ManualClock : public MonotonicClock {
public:
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }
    void set(qint64 ms) { m_now = ms; }

private:
    qint64 m_now = 1000000;
};
