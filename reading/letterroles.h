#pragma once

#include <cstdint>

namespace orvana {

// The part a character plays in spelling a syllable of Devanagari, Gurmukhi
// or Gujarati, whichever script the display font draws: a syllable is a
// consonant (each joined to the next by a virama, each with its nukta),
// then one vowel sign, then marks; or an independent vowel and its marks.
// It knows the three Unicode blocks and two joiners, and says nothing about
// which of their characters a font can draw.
enum class LetterRole : std::uint8_t
{
    Other,     // stands on its own: punctuation, digits, spaces, OM, other scripts
    Consonant, // a consonant, also one that carries its nukta (क़)
    Vowel,     // an independent vowel, and Gurmukhi's vowel carriers
    VowelSign, // a dependent vowel sign
    Virama,
    Nukta,
    Mark,   // what follows a syllable's vowel: anusvara, candrabindu, visarga,
            // tippi, addak, the stress signs
    Joiner, // the zero width joiner and non-joiner
};

LetterRole letterRole(char16_t c);

// A character that attaches to the letter before it rather than starting
// anything of its own.
inline bool isAttaching(LetterRole role)
{
    return role == LetterRole::VowelSign || role == LetterRole::Virama ||
           role == LetterRole::Nukta || role == LetterRole::Mark;
}

} // namespace orvana
