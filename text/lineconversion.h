#pragma once

#include "reading/displaytyping.h"
#include "reading/script.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvana::text {

// How the text to be read is stored: the display font's bytes, or the same
// characters saved as UTF-8 by an editor that took the bytes for Latin-1.
enum class InputForm
{
    DisplayBytes,
    Utf8,
};

// What the typist does with text the display font cannot draw.
enum class Untypable
{
    Stop,
    Keep,
};

// Where, in one line, a conversion found text it cannot convert.
struct LineProblem
{
    enum class Kind
    {
        InvalidUtf8,
        CannotType,
    };

    Kind kind = Kind::InvalidUtf8;
    // The offset in the line's bytes where the text starts.
    std::size_t byte = 0;
    // The same place counted in characters from 1, as an editor counts
    // columns.
    std::size_t column = 1;
    // The characters that cannot be typed; empty for invalid UTF-8.
    std::u16string characters;
};

// Converts text one line at a time, the line end excluded: lines are
// converted independently, so the caller keeps each line end as it was.
class LineConverter
{
public:
    virtual ~LineConverter() = default;
    // Appends the conversion of `line` to `out`, or returns why it cannot
    // (`out` may then hold part of the line).
    virtual std::optional<LineProblem> convert(std::string_view line, std::string &out) = 0;
    // Whether the input is UTF-8, which may start with a byte order mark.
    virtual bool takesUtf8() const = 0;
    // Whether many lines, line ends and all, may go through convert() at
    // once, which saves a call per line: where nothing can fail, line ends
    // convert to themselves and nothing joins across them.
    virtual bool convertsLinesTogether() const { return false; }
};

// Display-font text read as Unicode: UTF-8 in NFC. Every byte reads, so only
// UTF-8 input can fail. Characters of UTF-8 input beyond Latin-1 are not the
// display font's bytes: they are Unicode already and pass as they are.
class LineReader : public LineConverter
{
public:
    LineReader(Script script, InputForm form);
    std::optional<LineProblem> convert(std::string_view line, std::string &out) override;
    bool takesUtf8() const override { return m_form == InputForm::Utf8; }
    // Display-font bytes read in one go: a line end has no key and stands
    // for itself, ending any syllable before it, so the lines read together
    // as they read one by one.
    bool convertsLinesTogether() const override { return m_lineEndsStandForThemselves; }

private:
    Script m_script;
    InputForm m_form;
    bool m_lineEndsStandForThemselves = false;
    std::u16string m_decoded;
    std::string m_bytes;
    std::u16string m_reading;
};

// UTF-8 text typed with the display font's keys. A control character (a tab,
// a lone carriage return) is no letter and no font draws it: where its byte
// has no key it is written as that byte, which reads back as itself. Any
// other text the layout cannot draw is a problem, or with Untypable::Keep is
// written unchanged as UTF-8 and counted.
class LineTypist : public LineConverter
{
public:
    LineTypist(Script script, Untypable untypable);
    std::optional<LineProblem> convert(std::string_view line, std::string &out) override;
    bool takesUtf8() const override { return true; }
    // How many stretches of text were written unchanged so far.
    std::size_t keptPlaces() const { return m_keptPlaces; }

private:
    std::optional<LineProblem> writeKept(std::u16string_view line, std::size_t from,
                                         std::u16string_view kept, std::string &out);

    Script m_script;
    Untypable m_untypable;
    std::array<bool, 0xA0> m_controlPasses{};
    std::size_t m_keptPlaces = 0;
    DisplayTypist m_typist;
    std::u16string m_decoded;
    std::vector<TypedRun> m_runs;
};

} // namespace orvana::text
