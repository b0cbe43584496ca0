#pragma once

#include "reading/script.h"

#include <string>
#include <string_view>

namespace orvana {

// What display-font text says, as Unicode a screen reader can speak.
//
// Display-font text is bytes in visual order, one glyph per byte. The reading
// puts it in logical order: a half letter followed by the stem key is the
// full letter, a half letter followed by another consonant forms a conjunct,
// the short-i sign typed before its consonant or cluster moves after it, the
// reph typed after its syllable moves before it as RA + virama, a nukta typed
// after a half letter goes on that letter, before its virama, a nukta typed
// after the vowel sign moves back to its consonant, and pieces that read as
// one letter (A + AA, AA + E and the like) join. A byte with no key in the
// script's layout stands for its Latin-1 character.
//
// Any bytes give well-formed UTF-16 in Unicode's composed normal form (NFC),
// the form a screen reader and whatever it hands the text on to expect;
// nothing is dropped except what the rules above merge. The reading is for
// assistive technology only: what is drawn stays the bytes in their display
// font.
std::u16string readDisplayText(std::string_view bytes, Script script);

} // namespace orvana
