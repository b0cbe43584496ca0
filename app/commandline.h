#pragma once

#include <string>

namespace orvana {

struct ProgramIdentity;

// What the program's own options ask for. Everything else on the command
// line is the toolkit's (-platform, -display, ...) and passes through.
enum class CommandLineRequest
{
    Run,
    ShowHelp,
    ShowVersion
};

// The first of --help and --version on the command line decides; an
// argument after "--" is no option.
CommandLineRequest commandLineRequest(int argc, const char *const *argv);

// "demo_hindi 1.01.0005", a line.
std::string versionText(const ProgramIdentity &identity);

// What the program is and the options it takes.
std::string helpText(const ProgramIdentity &identity);

} // namespace orvana
