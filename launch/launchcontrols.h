#pragma once

#include <string>
#include <string_view>

namespace orvana {

// The operations the launch demo needs from the window that hosts it.
//
// The demo itself holds no state: the rocket's position, the speed text and
// the flags all live in the host's controls, read and written through this
// interface. The main window implements it with real widgets; tests implement
// it with a fake, so the demo runs without a screen.
class LaunchControls
{
public:
    virtual ~LaunchControls() = default;

    // The rocket picture's top edge, in twips from the top of the client area.
    virtual float rocketTop() const = 0;
    virtual void setRocketTop(float twips) = 0;

    // The speed box's text as stored bytes. Setting a text that differs from
    // the current one raises the box's change handling, nested, before the
    // call returns.
    virtual std::string speedText() const = 0;
    virtual void setSpeedText(std::string_view text) = 0;

    virtual void showSpeedBox() = 0;
    virtual void focusSpeedBox() = 0;
    virtual void setLaunchEnabled(bool enabled) = 0;
    virtual void showPrompt() = 0;

    // Runs every pending event's handler now, nested in the caller, and may
    // then wait for the time of the next pass, running the handlers of the
    // events that come meanwhile: the program makes one pass per frame of the
    // screen. Returns false once the program is ending, which is the only
    // thing that ends a launch loop; the program's pump never returns false
    // because the program ends by leaving the process.
    virtual bool processPendingEvents() = 0;
};

} // namespace orvana
