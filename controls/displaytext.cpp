/*
 * Turns caption notation into raw bytes in one left-to-right pass.
 */
#include "controls/displaytext.h"

namespace orvana {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QByteArray decodeByteNotation(std::string_view notation)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(notation.size()));
    for (std::size_t i = 0; i < notation.size(); ++i) {
        // A {XX} needs all four characters in range; "{4" at the end, or "{G1}" whose digit fails
        // hexValue, falls through, and its brace is copied as itself, the rest following one by
        // one.
        if (notation[i] == '{' && i + 3 < notation.size() && notation[i + 3] == '}') {
            const int high = hexValue(notation[i + 1]);
            const int low = hexValue(notation[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.append(static_cast<char>(high * 16 + low));
                i += 3;
                continue;
            }
        }
        bytes.append(notation[i]);
    }
    return bytes;
}

} // namespace orvana
