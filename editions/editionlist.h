#pragma once

#include "editions/edition.h"

#include <array>
#include <string_view>

// Every edition by name, for what serves them all (tests, benchmarks), which
// link every orvana_edition_<edition>. A program links one edition's data only
// and never includes this.
namespace orvana {

const Edition &devanagariEdition();
const Edition &gurmukhiEdition();
const Edition &gujaratiEdition();

struct EditionEntry
{
    std::string_view name; // as its data file is named: editions/<name>.json
    const Edition &(*edition)();
};

inline constexpr std::array<EditionEntry, 3> allEditions{{
    {"devanagari", &devanagariEdition},
    {"gurmukhi", &gurmukhiEdition},
    {"gujarati", &gujaratiEdition},
}};

} // namespace orvana
