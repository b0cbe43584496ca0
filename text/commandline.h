#pragma once

#include "reading/script.h"
#include "text/lineconversion.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvana::text {

enum class Direction
{
    Read,
    Type,
};

// What one run of the command converts, from where, to where.
struct Conversion
{
    Direction direction = Direction::Read;
    Script script = Script::Devanagari;
    InputForm from = InputForm::DisplayBytes;
    Untypable untypable = Untypable::Stop;
    // The file to write; none for the standard output.
    std::optional<std::string> output;
    // The files to read in order, "-" for the standard input; never empty.
    std::vector<std::string> inputs;
};

// What the command line asks for. It reads nothing and checks no file: it
// only understands the arguments.
struct CommandLine
{
    enum class Action
    {
        Convert,
        Help,
        Version,
        // A command line that asks for nothing the command does; `error`
        // says why.
        Misuse,
    };

    Action action = Action::Misuse;
    Conversion conversion;
    std::string error;
};

// The arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string> arguments);

// The text of --help.
std::string usageText();

} // namespace orvana::text
