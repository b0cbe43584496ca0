/*
 * Reads the program's own options and builds its version and help texts from a ProgramIdentity.
 */
#include "app/commandline.h"

#include "app/program.h"

#include <string_view>

namespace orvana {

CommandLineRequest commandLineRequest(int argc, const char *const *argv)
{
    // The scan starts at 1 to skip the program's name, and the first match returns at once. So
    // "--version --help" shows the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Nothing after "--" is examined, so "-- --help" runs the program.
        if (argument == "--")
            break;
        if (argument == "--help")
            return CommandLineRequest::ShowHelp;
        if (argument == "--version")
            return CommandLineRequest::ShowVersion;
    }
    return CommandLineRequest::Run;
}

std::string versionText(const ProgramIdentity &identity)
{
    // Name, space, version and a newline, for example "demo 1.0\n".
    return std::string(identity.name) + ' ' + identity.version + '\n';
}

std::string helpText(const ProgramIdentity &identity)
{
    const std::string name = identity.name;
    return "Usage: " + name + " [--help | --version] [toolkit options]\n" + identity.displayName +
           ": " + identity.summary +
           ".\n"
           "\n"
           "  --help      show this help and exit\n"
           "  --version   show the program's name and version and exit\n"
           "\n"
           "Other options go to the Qt toolkit, for example -platform NAME.\n"
           "Starting " +
           name + " while it runs brings its window to the front.\n";
}

} // namespace orvana
