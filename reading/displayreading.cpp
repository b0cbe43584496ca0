#include "reading/displayreading.h"

#include "reading/cleansplits.h"
#include "reading/keyfacts.h"
#include "reading/layouttable.h"
#include "reading/normalforms.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

namespace orvana {

namespace {

using layout::isConsonantal;
using layout::Key;
using layout::KeyClass;
using layout::KeyFacts;
using layout::LayoutTable;

bool isAttachedToCore(KeyClass keyClass)
{
    return keyClass == KeyClass::Nukta || keyClass == KeyClass::Below;
}

// Turns one display-font text from visual into logical order.
//
// Most syllables need nothing put in order: their keys' texts are added as
// the keys come (readInOrder). The rest it works on in pieces, each the text
// of one key (or part of it). The open
// syllable keeps its pieces apart by where they belong in logical order (reph,
// consonants, late nuktas, everything after) and adds them to the text in
// that order when something that is no part of it (a space, a digit, a vowel,
// the next consonant) closes it. A piece that reads as one letter with the
// end of the text joins it as it is added. It does not judge spelling: text
// typed against the script's rules is read as it is drawn.
class Reader
{
public:
    Reader(const LayoutTable &table, const KeyFacts &facts) : m_table(table), m_facts(facts) {}

    // Appends the reading of the bytes to `text`, in NFC. A reader reads one
    // text after another, keeping its buffers.
    void read(std::string_view bytes, std::u16string &text)
    {
        m_bytes = bytes;
        m_next = 0;
        m_text = &text;
        m_from = text.size();
        m_length = m_from;
        // The text is written through its room, as long as the bytes and
        // more; it gets its length once they are all read.
        text.resize(m_from + bytes.size() + roomAhead);
        m_uncomposed.clear();
        while (m_next < m_bytes.size()) {
            readInOrder();
            if (m_next == m_bytes.size())
                break;
            readKey();
            while (syllableOpen() && m_next < m_bytes.size() && !closesSyllable(classAt(m_next)))
                readKey();
            closeSyllable();
        }
        text.resize(m_length);
        if (!m_uncomposed.empty())
            compose();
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
    // two read as one. Its characters from `watchFrom` on are checked for
    // NFC (those before it are known to follow what comes before them); a
    // piece known not to join (`mayJoin`) is not looked up.
    void add(std::u16string_view piece, std::size_t watchFrom = 0, bool mayJoin = true)
    {
        if (piece.empty())
            return;
        std::u16string &text = *m_text;
        if (mayJoin && m_length > m_from) {
            if (const auto letter = join(text[m_length - 1], piece.front())) {
                text[m_length - 1] = *letter;
                watch(m_length - 1);
                piece.remove_prefix(1);
                watchFrom = 0;
            }
        }
        if (m_length + piece.size() > text.size())
            text.resize(2 * (m_length + piece.size()) + roomAhead);
        // Pieces are a character or two: copied one by one.
        const std::size_t start = m_length;
        for (const char16_t c : piece)
            text[m_length++] = c;
        for (std::size_t index = start + watchFrom; index < m_length; ++index)
            watch(index);
    }

    void watch(std::size_t index)
    {
        const char16_t before = index > m_from ? (*m_text)[index - 1] : 0;
        if (!followsComposed(before, (*m_text)[index]))
            m_uncomposed.push_back(index);
    }

    // Makes the text NFC where it was seen to leave it. Composing looks at
    // every character again, so only the stretches between ASCII characters
    // that hold those places are composed, each on its own as composeIndic
    // would; where there are many, everything from the first on.
    void compose()
    {
        std::u16string &text = *m_text;
        struct Stretch
        {
            std::size_t begin;
            std::size_t end;
        };
        std::vector<Stretch> stretches;
        for (const std::size_t place : m_uncomposed) {
            if (!stretches.empty() && place < stretches.back().end)
                continue;
            Stretch stretch{place, place};
            while (stretch.begin > m_from && text[stretch.begin - 1] >= 0x80)
                --stretch.begin;
            while (stretch.end < text.size() && text[stretch.end] >= 0x80)
                ++stretch.end;
            stretches.push_back(stretch);
        }
        constexpr std::size_t fewStretches = 8;
        if (stretches.size() > fewStretches) {
            composeIndic(text, stretches.front().begin);
            return;
        }
        for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch) {
            const std::size_t length = stretch->end - stretch->begin;
            text.replace(stretch->begin, length,
                         composedIndic(std::u16string_view(text).substr(stretch->begin, length)));
        }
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

    // Whether a key closes the open syllable before it does anything else.
    static bool closesSyllable(KeyClass keyClass)
    {
        switch (keyClass) {
        case KeyClass::Stem:
        case KeyClass::Sign:
        case KeyClass::Below:
        case KeyClass::Nukta:
        case KeyClass::Reph:
            return false;
        default:
            return true;
        }
    }

    // Reads, with no syllable open, every key whose text goes in the order it
    // was typed, adding it as it comes, which is most of any text. It stops at
    // a syllable that must be put in order, having added nothing of it: the
    // short-i sign, a half letter with its nukta after it, a reph typed
    // after letters, a nukta typed after a sign.
    void readInOrder()
    {
        // Where the syllable being added began, in the bytes and the text,
        // and the letter before it, which a join may have changed.
        std::size_t syllableByte = m_next;
        std::size_t syllableText = m_length;
        char16_t beforeSyllable = 0;
        bool letters = false; // a syllable of letters is open
        bool signs = false;   // and its signs have begun
        KeyClass previous = KeyClass::None;
        for (; m_next < m_bytes.size(); ++m_next) {
            const auto byte = static_cast<unsigned char>(m_bytes[m_next]);
            const KeyClass keyClass = m_table.keys[byte].keyClass;
            bool ordered = true;
            switch (keyClass) {
            case KeyClass::Prebase:
                // It closes the syllable before it, which is all added.
                return;
            case KeyClass::Half:
                // Its nukta goes before its virama.
                if (classAt(m_next + 1) == KeyClass::Nukta)
                    ordered = false;
                [[fallthrough]];
            case KeyClass::Consonant:
            case KeyClass::Cluster:
                if (previous != KeyClass::Half) {
                    syllableByte = m_next;
                    syllableText = m_length;
                    beforeSyllable = syllableText > m_from ? (*m_text)[syllableText - 1] : 0;
                }
                letters = true;
                signs = false;
                break;
            case KeyClass::Reph:
                ordered = !letters;
                break;
            case KeyClass::Nukta:
                ordered = !signs;
                break;
            case KeyClass::Stem:
            case KeyClass::Sign:
                signs = letters;
                break;
            case KeyClass::Below:
                break;
            case KeyClass::Vowel:
            case KeyClass::None:
            case KeyClass::Punct:
            case KeyClass::Digit:
            case KeyClass::Space:
                letters = false;
                signs = false;
                break;
            }
            if (!ordered) {
                // What was added of this syllable is taken back, to be read
                // whole the general way.
                m_length = syllableText;
                if (syllableText > m_from)
                    (*m_text)[syllableText - 1] = beforeSyllable;
                while (!m_uncomposed.empty() && m_uncomposed.back() >= syllableText)
                    m_uncomposed.pop_back();
                m_next = syllableByte;
                return;
            }
            std::u16string_view text = m_table.keys[byte].text;
            previous = keyClass;
            if (keyClass == KeyClass::Half && classAt(m_next + 1) == KeyClass::Stem) {
                // The stem key completes the half letter: the full letter
                // ends the letters.
                text.remove_suffix(1);
                ++m_next;
                previous = KeyClass::Consonant;
            }
            if (!m_facts.plain[byte]) {
                add(text, m_facts.watched[byte], m_facts.joins[byte]);
                continue;
            }
            // Most keys neither join nor need watching: their text is copied
            // whole, in one move of a fixed size.
            if (m_length + KeyFacts::PlainText().size() > m_text->size())
                m_text->resize(2 * m_length + roomAhead);
            std::memcpy(m_text->data() + m_length, m_facts.plainTexts[byte].data(),
                        sizeof(KeyFacts::PlainText));
            m_length += text.size();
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
        if (second < m_facts.joinsFrom || second > m_facts.joinsTo)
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
    const KeyFacts &m_facts;
    std::string_view m_bytes;
    std::size_t m_next = 0;
    std::u16string *m_text = nullptr;
    std::size_t m_from = 0;   // where this text's reading begins in m_text
    std::size_t m_length = 0; // how much of m_text is written
    static constexpr std::size_t roomAhead = 16;
    // The range of the pieces that join the letter before them.
    // Where the text was seen to leave NFC, in order.
    std::vector<std::size_t> m_uncomposed;
    // The keys whose text is only copied, and their texts in room of one size.
    Pieces m_rephs;
    Pieces m_core;
    Pieces m_lateNuktas;
    Pieces m_tail;
};

} // namespace

std::u16string readDisplayText(std::string_view bytes, Script script)
{
    std::u16string text;
    readDisplayText(bytes, script, text);
    return text;
}

void readDisplayText(std::string_view bytes, Script script, std::u16string &text)
{
    Reader(layout::layoutTable(script), layout::keyFactsFor(script)).read(bytes, text);
}

std::u16string readDisplayTextInSplits(std::string_view bytes, Script script,
                                       const std::function<void(const ReadingSplit &)> &atSplit)
{
    const LayoutTable &table = layout::layoutTable(script);
    const CleanSplits splits(table);
    Reader reader(table, layout::keyFactsFor(script));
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
