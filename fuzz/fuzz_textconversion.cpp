// Fuzzes what orvana-text adds to the reader and the typist: its strict
// UTF-8, its lines and their ends, and the pieces a file is read in. The
// first byte picks the script and the conversion, the second the size of the
// pieces; the rest is the input. What must hold:
//
// - an input converts to the same text, or stops at the same place, however
//   it is cut into pieces;
// - display-font bytes read many lines at a time read as they read one line
//   at a time (what lets the command read a block of lines in one call);
// - a place of invalid UTF-8 is the first byte where the input stops being
//   valid, counted in bytes, in lines and in characters of its line.

#include "reading/displayreading.h"
#include "text/inputconversion.h"
#include "text/lineconversion.h"
#include "text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using orvana::Script;
using namespace orvana::text;

[[noreturn]] void fail(const char *what, std::string_view input)
{
    std::fprintf(stderr, "fuzz_textconversion: %s (input of %zu bytes)\n", what, input.size());
    std::abort();
}

struct Result
{
    std::string text;
    std::optional<InputProblem> problem;
};

Result convertInPieces(LineConverter &converter, std::string_view input, std::size_t pieceSize)
{
    Result result;
    InputConversion conversion(converter, result.text);
    for (std::size_t at = 0; at < input.size() && !result.problem; at += pieceSize)
        result.problem = conversion.feed(input.substr(at, pieceSize));
    if (!result.problem)
        result.problem = conversion.finish();
    return result;
}

bool samePlace(const std::optional<InputProblem> &a, const std::optional<InputProblem> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->line == b->line && a->offset == b->offset &&
                  a->problem.kind == b->problem.kind && a->problem.column == b->problem.column &&
                  a->problem.characters == b->problem.characters);
}

std::unique_ptr<LineConverter> converterFor(int choice, Script script)
{
    switch (choice) {
    case 0:
        return std::make_unique<LineReader>(script, InputForm::DisplayBytes);
    case 1:
        return std::make_unique<LineReader>(script, InputForm::Utf8);
    case 2:
        return std::make_unique<LineTypist>(script, Untypable::Stop);
    default:
        return std::make_unique<LineTypist>(script, Untypable::Keep);
    }
}

// Display-font bytes read one line at a time, each line end kept.
std::string readLineByLine(std::string_view input, Script script)
{
    std::string text;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        std::string_view lineEnd = end == std::string_view::npos ? "" : "\n";
        if (!lineEnd.empty() && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            lineEnd = "\r\n";
        }
        appendUtf8(orvana::readDisplayText(line, script), text);
        text += lineEnd;
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return text;
}

// The place of the first invalid UTF-8, found anew: the longest prefix that
// decodes, taken a line at a time.
void checkInvalidPlace(std::string_view input, const InputProblem &place)
{
    std::string_view before = input.substr(0, place.offset);
    std::u16string decoded;
    if (appendUtf16(before, decoded) || !appendUtf16(input.substr(0, place.offset + 1), decoded))
        fail("invalid UTF-8 reported where the input is not yet invalid", input);
    std::size_t lineStart = before.rfind('\n');
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    std::size_t lines = 1;
    for (const char byte : before)
        lines += byte == '\n';
    std::u16string lineText;
    std::string_view lineBefore = before.substr(lineStart);
    if (lines == 1 && lineBefore.starts_with("\xEF\xBB\xBF"))
        lineBefore.remove_prefix(3);
    appendUtf16(lineBefore, lineText);
    if (place.line != lines || place.problem.column != characterCount(lineText) + 1)
        fail("invalid UTF-8 reported at the wrong line or column", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto script = orvana::allScripts[data[0] % orvana::allScripts.size()].script;
    const int choice = (data[0] / orvana::allScripts.size()) % 4;
    const std::size_t pieceSize = data[1] % 64 + 1;
    const std::string_view input(reinterpret_cast<const char *>(data + 2), size - 2);

    const std::unique_ptr<LineConverter> whole = converterFor(choice, script);
    const std::unique_ptr<LineConverter> pieces = converterFor(choice, script);
    const Result inOne = convertInPieces(*whole, input, input.size() + 1);
    const Result inPieces = convertInPieces(*pieces, input, pieceSize);
    if (!samePlace(inOne.problem, inPieces.problem))
        fail("the pieces stop the conversion elsewhere", input);
    if (!inOne.problem && inOne.text != inPieces.text)
        fail("the pieces convert to another text", input);
    if (choice == 0 && inOne.text != readLineByLine(input, script))
        fail("lines read together read otherwise than one by one", input);
    if (inOne.problem && inOne.problem->problem.kind == LineProblem::Kind::InvalidUtf8)
        checkInvalidPlace(input, *inOne.problem);
    return 0;
}
