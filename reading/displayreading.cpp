#include "reading/displayreading.h"

#include "reading/layouttable.h"
#include "reading/normalforms.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace orvana {

namespace {

using layout::Key;
using layout::KeyClass;
using layout::LayoutTable;

bool isConsonantal(KeyClass keyClass)
{
    return keyClass == KeyClass::Half || keyClass == KeyClass::Consonant ||
           keyClass == KeyClass::Cluster;
}

bool isAttachedToCore(KeyClass keyClass)
{
    return keyClass == KeyClass::Nukta || keyClass == KeyClass::Below;
}

// Turns one display-font text from visual into logical order.
//
// It works on pieces, each the text of one key (or part of it). The open
// syllable keeps its pieces apart by where they belong in logical order (reph,
// consonants, late nuktas, everything after) and adds them to the text in
// that order when something that is no part of it (a space, a digit, a vowel,
// the next consonant) closes it. Joining pieces that read as one letter
// happens once every piece is in place. It does not judge spelling: text
// typed against the script's rules is read as it is drawn.
class Reader
{
public:
    Reader(const LayoutTable &table, std::string_view bytes) : m_table(table), m_bytes(bytes)
    {
        m_pieces.reserve(bytes.size());
    }

    std::u16string read()
    {
        while (m_next < m_bytes.size())
            readKey();
        closeSyllable();
        return composedIndic(joined());
    }

private:
    using Pieces = std::vector<std::u16string_view>;

    const Key &keyAt(std::size_t index) const
    {
        return m_table.keys[static_cast<unsigned char>(m_bytes[index])];
    }

    KeyClass classAt(std::size_t index) const
    {
        return index < m_bytes.size() ? keyAt(index).keyClass : KeyClass::None;
    }

    bool syllableOpen() const { return !m_core.empty(); }

    // A piece that follows whatever came before it.
    void emit(std::u16string_view piece) { (syllableOpen() ? m_tail : m_pieces).push_back(piece); }

    void closeSyllable()
    {
        for (Pieces *part : {&m_rephs, &m_core, &m_lateNuktas, &m_tail}) {
            m_pieces.insert(m_pieces.end(), part->begin(), part->end());
            part->clear();
        }
    }

    void readKey()
    {
        const Key &key = keyAt(m_next);
        switch (key.keyClass) {
        case KeyClass::Prebase:
            readPrebase();
            return;
        case KeyClass::Half:
        case KeyClass::Consonant:
        case KeyClass::Cluster:
        case KeyClass::Vowel:
            readBase();
            return;
        case KeyClass::Stem:
        case KeyClass::Sign:
        case KeyClass::Below:
            emit(key.text);
            break;
        case KeyClass::Nukta:
            // A vowel sign takes no nukta: one typed after the signs belongs
            // to the consonant they follow.
            if (syllableOpen() && !m_tail.empty())
                m_lateNuktas.push_back(key.text);
            else
                emit(key.text);
            break;
        case KeyClass::Reph:
            if (syllableOpen())
                m_rephs.push_back(key.text);
            else
                emit(key.text);
            break;
        case KeyClass::None:
        case KeyClass::Punct:
        case KeyClass::Digit:
        case KeyClass::Space:
            closeSyllable();
            emit(key.text);
            break;
        }
        ++m_next;
    }

    // Short-i signs go after the letter they were typed before. Without a
    // letter after them they stay where they are.
    void readPrebase()
    {
        const std::size_t first = m_next;
        while (classAt(m_next) == KeyClass::Prebase)
            ++m_next;
        const std::size_t end = m_next;
        if (isConsonantal(classAt(m_next)) || classAt(m_next) == KeyClass::Vowel)
            readBase();
        else
            closeSyllable();
        for (std::size_t index = first; index < end; ++index)
            emit(keyAt(index).text);
    }

    // An independent vowel, or a consonant cluster that opens a syllable:
    // half letters, each with the nukta typed right after it and joined to
    // what follows, ending in a full letter, a cluster, a half letter the
    // stem key completes, or a half letter with nothing to join. A nukta or a
    // below-base consonant right after the cluster is part of it.
    void readBase()
    {
        closeSyllable();
        if (classAt(m_next) == KeyClass::Vowel) {
            emit(keyAt(m_next++).text);
            return;
        }
        while (m_next < m_bytes.size()) {
            const Key &key = keyAt(m_next++);
            if (key.keyClass != KeyClass::Half) {
                m_core.push_back(key.text);
                break;
            }
            const std::u16string_view letter = key.text.substr(0, key.text.size() - 1);
            m_core.push_back(letter);
            // The nukta is drawn under the half letter it follows, but in
            // logical order it comes before the letter's virama.
            if (classAt(m_next) == KeyClass::Nukta)
                m_core.push_back(keyAt(m_next++).text);
            if (classAt(m_next) == KeyClass::Stem) {
                ++m_next;
                break;
            }
            m_core.push_back(key.text.substr(letter.size()));
            if (!isConsonantal(classAt(m_next)))
                break;
        }
        while (isAttachedToCore(classAt(m_next)))
            m_core.push_back(keyAt(m_next++).text);
    }

    std::optional<char16_t> join(char16_t first, char16_t second) const
    {
        const auto &joins = m_table.joins;
        const auto found = std::find_if(joins.begin(), joins.end(), [&](const layout::Join &j) {
            return j.first == first && j.second == second;
        });
        if (found == joins.end())
            return std::nullopt;
        return found->result;
    }

    std::u16string joined() const
    {
        std::u16string text;
        text.reserve(m_pieces.size() * 2);
        for (std::u16string_view piece : m_pieces) {
            if (piece.empty())
                continue;
            if (!text.empty()) {
                if (const auto letter = join(text.back(), piece.front())) {
                    text.back() = *letter;
                    piece.remove_prefix(1);
                }
            }
            text.append(piece);
        }
        return text;
    }

    const LayoutTable &m_table;
    std::string_view m_bytes;
    std::size_t m_next = 0;
    Pieces m_pieces;
    Pieces m_rephs;
    Pieces m_core;
    Pieces m_lateNuktas;
    Pieces m_tail;
};

} // namespace

std::u16string readDisplayText(std::string_view bytes, Script script)
{
    return Reader(layout::layoutTable(script), bytes).read();
}

} // namespace orvana
