#pragma once

#include "reading/layouttable.h"
#include "reading/script.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvana::typing {

using layout::KeyClass;

// A script's key layout the other way round, for the typist: which key draws
// a given piece of text. Texts are compared decomposed (decomposedIndic), so a
// nukta letter matches however it is spelt.
class Keyboard
{
public:
    explicit Keyboard(const layout::LayoutTable &table);

    // The key of one of the classes whose text is exactly `text`. Where
    // several are, the one drawn to follow a letter like `before` (the
    // character typed just before it), else one on an ordinary keyboard,
    // else the lowest byte.
    std::optional<char> key(std::u16string_view text, std::initializer_list<KeyClass> classes,
                            char16_t before = 0) const;

    // The half key of a letter or cluster (without its virama).
    std::optional<char> half(std::u16string_view letters) const;

    // Whether the consonant has a half key, which the fonts give the letters
    // with a stem.
    bool hasHalf(char16_t consonant) const;

    // The longest text of any key, in code units.
    std::size_t longestText() const { return m_longestText; }

    char16_t virama() const { return m_virama; }
    char16_t nukta() const { return m_nukta; }
    std::optional<char> viramaKey() const { return m_viramaKey; }
    std::optional<char> nuktaKey() const { return m_nuktaKey; }
    std::optional<char> stemKey() const { return m_stemKey; }
    // The short-i sign that is typed before its letter, and its key.
    std::u16string_view prebaseText() const { return m_prebaseText; }
    std::optional<char> prebaseKey() const { return m_prebaseKey; }
    // RA + virama, typed after its syllable, and its key.
    std::u16string_view rephText() const { return m_rephText; }
    std::optional<char> rephKey() const { return m_rephKey; }

private:
    struct Entry
    {
        std::u16string text;
        KeyClass keyClass;
        unsigned char byte;
        std::u16string drawnAfter;
    };

    bool resembles(const Entry &entry, char16_t before) const;

    // Where the entries whose text starts with a character are, for the
    // characters up to the end of the three blocks.
    struct Range
    {
        std::uint16_t begin = 0;
        std::uint16_t end = 0;
    };

    std::vector<Entry> m_entries; // by text, then byte
    std::array<Range, 0xB00> m_byFirst{};
    std::size_t m_longestText = 0;
    char16_t m_virama = 0;
    char16_t m_nukta = 0;
    std::optional<char> m_viramaKey;
    std::optional<char> m_nuktaKey;
    std::optional<char> m_stemKey;
    std::u16string m_prebaseText;
    std::optional<char> m_prebaseKey;
    std::u16string m_rephText;
    std::optional<char> m_rephKey;
    std::u16string m_halfLetters; // every consonant with a half key of its own
};

const Keyboard &keyboardFor(Script script);

} // namespace orvana::typing
