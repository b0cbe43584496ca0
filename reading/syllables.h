#pragma once

#include "reading/keyboard.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvana::typing {

// Types one syllable, canonically decomposed, with a script's keys, in the
// order the keys are typed. Each gives nothing where the syllable breaks the
// script's spelling or needs a character no key draws; it never types part
// of a syllable.

// Consonants, each with its nukta and joined to the next by a virama, then a
// virama, or a vowel sign and marks. A syllable that ends in a virama before
// the zero width joiner (`beforeJoiner`) asks for its half letter.
std::optional<std::string> typeConsonantSyllable(const Keyboard &keyboard, std::u16string syllable,
                                                 bool beforeJoiner);

// An independent vowel and its marks.
std::optional<std::string> typeVowelSyllable(const Keyboard &keyboard,
                                             std::u16string_view syllable);

} // namespace orvana::typing
