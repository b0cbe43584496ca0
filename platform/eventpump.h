#pragma once

#include <functional>

namespace orvana {

// Runs all pending events once; returns false once the program is ending.
// The launch loop turns it between two steps of a flight.
using EventPump = std::function<bool()>;

} // namespace orvana
