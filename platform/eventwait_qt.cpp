#include "platform/eventwait.h"

#include "platform/windowing.h"

#include <QCoreApplication>
#include <QTimer>

namespace orvana {

// The toolkit's wait returns on any event; this timer's event comes when the
// deadline is due, so that the wait also ends when nothing else happens.
struct EventWait::Waiter
{
    Waiter()
    {
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
    }

    QTimer wake;
};

EventWait::EventWait() : m_waiter(std::make_unique<Waiter>()) {}

EventWait::~EventWait() = default;

void EventWait::runEventsUntil(Clock::time_point deadline)
{
    processPendingEvents();
    for (auto left = deadline - Clock::now(); left > Clock::duration::zero();
         left = deadline - Clock::now()) {
        m_waiter->wake.start(std::chrono::ceil<std::chrono::milliseconds>(left));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    m_waiter->wake.stop();
}

} // namespace orvana
