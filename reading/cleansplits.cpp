#include "reading/cleansplits.h"

#include "reading/letterroles.h"

#include <algorithm>

namespace orvana {

using layout::Key;
using layout::KeyClass;

CleanSplits::CleanSplits(const layout::LayoutTable &table) : m_table(table)
{
    for (std::size_t byte = 0; byte < m_startsAfresh.size(); ++byte)
        m_startsAfresh[byte] = startsAfresh(table.keys[byte]);
}

bool CleanSplits::before(std::string_view bytes, std::size_t at) const
{
    // A half letter, also one with its nukta after it, joins the letter
    // that follows; the short-i sign waits for its letter.
    const KeyClass previous = classOf(bytes[at - 1]);
    if (previous == KeyClass::Half || previous == KeyClass::Prebase ||
        (previous == KeyClass::Nukta && at >= 2 && classOf(bytes[at - 2]) == KeyClass::Half))
        return false;
    // Short-i signs start their syllable when a letter follows them; the
    // letter is read first.
    std::size_t first = at;
    while (first < bytes.size() && classOf(bytes[first]) == KeyClass::Prebase)
        ++first;
    if (first == bytes.size())
        return false;
    const KeyClass starting = classOf(bytes[first]);
    if (first > at && !layout::isConsonantal(starting) && starting != KeyClass::Vowel)
        return false;
    return m_startsAfresh[static_cast<unsigned char>(bytes[first])];
}

KeyClass CleanSplits::classOf(char byte) const
{
    return m_table.keys[static_cast<unsigned char>(byte)].keyClass;
}

// A key that closes whatever syllable is open and begins a reading that
// neither joins nor attaches to the letter before it.
bool CleanSplits::startsAfresh(const Key &key) const
{
    switch (key.keyClass) {
    case KeyClass::Half:
    case KeyClass::Consonant:
    case KeyClass::Cluster:
    case KeyClass::Vowel:
    case KeyClass::Punct:
    case KeyClass::Digit:
    case KeyClass::Space:
    case KeyClass::None:
        break;
    default:
        return false;
    }
    const char16_t c = key.text.front();
    const bool joins = std::any_of(m_table.joins.begin(), m_table.joins.end(),
                                   [&](const layout::Join &join) { return join.second == c; });
    return !joins && !isAttaching(letterRole(c));
}

} // namespace orvana
