#pragma once

#include <QIcon>

namespace orvana {

// What the program tells the desktop shell about itself outside its
// windows' contents: that it is running, and what a window without an icon
// of its own shows in its title bar. It does not style, place or show
// windows; that is windowing.h.

// Marks the program as running for as long as the process lives, under its
// application id, so that its installer and uninstaller can see it before
// they replace or remove its files. Where no installer looks for the mark
// (everywhere but Windows) it does nothing.
void markProgramRunning(const char *applicationId);

// The shell's icon for a window that has none: give it to such a window
// explicitly. On Windows the toolkit would otherwise give that window the
// program's own icon; elsewhere this is the null icon, which leaves the
// window manager to draw its own.
QIcon plainWindowIcon();

} // namespace orvana
