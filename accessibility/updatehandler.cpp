/*
 * Holds the state for swapping Qt's update handler only once and for forwarding events past the
 * swapped-in handler. That state is the displaced handler, whether the swap happened, and a flag
 * raised during forwarding.
 */
#include "accessibility/updatehandler.h"

#include <QAccessible>

namespace orvana {

namespace {

QAccessible::UpdateHandler replacedHandler = nullptr;
bool replaced = false;
bool passingOn = false;

} // namespace

void replaceAccessibilityUpdateHandler(AccessibilityEventHandler handler)
{
    if (replaced)
        return;
    replaced = true;
    replacedHandler = QAccessible::installUpdateHandler(handler);
}

void passOnAccessibilityEvent(QAccessibleEvent *event)
{
    if (replacedHandler) {
        replacedHandler(event);
        return;
    }
    // Whatever handler is installed at this moment is put back afterwards.
    passingOn = true;
    // With no handler set, updateAccessibility takes Qt's default route to the platform.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
    passingOn = false;
}

bool passingOnAccessibilityEvent()
{
    return passingOn;
}

} // namespace orvana
