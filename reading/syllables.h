#pragma once

#include "reading/keyboard.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvana::typing {

class ConsonantTypist;
class SignTypist;

// Types one syllable at a time, canonically decomposed, with a script's keys,
// in the order the keys are typed. It gives nothing where the syllable breaks
// the script's spelling or needs a character no key draws; it never types
// part of a syllable. The buffers of its search are kept from one syllable
// to the next, so that typing a long text allocates next to nothing.
class SyllableTypist
{
public:
    explicit SyllableTypist(const Keyboard &keyboard);
    ~SyllableTypist();
    SyllableTypist(const SyllableTypist &) = delete;
    SyllableTypist &operator=(const SyllableTypist &) = delete;

    // Consonants, each with its nukta and joined to the next by a virama,
    // then a virama, or a vowel sign and marks. A syllable that ends in a
    // virama before the zero width joiner (`beforeJoiner`) asks for its half
    // letter.
    std::optional<std::string> typeConsonants(std::u16string_view syllable, bool beforeJoiner);

    // An independent vowel and its marks.
    std::optional<std::string> typeVowel(std::u16string_view syllable);

private:
    const Keyboard &m_keyboard;
    std::unique_ptr<ConsonantTypist> m_consonants;
    std::unique_ptr<SignTypist> m_signs;
};

} // namespace orvana::typing
