#pragma once

#include "reading/script.h"

#include <cstddef>
#include <functional>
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

// The same, appended to `text`, so that a caller reading one text after
// another keeps one buffer.
void readDisplayText(std::string_view bytes, Script script, std::u16string &text);

// A place where display-font text splits cleanly: the bytes before it read
// as the reading up to `offset`, and the bytes after it as the rest.
struct ReadingSplit
{
    std::size_t byte = 0;
    std::size_t offset = 0;
};

// Reads the text as readDisplayText does, and tells `atSplit` where it
// splits, in order, from {0, 0} to {the number of bytes, the reading's
// length}: before each byte that starts a syllable afresh (a letter, a vowel,
// a space, the short-i sign before its letter...) unless the byte before it
// waits for what follows (a half letter, the short-i sign) or the two join. A
// position inside a syllable has no place of its own in the reading. The cost
// is linear in the text's length, so a screen reader can map positions in a
// long text at every change.
std::u16string readDisplayTextInSplits(std::string_view bytes, Script script,
                                       const std::function<void(const ReadingSplit &)> &atSplit);

} // namespace orvana
