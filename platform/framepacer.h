#pragma once

#include "platform/eventwait.h"

#include <chrono>

class QWidget;

namespace orvana {

// Paces a loop that steps once per frame of the screen a window is on.
//
// A loop that only ran the pending events between its steps would make
// thousands of steps between two frames of the screen, so that nobody sees
// them, and keep a processor busy for as long as it runs. Between two steps
// this waits for the next frame instead, running every event's handler as the
// event arrives, so the program answers as quickly as it did and is idle the
// rest of the time. It does not align the steps with the screen's refresh: it
// keeps their rate.
class FramePacer
{
public:
    // Runs every pending event's handler, then waits until the next frame of
    // the window's screen is due, running the handlers of events that arrive
    // meanwhile.
    void runEventsUntilNextFrame(const QWidget &window);

private:
    using Clock = EventWait::Clock;

    Clock::time_point m_nextFrame;
    EventWait m_wait;
};

// The time from one frame of the window's screen to the next, at the screen's
// refresh rate, or at 60 Hz where the screen reports none.
std::chrono::nanoseconds frameInterval(const QWidget &window);

} // namespace orvana
