#include "platform/framepacer.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace orvana {

namespace {

constexpr double assumedRefreshRate = 60.0;

// Rates outside this range are a screen reporting nothing useful.
constexpr double lowestRefreshRate = 1.0;
constexpr double highestRefreshRate = 1000.0;

} // namespace

void FramePacer::runEventsUntilNextFrame(const QWidget &window)
{
    m_wait.runEventsUntil(m_nextFrame);

    // A loop held up for longer than a frame, by a long handler or a busy
    // machine, goes on from now instead of catching up with steps back to back.
    const auto now = Clock::now();
    m_nextFrame += frameInterval(window);
    if (m_nextFrame < now)
        m_nextFrame = now + frameInterval(window);
}

std::chrono::nanoseconds frameInterval(const QWidget &window)
{
    const QScreen *screen = window.screen();
    double rate = screen ? screen->refreshRate() : 0.0;
    if (!std::isfinite(rate) || rate < lowestRefreshRate || rate > highestRefreshRate)
        rate = assumedRefreshRate;
    return std::chrono::nanoseconds(std::llround(1e9 / rate));
}

} // namespace orvana
