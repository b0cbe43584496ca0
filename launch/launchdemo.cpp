#include "launch/launchdemo.h"

#include "launch/launchcontrols.h"
#include "launch/numberreader.h"
#include "launch/speedrules.h"

#include <limits>

namespace orvana {
namespace {

// The window's top edge: a rocket whose top is above it goes back to the pad.
constexpr float wrapLine = 0.0f;

// Narrows a double to the single precision the rocket's top is stored in.
// Beyond the float range the language leaves the conversion undefined, so
// such values become the infinity a store would round them to.
float toStoredTop(double twips)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (twips > largest)
        return std::numeric_limits<float>::infinity();
    if (twips < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(twips);
}

// Marks a launch loop as running for as long as it lives, so the mark is
// cleared however the loop is left, an exception from a handler included.
class FlightGuard
{
public:
    explicit FlightGuard(bool &flying) : m_flying(flying) { m_flying = true; }
    ~FlightGuard() { m_flying = false; }

    FlightGuard(const FlightGuard &) = delete;
    FlightGuard &operator=(const FlightGuard &) = delete;

private:
    bool &m_flying;
};

} // namespace

LaunchDemo::LaunchDemo(LaunchControls &controls) : m_controls(controls) {}

void LaunchDemo::startClicked()
{
    m_controls.setRocketTop(launchPadTop);
    m_controls.showPrompt();
    m_controls.showSpeedBox();
    m_controls.setSpeedText(speedForEmptyOrNegative);
    // Setting the text may have raised the change handling, which enables
    // Launch; after Start it stays disabled until the user edits the speed.
    m_controls.setLaunchEnabled(false);
    m_controls.focusSpeedBox();
}

void LaunchDemo::speedChanged()
{
    m_controls.setLaunchEnabled(true);
    applySpeedRules(m_controls);
}

void LaunchDemo::speedKeyPressed()
{
    applySpeedRules(m_controls);
}

void LaunchDemo::launchClicked()
{
    if (m_flying)
        return;
    const FlightGuard guard(m_flying);
    do {
        pass();
    } while (m_controls.processPendingEvents());
}

void LaunchDemo::pass()
{
    m_controls.setLaunchEnabled(false);
    const double top = m_controls.rocketTop();
    const double speed = readNumber(m_controls.speedText());
    m_controls.setRocketTop(toStoredTop(top - speed));
    // The test is on the stored single-precision top, so a difference too
    // small for it to hold leaves the rocket where it was rather than below 0.
    if (m_controls.rocketTop() < wrapLine)
        m_controls.setRocketTop(launchPadTop);
}

} // namespace orvana
