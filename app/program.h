#pragma once

namespace orvana {

struct Edition;

// What the build stamps into each program besides its edition.
struct ProgramIdentity
{
    const char *name;        // the program's file name, without extension
    const char *version;     // e.g. "1.01.0005"
    const char *desktopId;   // the application id its desktop entry is named after
    const char *displayName; // e.g. "Orvana (Hindi)"
    const char *summary;     // the desktop entry's comment, one sentence without a full stop
};

// Starts the program for the edition built into it and runs it until the
// user quits; or, where a copy of it already runs for this user on this
// display, brings that copy's main window to the front and returns 0.
// --help and --version print and return at once, with no display needed;
// every other argument goes to the toolkit.
int runProgram(int argc, char **argv, const Edition &edition, const ProgramIdentity &identity);

} // namespace orvana
