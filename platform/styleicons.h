#pragma once

namespace orvana {

// Makes the application style hand out the standard icons it reads from image
// files (the menu bar's overflow arrow, a document window's title-bar logo and
// buttons) without reading them until they are first drawn. Reading one makes
// Qt load and ask every image-format plugin on the machine at each start, for
// icons that are seldom or never shown (bench/README.md has the cost). Call
// it before the first widget.
void deferStyleIcons();

} // namespace orvana
