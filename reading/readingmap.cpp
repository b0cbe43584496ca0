#include "reading/readingmap.h"

#include "reading/displayreading.h"
#include "reading/layouttable.h"

#include <algorithm>
#include <iterator>

namespace orvana {

namespace {

bool isByte(char16_t c)
{
    return c <= 0xFF;
}

template <typename Vector> auto at(Vector &vector, std::size_t index)
{
    return std::next(vector.begin(), static_cast<std::ptrdiff_t>(index));
}

} // namespace

ReadingMap::ReadingMap(Script script) : m_script(script), m_offsets{0}, m_splits{true} {}

std::size_t ReadingMap::toReading(std::size_t position) const
{
    return m_offsets[std::min(position, m_offsets.size() - 1)];
}

std::size_t ReadingMap::toText(std::size_t offset) const
{
    const auto found = std::lower_bound(m_offsets.begin(), m_offsets.end(), offset);
    return std::min(static_cast<std::size_t>(found - m_offsets.begin()), m_offsets.size() - 1);
}

// Where a clean split lies depends on the two characters before it and on
// those after it up to the first that is no short-i sign (readDisplayTextInSplits);
// a split whose characters the change left alone stays where it was, and so
// does the reading of the text between two such splits. The text is read again
// from the last such split before the change to the first after it.
void ReadingMap::setText(std::u16string_view text)
{
    const std::u16string_view old = m_text;
    if (text == old)
        return;
    const std::size_t shorter = std::min(old.size(), text.size());
    const std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(old.begin(), at(old, shorter), text.begin()).first - old.begin());
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;

    std::size_t from = prefix;
    while (from > 0 && !(m_splits[from] && afterShortISigns(from) < prefix))
        --from;
    std::size_t to = old.size() - suffix + 2;
    while (to < old.size() && !m_splits[to])
        ++to;
    to = std::min(to, old.size());
    const std::size_t count = to + text.size() - old.size() - from;

    const Part part = readPart(text.substr(from, count));
    const std::size_t fromOffset = m_offsets[from];
    const std::size_t toOffset = m_offsets[to];
    m_reading.replace(fromOffset, toOffset - fromOffset, part.reading);
    m_offsets.erase(at(m_offsets, from), at(m_offsets, to));
    m_offsets.insert(at(m_offsets, from), part.offsets.begin(), at(part.offsets, count));
    m_splits.erase(at(m_splits, from), at(m_splits, to));
    m_splits.insert(at(m_splits, from), part.splits.begin(), at(part.splits, count));
    for (std::size_t index = from; index < from + count; ++index)
        m_offsets[index] += fromOffset;
    // Unsigned arithmetic wraps, so adding the difference also moves places
    // back when the reading got shorter.
    const std::size_t shift = fromOffset + part.reading.size() - toOffset;
    for (std::size_t index = from + count; index < m_offsets.size(); ++index)
        m_offsets[index] += shift;
    m_text.assign(text);
}

std::size_t ReadingMap::afterShortISigns(std::size_t position) const
{
    const layout::LayoutTable &table = layout::layoutTable(m_script);
    while (position < m_text.size() && isByte(m_text[position]) &&
           table.keys[m_text[position]].keyClass == layout::KeyClass::Prebase)
        ++position;
    return position;
}

// Reads runs of display-font bytes with their splits, and each kept
// character as itself, with a split on either side of it.
ReadingMap::Part ReadingMap::readPart(std::u16string_view text) const
{
    Part part;
    part.offsets.assign(text.size() + 1, 0);
    part.splits.assign(text.size() + 1, false);
    std::string bytes;
    std::size_t runStart = 0;
    for (std::size_t index = 0; index <= text.size(); ++index) {
        const bool atEnd = index == text.size();
        if (!atEnd && isByte(text[index]))
            continue;
        bytes.resize(index - runStart);
        std::transform(at(text, runStart), at(text, index), bytes.begin(),
                       [](char16_t c) { return static_cast<char>(c); });
        const std::size_t base = part.reading.size();
        std::size_t filled = runStart;
        std::size_t offset = base;
        part.reading += readDisplayTextInSplits(bytes, m_script, [&](const ReadingSplit &split) {
            for (; filled < runStart + split.byte; ++filled)
                part.offsets[filled] = offset;
            offset = base + split.offset;
            part.splits[runStart + split.byte] = true;
        });
        part.offsets[index] = offset;
        if (!atEnd) {
            part.reading += text[index];
            part.offsets[index + 1] = part.reading.size();
            part.splits[index + 1] = true;
        }
        runStart = index + 1;
    }
    return part;
}

} // namespace orvana
