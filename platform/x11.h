#pragma once

class QWidget;

namespace orvana::x11 {

// Asks the window manager to leave this window out of the taskbar. The state
// is a property of the unmapped window, so call it before every show. Makes
// the window's native window if it has none yet.
void setSkipTaskbar(QWidget *window);

// Whether a window manager that follows the freedesktop.org conventions runs
// on the display.
bool windowManagerRunning();

} // namespace orvana::x11
