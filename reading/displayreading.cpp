#include "reading/displayreading.h"

#include "reading/layouttable.h"
#include "reading/letterroles.h"
#include "reading/normalforms.h"

#include <algorithm>
#include <array>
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
// the next consonant) closes it. A piece that reads as one letter with the
// end of the text joins it as it is added. It does not judge spelling: text
// typed against the script's rules is read as it is drawn.
class Reader
{
public:
    explicit Reader(const LayoutTable &table) : m_table(table)
    {
        for (const layout::Join &join : table.joins) {
            m_joinsFrom = std::min(m_joinsFrom, join.second);
            m_joinsTo = std::max(m_joinsTo, join.second);
        }
    }

    // Appends the reading of the bytes to `text`, in NFC. A reader reads one
    // text after another, keeping its buffers.
    void read(std::string_view bytes, std::u16string &text)
    {
        m_bytes = bytes;
        m_next = 0;
        m_text = &text;
        m_from = text.size();
        while (m_next < m_bytes.size())
            readKey();
        closeSyllable();
        composeIndic(text, m_from);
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
    void emit(std::u16string_view piece)
    {
        if (syllableOpen())
            m_tail.push_back(piece);
        else
            add(piece);
    }

    // Adds a piece to the text, joined with the letter before it where the
    // two read as one.
    void add(std::u16string_view piece)
    {
        if (piece.empty())
            return;
        std::u16string &text = *m_text;
        if (text.size() > m_from) {
            if (const auto letter = join(text.back(), piece.front())) {
                text.back() = *letter;
                piece.remove_prefix(1);
            }
        }
        for (const char16_t c : piece)
            text.push_back(c);
    }

    // Rephs, late nuktas and the tail are only kept while a syllable is open.
    void closeSyllable()
    {
        if (!syllableOpen())
            return;
        for (Pieces *part : {&m_rephs, &m_core, &m_lateNuktas, &m_tail}) {
            for (std::u16string_view piece : *part)
                add(piece);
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
        if (second < m_joinsFrom || second > m_joinsTo)
            return std::nullopt;
        const auto &joins = m_table.joins;
        const auto found = std::find_if(joins.begin(), joins.end(), [&](const layout::Join &j) {
            return j.first == first && j.second == second;
        });
        if (found == joins.end())
            return std::nullopt;
        return found->result;
    }

    const LayoutTable &m_table;
    std::string_view m_bytes;
    std::size_t m_next = 0;
    std::u16string *m_text = nullptr;
    std::size_t m_from = 0; // where this text's reading begins in m_text
    // The range of the pieces that join the letter before them.
    char16_t m_joinsFrom = u'\uFFFF';
    char16_t m_joinsTo = 0;
    Pieces m_rephs;
    Pieces m_core;
    Pieces m_lateNuktas;
    Pieces m_tail;
};

// Where display-font text splits cleanly: before a byte the reader has
// nothing open for that the byte could change, and whose reading starts the
// same whether or not the text before it is there.
class Splits
{
public:
    explicit Splits(const LayoutTable &table) : m_table(table)
    {
        for (std::size_t byte = 0; byte < m_startsAfresh.size(); ++byte)
            m_startsAfresh[byte] = startsAfresh(table.keys[byte]);
    }

    bool before(std::string_view bytes, std::size_t at) const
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
        if (first > at && !isConsonantal(starting) && starting != KeyClass::Vowel)
            return false;
        return m_startsAfresh[static_cast<unsigned char>(bytes[first])];
    }

private:
    KeyClass classOf(char byte) const
    {
        return m_table.keys[static_cast<unsigned char>(byte)].keyClass;
    }

    // A key that closes whatever syllable is open and begins a reading that
    // neither joins nor attaches to the letter before it.
    bool startsAfresh(const Key &key) const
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

    const LayoutTable &m_table;
    std::array<bool, 256> m_startsAfresh{};
};

} // namespace

std::u16string readDisplayText(std::string_view bytes, Script script)
{
    std::u16string text;
    text.reserve(bytes.size());
    Reader(layout::layoutTable(script)).read(bytes, text);
    return text;
}

std::u16string readDisplayTextInSplits(std::string_view bytes, Script script,
                                       const std::function<void(const ReadingSplit &)> &atSplit)
{
    const LayoutTable &table = layout::layoutTable(script);
    const Splits splits(table);
    Reader reader(table);
    std::u16string text;
    text.reserve(bytes.size());
    atSplit({0, 0});
    std::size_t start = 0;
    for (std::size_t at = 1; at <= bytes.size(); ++at) {
        if (at < bytes.size() && !splits.before(bytes, at))
            continue;
        reader.read(bytes.substr(start, at - start), text);
        atSplit({at, text.size()});
        start = at;
    }
    return text;
}

} // namespace orvana
