#pragma once

class QAccessibleInterface;

namespace orvana {

// Tells assistive technology that a control has become visible, or no longer
// is, in the platform's own terms. Qt's bridge to the Linux accessibility bus
// reports a control shown only as "showing"; a screen reader that first met
// the control hidden keeps it as not "visible" and leaves it out of what it
// reviews. Where there is no such bus (Windows), this does nothing.
void reportVisibility(QAccessibleInterface *interface, bool visible);

} // namespace orvana
