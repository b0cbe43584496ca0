/*
 * Converts one line at a time in either direction between display-font text and UTF-8. LineReader
 * reads display-font bytes straight through readDisplayText. For UTF-8 input it first decodes to
 * UTF-16, then reads each run of Latin-1 characters as bytes and copies other runs unchanged.
 * LineTypist decodes the line, lets the DisplayTypist split it into runs, copies the runs it typed
 * and hands the rest to writeKept. Both report invalid UTF-8 at the offset appendUtf16 gives back,
 * and both reuse their member buffers from line to line.
 */
#include "text/lineconversion.h"

#include "reading/displayreading.h"
#include "reading/displaytyping.h"
#include "text/utf8.h"

namespace orvana::text {

namespace {

// Controls are C0 (below 0x20) plus DEL and the C1 range (0x7F to 0x9F), so tab, carriage return
// and line feed all count.
bool isControl(char16_t character)
{
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

// The problem of invalid UTF-8 at `byte` of the line, once the text before
// it has been decoded as `before`.
LineProblem invalidUtf8(std::size_t byte, std::u16string_view before)
{
    // The column is one past the character count of `before`: with two characters decoded ahead of
    // the bad byte, it is 3.
    return {LineProblem::Kind::InvalidUtf8, byte, characterCount(before) + 1, {}};
}

} // namespace

LineReader::LineReader(Script script, InputForm form) : m_script(script), m_form(form)
{
    // Lines may go through together only when raw bytes are read and CR LF reads back unchanged,
    // so a line end never merges with its neighbours.
    m_lineEndsStandForThemselves =
        form == InputForm::DisplayBytes && readDisplayText("\r\n", script) == u"\r\n";
}

std::optional<LineProblem> LineReader::convert(std::string_view line, std::string &out)
{
    if (m_form == InputForm::DisplayBytes) {
        // m_reading is cleared first so that only this line's reading reaches `out`.
        m_reading.clear();
        readDisplayText(line, m_script, m_reading);
        appendUtf8(m_reading, out);
        // Every byte has a reading, so raw input never fails.
        return std::nullopt;
    }
    m_decoded.clear();
    // On failure, m_decoded holds what decoded before the bad byte, which gives the column.
    if (const auto bad = appendUtf16(line, m_decoded))
        return invalidUtf8(*bad, m_decoded);
    // Runs of Latin-1 characters are the display font's bytes; whatever
    // lies between them is kept as it is.
    std::size_t index = 0;
    // Each pass takes one Latin-1 run and then one run beyond Latin-1; either may be empty, but
    // one of them is not, so `index` always advances.
    while (index < m_decoded.size()) {
        m_bytes.clear();
        // With "aé€b", 'a' and 'é' become the bytes 0x61 and 0xE9 and are read, '€' (0x20AC) is
        // copied as UTF-8, and 'b' is read on the next pass.
        while (index < m_decoded.size() && m_decoded[index] <= 0xFF)
            m_bytes.push_back(static_cast<char>(m_decoded[index++]));
        if (!m_bytes.empty()) {
            m_reading.clear();
            readDisplayText(m_bytes, m_script, m_reading);
            appendUtf8(m_reading, out);
        }
        const std::size_t unicodeStart = index;
        while (index < m_decoded.size() && m_decoded[index] > 0xFF)
            ++index;
        appendUtf8(std::u16string_view(m_decoded).substr(unicodeStart, index - unicodeStart), out);
    }
    return std::nullopt;
}

LineTypist::LineTypist(Script script, Untypable untypable)
    : m_script(script), m_untypable(untypable), m_typist(script)
{
    // The array covers every control up to 0x9F. A control passes when the reading of its single
    // byte is that same character, that is, when the font gives the byte no key.
    for (char16_t character = 0; character < m_controlPasses.size(); ++character) {
        if (isControl(character)) {
            const std::string byte(1, static_cast<char>(character));
            m_controlPasses[character] =
                readDisplayText(byte, script) == std::u16string(1, character);
        }
    }
}

std::optional<LineProblem> LineTypist::convert(std::string_view line, std::string &out)
{
    m_decoded.clear();
    if (const auto bad = appendUtf16(line, m_decoded))
        return invalidUtf8(*bad, m_decoded);
    // `from` is where the current run starts in the decoded line, so a problem in a kept run can
    // be placed in the whole line.
    std::size_t from = 0;
    m_typist.type(m_decoded, m_runs);
    for (const TypedRun &run : m_runs) {
        if (run.kind == TypedRun::Kind::DisplayBytes)
            out += run.bytes;
        else if (auto problem = writeKept(m_decoded, from, run.text, out))
            return problem;
        // Every run advances `from`, whether typed or kept, so each run's text is taken as the
        // next slice of the line.
        from += run.text.size();
    }
    return std::nullopt;
}

// Writes a run the typist kept, which starts at `from` in the line: its
// control characters as their bytes, each stretch between them as a problem
// or, when kept, as UTF-8.
std::optional<LineProblem> LineTypist::writeKept(std::u16string_view line, std::size_t from,
                                                 std::u16string_view kept, std::string &out)
{
    // Characters at 0xA0 and above fail the bounds test and never pass.
    const auto passes = [&](char16_t character) {
        return character < m_controlPasses.size() && m_controlPasses[character];
    };
    std::size_t index = 0;
    while (index < kept.size()) {
        if (passes(kept[index])) {
            // A passing control is written as its one byte, so a tab becomes 0x09.
            out.push_back(static_cast<char>(kept[index++]));
            continue;
        }
        const std::size_t start = index;
        while (index < kept.size() && !passes(kept[index]))
            ++index;
        const std::u16string_view stretch = kept.substr(start, index - start);
        if (m_untypable == Untypable::Stop) {
            // The location is the stretch's start: its byte offset is the UTF-8 length of
            // everything before it. With "ab" before it, the byte is 2 and the column 3.
            const std::u16string_view before = line.substr(0, from + start);
            std::string beforeBytes;
            appendUtf8(before, beforeBytes);
            return LineProblem{LineProblem::Kind::CannotType, beforeBytes.size(),
                               characterCount(before) + 1, std::u16string(stretch)};
        }
        appendUtf8(stretch, out);
        // The count goes up once per stretch, however long the stretch is, so it counts places
        // rather than characters.
        ++m_keptPlaces;
    }
    return std::nullopt;
}

} // namespace orvana::text
