#pragma once

#include <chrono>
#include <memory>

namespace orvana {

// Runs every event's handler as the event arrives until a given time, and
// keeps the processor idle in between. The frame pacer waits through it.
//
// How a program waits for its next event or a time, whichever comes first,
// is the platform's business: the toolkit's own wait ends only on an event,
// so it needs a timer to end at a time, and on Windows each such timer is a
// new multimedia timer, which Wine makes expensive. It does not choose the
// time; the caller does.
class EventWait
{
public:
    using Clock = std::chrono::steady_clock;

    EventWait();
    ~EventWait();

    EventWait(const EventWait &) = delete;
    EventWait &operator=(const EventWait &) = delete;

    // Runs every pending event's handler, then those of the events that
    // arrive until the deadline; returns once it has passed.
    void runEventsUntil(Clock::time_point deadline);

private:
    // What the platform's wait keeps from one call to the next.
    struct Waiter;
    std::unique_ptr<Waiter> m_waiter;
};

} // namespace orvana
