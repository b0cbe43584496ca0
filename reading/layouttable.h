#pragma once

#include "reading/script.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvana::layout {

// How a byte behaves when display-font text, stored in visual order, is read
// back in logical order. The names follow the class column of the key layouts.
enum class KeyClass : std::uint8_t
{
    None,      // the byte has no key in this layout and stands for itself
    Consonant, // a full consonant
    Half,      // consonant + virama; the stem key completes it
    Stem,      // the AA sign; completes a half consonant typed just before it
    Prebase,   // the short-i sign, typed before its consonant
    Reph,      // RA + virama, typed after the syllable it starts
    Below,     // virama + consonant joined below or after the letter before
    Sign,      // a vowel sign or mark following its letter
    Nukta,     // the nukta, following its consonant
    Vowel,     // an independent vowel
    Cluster,   // one byte for a whole consonant cluster
    Punct,
    Digit,
    Space,
};

// A key that is or ends in a consonant: a half letter, a full one or a
// cluster.
inline bool isConsonantal(KeyClass keyClass)
{
    return keyClass == KeyClass::Half || keyClass == KeyClass::Consonant ||
           keyClass == KeyClass::Cluster;
}

// What one byte reads as. A byte with no key reads as its Latin-1 character.
struct Key
{
    KeyClass keyClass = KeyClass::None;
    std::u16string_view text;
    // The text the glyph was drawn to follow, where the font draws the same
    // text on two keys for different letters before it (the ra-phala under
    // a letter with a stem or under a rounded one); empty for a plain key.
    std::u16string_view drawnAfter;
};

// Two pieces that read as one letter when the second directly follows the
// first in logical order.
struct Join
{
    char16_t first;
    char16_t second;
    char16_t result;
};

// One script's key layout as the reader needs it, made at build time from the
// layout files in fonts/layouts and the reader's own joins in reading/.
struct LayoutTable
{
    std::array<Key, 256> keys;
    std::span<const Join> joins;
};

const LayoutTable &layoutTable(Script script);

} // namespace orvana::layout
