#pragma once

#include "reading/script.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvana {

// A display-font text box's text with its reading, and where each position of
// the text falls in the reading. As the box holds it, a character up to U+00FF
// is a display-font byte, and any other character is kept as it is and read
// as itself. Only where the text splits cleanly (readDisplayTextInSplits) has
// a position a place of its own in the reading; a position inside a syllable
// falls at the syllable's start.
//
// A new text is read again only around what changed since the text before,
// so that a key typed into a long text costs about as much as the key: a
// screen reader asks for the reading and its positions after every change.
class ReadingMap
{
public:
    explicit ReadingMap(Script script);

    // Takes the text, reading again only what changed since the last one.
    void setText(std::u16string_view text);

    const std::u16string &text() const { return m_text; }
    const std::u16string &reading() const { return m_reading; }

    // The place in the reading of a position in the text, which is clamped
    // to the text.
    std::size_t toReading(std::size_t position) const;

    // The first position in the text whose place is at or past the offset.
    std::size_t toText(std::size_t offset) const;

private:
    // The reading of part of a text that starts at a clean split, and for
    // each of its positions, the place in that reading and whether it splits.
    struct Part
    {
        std::u16string reading;
        std::vector<std::size_t> offsets;
        std::vector<bool> splits;
    };

    Part readPart(std::u16string_view text) const;
    std::size_t afterShortISigns(std::size_t position) const;

    Script m_script;
    std::u16string m_text;
    std::u16string m_reading;
    std::vector<std::size_t> m_offsets; // for each position of the text
    std::vector<bool> m_splits;         // for each position of the text
};

} // namespace orvana
