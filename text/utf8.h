#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvana::text {

// UTF-8 to the UTF-16 the reader and the typist take, and back. Strict: an
// overlong form, a surrogate, a code point beyond U+10FFFF or a cut sequence
// is an error at the offset of its first byte, never a replacement
// character, so that a conversion cannot change text it failed to decode.

// Appends the UTF-16 of `bytes` to `out`. Returns the offset in `bytes` of
// the first byte that does not start a well-formed sequence, if there is
// one; `out` then holds the text before it.
std::optional<std::size_t> appendUtf16(std::string_view bytes, std::u16string &out);

// Appends the UTF-8 of well-formed UTF-16 text to `out`.
void appendUtf8(std::u16string_view text, std::string &out);

// The number of characters (code points) of well-formed UTF-16 text: a
// column counted as a reader of the text counts it.
std::size_t characterCount(std::u16string_view text);

} // namespace orvana::text
