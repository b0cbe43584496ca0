#pragma once

namespace orvana {

struct Edition;

// What the build stamps into each program besides its edition.
struct ProgramIdentity
{
    const char *name;      // the program's file name, without extension
    const char *version;   // e.g. "1.01.0005"
    const char *desktopId; // the application id its desktop entry is named after
};

// Starts the program for the edition built into it and runs it until the
// user quits. Command-line arguments are passed to the toolkit only.
int runProgram(int argc, char **argv, const Edition &edition, const ProgramIdentity &identity);

} // namespace orvana
