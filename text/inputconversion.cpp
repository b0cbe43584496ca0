/*
 * Splits an input that arrives in pieces into lines for the line converter and writes the results
 * into the caller's string. m_pending carries an unfinished line from one feed call to the next,
 * so finish must come after the last piece to convert it. m_line and m_lineOffset follow the
 * current line's number and starting byte, so that a problem is reported as a place in the whole
 * input.
 */
#include "text/inputconversion.h"

namespace orvana::text {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::optional<InputProblem> InputConversion::feed(std::string_view piece)
{
    // On this path the line ends go to the converter with the text, and no byte order mark is
    // skipped and no lines are counted.
    if (m_converter.convertsLinesTogether()) {
        // Every line the piece completes, in one go; nothing can fail.
        const std::size_t lastEnd = piece.rfind('\n');
        if (lastEnd == std::string_view::npos) {
            m_pending += piece;
            return std::nullopt;
        }
        std::string_view lines = piece.substr(0, lastEnd + 1);
        if (!m_pending.empty()) {
            m_pending += lines;
            lines = m_pending;
        }
        m_converter.convert(lines, m_out);
        // Assigned only after the conversion, because lines may be a view into m_pending.
        m_pending.assign(piece.substr(lastEnd + 1));
        return std::nullopt;
    }
    std::size_t start = 0;
    for (std::size_t newline = piece.find('\n'); newline != std::string_view::npos;
         newline = piece.find('\n', start)) {
        std::string_view line = piece.substr(start, newline - start);
        if (!m_pending.empty()) {
            m_pending += line;
            line = m_pending;
        }
        // The carriage return is kept from the converter and written back through the line end.
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf)
            line.remove_suffix(1);
        if (auto problem = convertLine(line, crlf ? "\r\n" : "\n"))
            return problem;
        // Cleared only after the conversion, because line may be a view into m_pending.
        m_pending.clear();
        start = newline + 1;
    }
    m_pending.append(piece.substr(start));
    return std::nullopt;
}

std::optional<InputProblem> InputConversion::finish()
{
    if (m_pending.empty())
        return std::nullopt;
    // The last line has no line end, so nothing is written after it.
    auto problem = convertLine(m_pending, {});
    m_pending.clear();
    return problem;
}

std::optional<InputProblem> InputConversion::convertLine(std::string_view line,
                                                         std::string_view end)
{
    std::size_t skipped = 0;
    // The mark is skipped only at the start of the first line of a UTF-8 input, and adding skipped
    // to the offset counts its three bytes in the reported position.
    if (m_line == 1 && m_converter.takesUtf8() && line.starts_with(byteOrderMark))
        skipped = byteOrderMark.size();
    if (auto problem = m_converter.convert(line.substr(skipped), m_out))
        return InputProblem{*problem, m_line, m_lineOffset + skipped + problem->byte};
    m_out += end;
    ++m_line;
    // The offset moves past the line and its end as they came: "abc\r\n" moves it by 5.
    m_lineOffset += line.size() + end.size();
    return std::nullopt;
}

} // namespace orvana::text
