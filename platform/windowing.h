#pragma once

#include <QRect>

#include <functional>

class QByteArray;
class QWidget;

namespace orvana {

enum class WindowBorder
{
    Sizable,
    FixedDialog
};
enum class TitleButtons
{
    Close,
    CloseMaximise,
    CloseMinimiseMaximise
};
enum class TaskbarEntry
{
    Shown,
    Hidden
};

struct WindowStyle
{
    WindowBorder border = WindowBorder::Sizable;
    TitleButtons buttons = TitleButtons::CloseMinimiseMaximise;
    TaskbarEntry taskbar = TaskbarEntry::Shown;
};

// Everything the windows need from the windowing system, in one place: the
// border and title-bar buttons, the taskbar entry, client-area geometry,
// maximised start, focus, pumping events from inside a handler and leaving
// the program. Platform-specific calls live behind these functions only.

// Call before the window is first shown.
void applyWindowStyle(QWidget *window, const WindowStyle &style);

// Places the window so that its client area (below any menu bar, inside the
// border) has this geometry on the screen. A fixed-dialog window also keeps
// this size.
void setClientGeometry(QWidget *window, const QRect &client);

// Shows a window, first restating what some window managers forget while a
// window is hidden (its taskbar state). A minimised window is restored: a
// window without a taskbar entry has no other way back. A window that lies
// partly or wholly off its screen, moved there by the user or made for a
// larger screen, is first moved inside the screen's available area; one
// larger than that area keeps its title bar in reach. The shown window marks
// its focused control from the start, not only after the first Tab.
void showWindow(QWidget *window);

// Puts the window in front of the program's other windows without making it
// the active window.
void bringToFront(QWidget *window);

// Shows a window maximised; the window manager restores it to the given
// client geometry. Without a window manager the window covers the screen's
// available area, which is as maximised as it can be. The focused control is
// marked from the start, as in showWindow.
void showMaximised(QWidget *window, const QRect &restoredClient);

// Activates the window that holds the widget and gives the widget the
// keyboard focus. Given a whole window, the focus goes to the control that
// held it last, or to the first control in tab order that can take it. A
// minimised window is restored first: activating it alone would leave it
// minimised.
void giveFocus(QWidget *widget);

// Brings the window back as a user who starts the program again expects:
// restored if minimised, in front of every other window, active, with the
// keyboard focus on the control that held it last. The startup id is the
// launcher's for that start, empty where it had none.
void bringBackAtUserRequest(QWidget *window, const QByteArray &startupId);

// Calls handBack each time the window is minimised while it holds the
// keyboard, or while no window of the program does: the window manager then
// need not hand the keyboard to another of the program's windows, and passes
// over one without a taskbar entry. It is called once the events pending at
// the minimising have been handled, and only if the window is still
// minimised then.
void whenMinimisedWithKeyboard(QWidget *window, std::function<void()> handBack);

// Runs every pending event's handler now, nested in the caller.
void processPendingEvents();

// Ends the process at once with status 0: no handler runs afterwards and
// every window disappears with the connection to the display.
[[noreturn]] void endProgram();

} // namespace orvana
