#pragma once

namespace orvana {

// Makes the echo of typing in a readable typing box speak the reading. Qt
// reports each change to the box's text with the bytes typed and their
// positions; the handler installed here reports it instead as the change to
// the reading, reports a control shown or hidden as visible or not as well
// (reportVisibility), and passes every other event on as it came. Installed
// once, by installReadableAccessibility(); needs a QApplication.
void installReadableTextEvents();

} // namespace orvana
