/*
 * Gives reportVisibility an empty body for builds without the bus.
 */
#include "accessibility/visibilitystate.h"

namespace orvana {

void reportVisibility(QAccessibleInterface *, bool) {}

} // namespace orvana
