#pragma once

namespace orvana {

// Dynamic properties that record what makeReadable() prepared. The factory
// looks for them when an interface is first asked for, and a readable menu
// item takes its name from the reading each time it is asked, so that a
// caption made readable again is read anew.
inline constexpr char readingProperty[] = "orvanaReading";
inline constexpr char scriptProperty[] = "orvanaReadingScript";

// The typing box's text when its last change was reported, kept so that the
// next change can be reported as what it removed from the reading.
inline constexpr char shownTextProperty[] = "orvanaShownText";

// Marks a top-level window that presentAsDialog() made a dialog.
inline constexpr char dialogProperty[] = "orvanaDialog";

} // namespace orvana
