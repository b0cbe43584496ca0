#pragma once

namespace orvana {

class LaunchControls;

// The rocket's top edge, in twips, after Start and after every wrap past the
// top of the window. It sits a little above the rocket's place in the layout.
inline constexpr float launchPadTop = 5500.0f;

// The launch demo's four handlers: Start, the speed box's change and key
// press, and Launch. The host window calls them from its own event slots and
// supplies its controls through LaunchControls.
//
// The demo keeps the rocket, the speed and the button states in the host's
// controls, not here; the one thing it remembers is whether a launch loop is
// already running, so that a second click on Launch cannot nest another loop
// inside it. It does not draw, time or pace anything: after each pass the
// host's pump runs every other event and decides when the next pass comes.
class LaunchDemo
{
public:
    explicit LaunchDemo(LaunchControls &controls);

    LaunchDemo(const LaunchDemo &) = delete;
    LaunchDemo &operator=(const LaunchDemo &) = delete;

    // Puts the rocket on the pad, shows the prompt and the speed box, resets
    // the speed to "0" and leaves Launch disabled until the user's next edit.
    void startClicked();

    // Runs after every change of the speed text, the program's own included.
    void speedChanged();

    // Runs before a key reaches the speed box and corrects a text that was
    // changed without a change notification. The key itself is the host's to
    // pass on, always unchanged.
    void speedKeyPressed();

    // Flies the rocket pass after pass until the host's pump reports that the
    // program is ending. A click while a loop is already running starts no
    // second loop: the running one simply goes on.
    void launchClicked();

    // One pass of the launch loop without the event pump: disables Launch,
    // moves the rocket up by the current speed and wraps it back to the pad
    // once its top passes the top of the window.
    void pass();

    bool isFlying() const { return m_flying; }

private:
    LaunchControls &m_controls;
    bool m_flying = false;
};

} // namespace orvana
