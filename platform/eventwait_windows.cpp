#include "platform/eventwait.h"

#include <QAbstractEventDispatcher>

#include <windows.h>

#include <mmsystem.h>

namespace orvana {

namespace {

// The toolkit handles a message that says events were posted by arranging
// to deliver them at the start of its next round, and its own wait does
// not begin while any are pending. Here the rounds go on until one finds
// nothing to do, so that no posted event waits for the deadline, but they
// are not many, so that a stream of events cannot hold up the next frame.
constexpr int maxRounds = 4;

void runPendingEvents()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < maxRounds && dispatcher->processEvents(QEventLoop::AllEvents);
         ++round) {
    }
}

} // namespace

// The toolkit's wait on Windows ends only on a message, and its precise
// timers, which could end it at the deadline, are multimedia timers: one
// started and stopped for every frame keeps Wine's timer thread and its
// server busy (bench/README.md). Windows' own wait takes a time-out
// instead, and it returns as well on every message and every event the
// toolkit posts, whose handlers then run at once.
//
// The system timer ticks at 64 Hz unless a program asks for finer ticks,
// which would make a wait of one 60 Hz frame last two ticks; the first wait
// asks for millisecond ticks for the rest of the program's life, since the
// launch loop, once running, runs until the program ends.
struct EventWait::Waiter
{
    Waiter() { timeBeginPeriod(1); }
    ~Waiter() { timeEndPeriod(1); }

    Waiter(const Waiter &) = delete;
    Waiter &operator=(const Waiter &) = delete;
};

EventWait::EventWait() = default;

EventWait::~EventWait() = default;

void EventWait::runEventsUntil(Clock::time_point deadline)
{
    if (!m_waiter)
        m_waiter = std::make_unique<Waiter>();
    for (;;) {
        runPendingEvents();
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return;
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(left);
        // Returns on a message already in the queue as well (as the
        // toolkit's own wait does), so that none waits for the deadline.
        MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(timeout.count()), QS_ALLINPUT,
                                    MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
    }
}

} // namespace orvana
