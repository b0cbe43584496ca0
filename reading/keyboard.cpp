/*
 * Builds, from a script's layout table, a lookup from Unicode text to the key byte that types it.
 * The constructor decomposes each key's text, sorts the entries by it and records, for each first
 * character, the contiguous range of entries starting with it, so key() searches only that range.
 * It also picks out the virama, nukta, stem, reph and short-i keys and the consonants that have a
 * half key, which half() and resembles() use. keyboardFor builds one keyboard per script on its
 * first call and hands out references to them.
 */
#include "reading/keyboard.h"

#include "reading/letterroles.h"
#include "reading/normalforms.h"

#include <algorithm>
#include <tuple>

namespace orvana::typing {

Keyboard::Keyboard(const layout::LayoutTable &table)
{
    for (int byte = 0; byte < 256; ++byte) {
        const layout::Key &key = table.keys[static_cast<std::size_t>(byte)];
        if (key.keyClass == KeyClass::None)
            continue;
        m_entries.push_back({decomposedIndic(key.text), key.keyClass,
                             static_cast<unsigned char>(byte), decomposedIndic(key.drawnAfter)});
    }
    // Stable, so entries with equal text stay in byte order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.text < b.text; });
    // Walking backwards leaves each range's begin at the lowest index with that first character;
    // sorting keeps those entries contiguous, so begin and end bound all of them.
    for (std::size_t index = m_entries.size(); index-- > 0;) {
        const std::u16string &text = m_entries[index].text;
        if (!text.empty() && text.front() < m_byFirst.size()) {
            const char16_t first = text.front();
            Range &range = m_byFirst[first];
            range.begin = static_cast<std::uint16_t>(index);
            range.end = std::max(range.end, static_cast<std::uint16_t>(index + 1));
        }
    }

    // Entries are in text order, so "first" below means the key with the lowest text of its kind.
    for (const Entry &entry : m_entries) {
        m_longestText = std::max(m_longestText, entry.text.size());
        const char keyByte = static_cast<char>(entry.byte);
        const bool single = entry.text.size() == 1;
        if (entry.keyClass == KeyClass::Sign && single &&
            letterRole(entry.text[0]) == LetterRole::Virama && !m_viramaKey) {
            m_virama = entry.text[0];
            m_viramaKey = keyByte;
        } else if (entry.keyClass == KeyClass::Nukta && single && !m_nuktaKey) {
            m_nukta = entry.text[0];
            m_nuktaKey = keyByte;
        } else if (entry.keyClass == KeyClass::Stem && !m_stemKey) {
            m_stemKey = keyByte;
        } else if (entry.keyClass == KeyClass::Reph && !m_rephKey) {
            m_rephText = entry.text;
            m_rephKey = keyByte;
        } else if (entry.keyClass == KeyClass::Prebase && m_prebaseText.empty()) {
            m_prebaseText = entry.text;
        } else if (entry.keyClass == KeyClass::Half && !m_virama) {
            m_virama = entry.text.back();
        }
    }
    // The prebase key is looked up rather than taken directly, so that the ranking in key()
    // chooses among several short-i keys.
    if (!m_prebaseText.empty())
        m_prebaseKey = key(m_prebaseText, {KeyClass::Prebase});
    for (const Entry &entry : m_entries) {
        if (entry.keyClass == KeyClass::Half && entry.text.size() == 2)
            m_halfLetters += entry.text[0];
    }
}

std::optional<char> Keyboard::key(std::u16string_view text, std::initializer_list<KeyClass> classes,
                                  char16_t before) const
{
    // Only the entries that start as the text does are searched.
    auto from = m_entries.begin();
    auto to = m_entries.end();
    if (!text.empty() && text.front() < m_byFirst.size()) {
        const Range range = m_byFirst[text.front()];
        from = m_entries.begin() + range.begin;
        to = m_entries.begin() + range.end;
    }
    // Finds the first entry whose text is not below the wanted text; the loop then walks every
    // entry with exactly that text.
    auto entry = std::lower_bound(from, to, text, [](const Entry &e, std::u16string_view wanted) {
        return std::u16string_view(e.text) < wanted;
    });
    // Prefers a key that suits the character before it, then one below 0x80, then the lowest byte:
    // bytes 0x41 and 0xC1 that both fail to resemble rank (true,false,0x41) and (true,true,0xC1),
    // so 0x41 wins.
    const auto rank = [&](const Entry &e) {
        return std::tuple(!resembles(e, before), e.byte >= 0x80, e.byte);
    };
    const Entry *best = nullptr;
    for (; entry != to && entry->text == text; ++entry) {
        if (std::find(classes.begin(), classes.end(), entry->keyClass) == classes.end())
            continue;
        if (!best || rank(*entry) < rank(*best))
            best = &*entry;
    }
    if (!best)
        return std::nullopt;
    return static_cast<char>(best->byte);
}

std::optional<char> Keyboard::half(std::u16string_view letters) const
{
    // Letters as long as the longest key text plus a virama could match no entry: with a longest
    // text of 3, three letters make four characters.
    if (!m_virama || letters.size() >= m_longestText)
        return std::nullopt;
    std::u16string text(letters);
    text += m_virama;
    return key(text, {KeyClass::Half});
}

bool Keyboard::hasHalf(char16_t consonant) const
{
    return m_halfLetters.find(consonant) != std::u16string::npos;
}

// A key drawn to follow some text suits a character like that text's last:
// the same character, or a consonant that has a half key as that one has
// (a letter with a stem) or lacks one as it does (a rounded letter).
bool Keyboard::resembles(const Entry &entry, char16_t before) const
{
    if (entry.drawnAfter.empty() || !before)
        return false;
    const char16_t model = entry.drawnAfter.back();
    if (model == before)
        return true;
    return letterRole(model) == LetterRole::Consonant &&
           letterRole(before) == LetterRole::Consonant && hasHalf(model) == hasHalf(before);
}

const Keyboard &keyboardFor(Script script)
{
    static const std::vector<Keyboard> keyboards = [] {
        std::vector<Keyboard> made;
        for (const ScriptName &entry : allScripts)
            made.emplace_back(layout::layoutTable(entry.script));
        return made;
    }();
    // Indexing by the enum's value requires allScripts to list the scripts in that order.
    return keyboards[static_cast<std::size_t>(script)];
}

} // namespace orvana::typing
