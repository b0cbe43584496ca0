// orvana-text: display-font text read as Unicode, and Unicode typed with a
// display font's keys, from files or the standard input. The arguments and
// the files are handled here; the conversion is the reading library's, a
// line at a time (lineconversion.h).

#include "text/commandline.h"
#include "text/displayfonts.h"
#include "text/inputconversion.h"
#include "text/messages.h"
#include "text/output.h"
#include "text/systemfiles.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace orvana;
using namespace orvana::text;

namespace {

enum ExitStatus
{
    Converted = 0,
    Failed = 1,
    Misused = 2,
};

// Converted text is handed to the output in pieces of about this size, and
// files are read in pieces of the same size.
constexpr std::size_t pieceSize = 1 << 16;

int fail(const std::string &message)
{
    system::writeMessage("orvana-text: " + message + "\n");
    return Failed;
}

std::string nameOf(const std::string &input)
{
    return input == "-" ? "<stdin>" : input;
}

// Converts one input into `converted`, handing full pieces to `output`.
int convertInput(const std::string &input, LineConverter &converter, const Conversion &conversion,
                 std::string &converted, Output &output)
{
    std::FILE *file = input == "-" ? stdin : system::openForReading(input);
    if (!file)
        return fail(input + ": " + system::lastError());
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> closer(
        file == stdin ? nullptr : file, [](std::FILE *opened) { return std::fclose(opened); });
    InputConversion conversionOfInput(converter, converted);
    std::vector<char> piece(pieceSize);
    std::string error;
    for (;;) {
        const std::size_t size = std::fread(piece.data(), 1, piece.size(), file);
        if (size == 0)
            break;
        if (auto problem = conversionOfInput.feed({piece.data(), size})) {
            system::writeMessage(problemMessage(nameOf(input), *problem, conversion.script));
            return Failed;
        }
        if (converted.size() >= pieceSize) {
            if (!output.write(converted, error))
                return fail(conversion.output.value_or("<stdout>") + ": " + error);
            converted.clear();
        }
    }
    if (std::ferror(file))
        return fail(nameOf(input) + ": " + system::lastError());
    if (auto problem = conversionOfInput.finish()) {
        system::writeMessage(problemMessage(nameOf(input), *problem, conversion.script));
        return Failed;
    }
    return Converted;
}

int convert(const Conversion &conversion)
{
    system::useBinaryStandardStreams();
    std::string error;
    const std::unique_ptr<Output> output = Output::open(conversion.output, error);
    if (!output)
        return fail(*conversion.output + ": " + error);
    // The typist is kept by its own type too, for the count of what it kept.
    std::unique_ptr<LineConverter> converter;
    const LineTypist *typist = nullptr;
    if (conversion.direction == Direction::Read) {
        converter = std::make_unique<LineReader>(conversion.script, conversion.from);
    } else {
        auto typing = std::make_unique<LineTypist>(conversion.script, conversion.untypable);
        typist = typing.get();
        converter = std::move(typing);
    }
    std::string converted;
    for (const std::string &input : conversion.inputs) {
        if (const int status = convertInput(input, *converter, conversion, converted, *output))
            return status;
    }
    if (!output->write(converted, error) || !output->commit(error))
        return fail(conversion.output.value_or("<stdout>") + ": " + error);
    if (const std::size_t kept = typist ? typist->keptPlaces() : 0) {
        system::writeMessage("orvana-text: kept " + std::to_string(kept) +
                             (kept == 1 ? " place" : " places") + " that cannot be typed in " +
                             std::string(familyOf(conversion.script)) + " as UTF-8\n");
    }
    return Converted;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments = system::arguments(argc, argv);
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(usageText().c_str(), stdout);
        return Converted;
    case CommandLine::Action::Version:
        std::fputs("orvana-text " ORVANA_TEXT_VERSION "\n", stdout);
        return Converted;
    case CommandLine::Action::Misuse:
        system::writeMessage("orvana-text: " + commandLine.error +
                             "\nTry 'orvana-text --help' for more information.\n");
        return Misused;
    case CommandLine::Action::Convert:
        break;
    }
    return convert(commandLine.conversion);
}
