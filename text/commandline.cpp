/*
 * Turns the command's arguments into a CommandLine: a conversion to run, a request for help or
 * version, or a misuse with its message. parseCommandLine walks the arguments once. The first word
 * that is not an option is the command and later ones are input files, while options set the
 * script, input form, output file and keep flag. Checks that involve more than one argument, and
 * the defaults, come after the loop, so options may stand before or after the command. The script
 * and font lists in messages and in usageText are built from their tables each time, so they
 * follow those tables.
 */
#include "text/commandline.h"

#include "text/displayfonts.h"

#include <string_view>

namespace orvana::text {

namespace {

// The returned CommandLine keeps its default action, Misuse, so the caller needs only the error
// text.
CommandLine misuse(std::string error)
{
    CommandLine line;
    line.error = std::move(error);
    return line;
}

// The names the command takes, for its messages: "devanagari, gurmukhi or
// gujarati".
std::string listOf(const std::vector<std::string_view> &names)
{
    std::string list;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Commas between names and "or" before the last: {"a", "b", "c"} gives "a, b or c", a
        // single name gives "a", and no names give an empty string.
        if (index > 0)
            list += index + 1 == names.size() ? " or " : ", ";
        list += names[index];
    }
    return list;
}

std::string scriptNames()
{
    std::vector<std::string_view> names;
    for (const ScriptName &entry : allScripts)
        names.push_back(entry.name);
    return listOf(names);
}

std::string familyNames()
{
    std::vector<std::string_view> names;
    for (const DisplayFont &font : displayFonts())
        names.push_back(font.family);
    return listOf(names);
}

// The options that take a value, by their long name.
constexpr std::string_view valueOptions[] = {"--script", "--font", "--from", "--output"};

} // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments)
{
    CommandLine result;
    Conversion &conversion = result.conversion;
    std::optional<Direction> direction;
    std::optional<Script> script;
    std::optional<InputForm> from;
    bool keep = false;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view argument = arguments[index];
        // A lone "-" names the standard input rather than an option, and after "--" every argument
        // is taken as a word, even one starting with '-'.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            if (!direction) {
                if (argument == "read")
                    direction = Direction::Read;
                else if (argument == "type")
                    direction = Direction::Type;
                else
                    return misuse("unknown command '" + std::string(argument) +
                                  "': the command is read or type");
            } else {
                // Inputs are kept in the order given.
                conversion.inputs.emplace_back(argument);
            }
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Help and version return at once and ignore anything after them; an error in an earlier
        // argument has already returned.
        if (argument == "--help" || argument == "-h") {
            result.action = CommandLine::Action::Help;
            return result;
        }
        if (argument == "--version") {
            result.action = CommandLine::Action::Version;
            return result;
        }
        if (argument == "--keep") {
            keep = true;
            continue;
        }
        // An option with a value: "--script NAME", "--script=NAME", "-o FILE",
        // "-oFILE".
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Any argument that starts with "-o" is the output option: "-ofile" carries "file" with
        // it, while "-o" alone takes the next argument.
        if (argument.starts_with("-o")) {
            name = "--output";
            if (argument.size() > 2)
                value = argument.substr(2);
        } else if (const auto equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        bool known = false;
        // Only the four options in valueOptions pass this check, so "--keep=x" or "-x" is reported
        // as unknown.
        for (const std::string_view option : valueOptions)
            known = known || option == name;
        if (!known)
            return misuse("unknown option '" + std::string(argument) + "'");
        if (!value) {
            // The next argument is taken even if it starts with '-', so "-o -" names the standard
            // output.
            if (index + 1 == arguments.size())
                return misuse("option '" + std::string(argument) + "' needs a value");
            value = arguments[++index];
        }
        // A repeated -o or --output replaces the earlier one.
        if (name == "--output") {
            conversion.output = std::string(*value);
            continue;
        }
        // --script and --font both end in a Script, so the agreement check below handles both.
        std::optional<Script> named;
        if (name == "--script") {
            named = scriptNamed(*value);
            if (!named)
                return misuse("unknown script '" + std::string(*value) + "': the scripts are " +
                              scriptNames());
        } else if (name == "--font") {
            named = scriptOfFamily(*value);
            if (!named)
                return misuse("unknown display font '" + std::string(*value) +
                              "': the display fonts are " + familyNames());
        } else {
            // Only --from is left at this point; a repeated --from replaces the earlier one.
            if (*value == "bytes")
                from = InputForm::DisplayBytes;
            else if (*value == "utf-8" || *value == "UTF-8" || *value == "utf8")
                from = InputForm::Utf8;
            else
                return misuse("unknown input form '" + std::string(*value) +
                              "': --from takes bytes or utf-8");
            continue;
        }
        // Naming the same script twice is accepted; naming two different ones, as "--script
        // devanagari" with a Gurmukhi font, is not.
        if (script && *script != *named)
            return misuse("--script and --font name two different scripts");
        script = named;
    }
    if (!direction)
        return misuse("no command: the command is read or type");
    if (!script)
        return misuse("no script: give --script or --font");
    // These checks wait until after the loop because the command may come after its options.
    if (from && *direction != Direction::Read)
        return misuse("--from is an option of read; type takes UTF-8");
    if (keep && *direction != Direction::Type)
        return misuse("--keep is an option of type; read reads any text");
    // "-" as the output means the standard output, which Conversion stores as no file.
    if (conversion.output == "-")
        conversion.output.reset();
    // With no files the standard input is read once, which keeps inputs never empty.
    if (conversion.inputs.empty())
        conversion.inputs.emplace_back("-");
    conversion.direction = *direction;
    conversion.script = *script;
    // read takes display bytes unless --from said otherwise.
    conversion.from = from.value_or(InputForm::DisplayBytes);
    conversion.untypable = keep ? Untypable::Keep : Untypable::Stop;
    result.action = CommandLine::Action::Convert;
    return result;
}

std::string usageText()
{
    // The script and font lists are built from their tables on each call.
    return "Usage: orvana-text read --script SCRIPT [--from bytes|utf-8] [-o FILE] [FILE...]\n"
           "       orvana-text type --script SCRIPT [--keep] [-o FILE] [FILE...]\n"
           "\n"
           "read writes the Unicode reading (UTF-8, NFC) of text stored in a display font's\n"
           "bytes; type writes the display font's bytes that draw UTF-8 text. Lines are\n"
           "converted one by one and keep their line ends.\n"
           "\n"
           "  --script SCRIPT   " +
           scriptNames() +
           "\n"
           "  --font FAMILY     the display font instead of its script: " +
           familyNames() +
           "\n"
           "  --from utf-8      read: the display font's characters saved as UTF-8\n"
           "                    (default: bytes)\n"
           "  --keep            type: write what the font cannot draw unchanged, as UTF-8,\n"
           "                    instead of stopping\n"
           "  -o, --output FILE write FILE, replacing it only once all is converted\n"
           "                    (default: the standard output)\n"
           "  --help, --version\n"
           "\n"
           "With no FILE, or where FILE is -, the standard input is read.\n"
           "Exit status: 0 converted, 1 the input could not be converted or a file could\n"
           "not be read or written, 2 a wrong command line.\n";
}

} // namespace orvana::text
