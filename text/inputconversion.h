#pragma once

#include "text/lineconversion.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvana::text {

// Where in one input a conversion stopped: the line's problem, the line
// counted from 1, and the offset of the problem's first byte in the input.
struct InputProblem
{
    LineProblem problem;
    std::size_t line = 1;
    std::size_t offset = 0;
};

// Converts one input, given in pieces of any size, a line at a time: each
// line's text goes through the line converter and its line end ("\n" or
// "\r\n", or none on a last line) is written as it came. A UTF-8 input may
// start with a byte order mark, which marks the encoding and is no text.
//
// Where the converter can take many lines at once (convertsLinesTogether),
// it gets every line a piece completes in one call. It does not read or
// write files: the caller hands in the pieces and takes the converted text
// from `out` whenever it likes.
class InputConversion
{
public:
    InputConversion(LineConverter &converter, std::string &out) : m_converter(converter), m_out(out)
    {
    }

    // Converts every line the piece completes, and keeps the rest for later.
    std::optional<InputProblem> feed(std::string_view piece);
    // Converts the last line, which has no line end.
    std::optional<InputProblem> finish();

private:
    std::optional<InputProblem> convertLine(std::string_view line, std::string_view end);

    LineConverter &m_converter;
    std::string &m_out;
    std::string m_pending;
    std::size_t m_line = 1;
    std::size_t m_lineOffset = 0;
};

} // namespace orvana::text
