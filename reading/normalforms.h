#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvana {

// Unicode's canonical normal forms for the text the reader and the typist
// handle, without a Unicode library: the reader is plain C++ and must stay
// so.
//
// Both are exact for text made of Latin-1 and of the Devanagari, Gurmukhi and
// Gujarati blocks, which is all the reader produces: the letters there that
// have a canonical decomposition are a letter and its nukta, and the only
// marks with a combining class of their own are the nuktas, the viramas and
// the Devanagari stress signs. Characters outside those blocks are left as
// they are: they neither decompose, compose nor move. A Latin-1 letter with
// an accent keeps it even in the decomposed form, which therefore is NFD only
// within the three blocks.

// NFC: a screen reader's text. A letter and its nukta become the one letter
// that NFC keeps (ऩ, ऱ, ऴ); the letters NFC never composes (क़, ਸ਼ and the
// like) stay a letter and a nukta; marks are put in canonical order, so a
// nukta typed after the virama goes before it.
std::u16string composedIndic(std::u16string_view text);

// The same in place, for the text from `from` on; text already in NFC, as
// most is, is left untouched at the cost of one look at each character.
void composeIndic(std::u16string &text, std::size_t from = 0);

// Whether `c` may directly follow `before` (0 for no character) in NFC:
// text is in NFC exactly when each of its characters may follow the one
// before it. A writer that checks each character as it writes it never has
// to look at the text again.
bool followsComposed(char16_t before, char16_t c);

// A character that may follow any other in NFC: a starter that neither
// decomposes nor composes with the character before it.
bool isStableStarter(char16_t c);

// Every letter with a canonical decomposition decomposed into its letter and
// nukta, and marks in canonical order: the one spelling the typist matches
// against the key layouts, whichever way the text spelt it.
std::u16string decomposedIndic(std::u16string_view text);

} // namespace orvana
