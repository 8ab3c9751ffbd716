/*
 * Provides the shared steady clock returned by MonotonicClock::system, built on QElapsedTimer.
 */
#include "monotonicclock.h"

#include <QElapsedTimer>

namespace {
class SteadyClock final : public MonotonicClock {
public:
    SteadyClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
}

MonotonicClock* MonotonicClock::system()
{
    // Built on the first call only, so every caller shares one zero point.
    static SteadyClock clock;
    return &clock;
}
