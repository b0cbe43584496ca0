#pragma once

#include <string_view>

namespace orvana {

// Reads the number a speed text stands for, the way the speed box's user
// expects: the longest leading part of the text that reads as a decimal
// number, with blanks, tabs and line feeds skipped wherever they stand, so
// " 1 2 " reads as 12 and "- 5" as -5.
//
// The number is an optional sign, digits, an optional decimal point with
// further digits, and an optional exponent introduced by E or D in either
// case, an optional sign and digits. An exponent letter without digits after
// it is not part of the number ("12e" reads as 12). A text that does not
// begin with a number reads as 0 ("abc", "-", "." and "" all do).
//
// Only decimal is read: "&H10" reads as 0 and "0x10" as 0, because the user
// types speeds, not machine values, and a prefix in another radix is far more
// likely a slip than an intent. Values beyond the double range read as plus
// or minus infinity, values too small for it as 0 or a denormal; the result
// is never NaN. The reading does not depend on the C locale, takes time
// linear in the length of the text and never reads outside it.
double readNumber(std::string_view text);

} // namespace orvana
