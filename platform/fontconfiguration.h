#pragma once

namespace orvana {

// Loads the font configuration (FONTCONFIG_FILE, or the system's) and the
// fonts it names for this process, as the toolkit would on its first use of a
// font, but without the step of fontconfig's own start-up that also parses
// every template file of its conf.avail folder, only so that configuration
// tools can describe them. A program that draws text needs none of those, and
// parsing them is a large part of a start (bench/README.md has the figure).
//
// Call before the QApplication. Where the configuration cannot be loaded, it
// leaves fontconfig to start itself as usual. Does nothing where Qt does not
// use fontconfig.
void loadFontConfiguration();

} // namespace orvana
