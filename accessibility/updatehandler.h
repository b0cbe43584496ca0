#pragma once

class QAccessibleEvent;

namespace orvana {

// The one place that replaces Qt's accessibility update handler, through
// which every accessibility event passes on its way to the platform.
//
// Qt lets a program install a handler in place of the platform's, but offers
// no public call that hands an event on to the platform past it. The handler
// installed here passes events on by stepping aside while the event goes
// through, and hands them to the handler it replaced when there was one.

using AccessibilityEventHandler = void (*)(QAccessibleEvent *event);

// Puts `handler` in front of every accessibility event. Needs a QApplication;
// a second call does nothing.
void replaceAccessibilityUpdateHandler(AccessibilityEventHandler handler);

// Hands an event on to whoever would have received it without our handler.
// An event handed back to ours while on its way out is not given to it again.
void passOnAccessibilityEvent(QAccessibleEvent *event);

// Whether an event is on its way out through passOnAccessibilityEvent(): our
// handler must then leave it alone.
bool passingOnAccessibilityEvent();

} // namespace orvana
