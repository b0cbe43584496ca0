#pragma once

class QByteArray;
class QWidget;

namespace orvana::x11 {

// Asks the window manager to leave this window out of the taskbar. The state
// is a property of the unmapped window, so call it before every show. Makes
// the window's native window if it has none yet.
void setSkipTaskbar(QWidget *window);

// Makes the window the active one at the user's request made outside the
// program (it was started again): asked of the window manager as a taskbar
// asks it, which it grants although another program's window is active.
// The launcher's startup id of that start, where it had one, dates the
// user's request and ends the launcher's busy feedback for it.
void activateAtUserRequest(QWidget *window, const QByteArray &startupId);

// Whether a window manager that follows the freedesktop.org conventions runs
// on the display.
bool windowManagerRunning();

} // namespace orvana::x11
