#include "text/messages.h"

#include "text/displayfonts.h"
#include "text/utf8.h"

#include <cstdio>

namespace orvana::text {

namespace {

// How much of a stretch that cannot be typed a message shows, and of how
// many of its characters it names the code points, so that an invisible one
// (a joiner, a direction mark) can be told.
constexpr std::size_t shownCharacters = 32;
constexpr std::size_t namedCharacters = 8;

std::string shown(std::u16string_view characters)
{
    std::u16string_view head = characters;
    std::size_t count = 0;
    std::size_t end = 0;
    while (end < characters.size() && count < shownCharacters) {
        const bool pair = characters[end] >= 0xD800 && characters[end] <= 0xDBFF;
        end += pair && end + 1 < characters.size() ? 2 : 1;
        ++count;
    }
    head = characters.substr(0, end);
    std::string text;
    appendUtf8(head, text);
    if (end < characters.size())
        text += "...";
    text += " (";
    std::size_t named = 0;
    for (std::size_t index = 0; index < head.size() && named < namedCharacters; ++named) {
        char32_t code = head[index++];
        if (code >= 0xD800 && code <= 0xDBFF && index < head.size())
            code = 0x10000 + ((code - 0xD800) << 10) + (head[index++] - 0xDC00);
        char number[16];
        std::snprintf(number, sizeof number, "%sU+%04X", named ? " " : "",
                      static_cast<unsigned>(code));
        text += number;
    }
    if (named < characterCount(characters))
        text += " ...";
    return text + ")";
}

} // namespace

std::string problemMessage(std::string_view inputName, const InputProblem &problem, Script script)
{
    std::string message(inputName);
    message +=
        ":" + std::to_string(problem.line) + ":" + std::to_string(problem.problem.column) + ": ";
    if (problem.problem.kind == LineProblem::Kind::InvalidUtf8) {
        message += "invalid UTF-8 at byte offset " + std::to_string(problem.offset);
    } else {
        message += "cannot be typed in ";
        message += familyOf(script);
        message += ": " + shown(problem.problem.characters);
    }
    return message + "\n";
}

} // namespace orvana::text
