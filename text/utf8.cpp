#include "text/utf8.h"

#include <array>
#include <cstring>

namespace orvana::text {

namespace {

// The length of the sequence a lead byte starts, and the smallest code point
// that length may encode; 0 for a byte that starts none.
struct Lead
{
    int length;
    char32_t smallest;
};

Lead leadOf(unsigned char byte)
{
    if (byte < 0x80)
        return {1, 0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, 0x80};
    if (byte >= 0xE0 && byte <= 0xEF)
        return {3, 0x800};
    if (byte >= 0xF0 && byte <= 0xF4)
        return {4, 0x10000};
    return {0, 0};
}

// The UTF-8 of the Devanagari, Gurmukhi and Gujarati blocks, most of what the
// reader writes, each in room of one size so that it is stored in one move.
constexpr char16_t firstInBlocks = 0x0900;
constexpr std::size_t inBlocks = 0x200;

constexpr auto blocksUtf8 = [] {
    std::array<std::array<char, 4>, inBlocks> table{};
    for (std::size_t index = 0; index < inBlocks; ++index) {
        const auto code = static_cast<unsigned>(firstInBlocks + index);
        table[index] = {static_cast<char>(0xE0 | (code >> 12)),
                        static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                        static_cast<char>(0x80 | (code & 0x3F)), 0};
    }
    return table;
}();

} // namespace

std::optional<std::size_t> appendUtf16(std::string_view bytes, std::u16string &out)
{
    out.reserve(out.size() + bytes.size());
    std::size_t index = 0;
    const std::size_t size = bytes.size();
    while (index < size) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        // Most text of the three scripts is ASCII spaces and punctuation
        // between three-byte letters; the plain byte goes straight through.
        if (byte < 0x80) {
            out.push_back(byte);
            ++index;
            continue;
        }
        const Lead lead = leadOf(byte);
        if (lead.length == 0 || size - index < static_cast<std::size_t>(lead.length))
            return index;
        char32_t code = byte & (0x7F >> lead.length);
        for (int next = 1; next < lead.length; ++next) {
            const auto continuation = static_cast<unsigned char>(bytes[index + next]);
            if ((continuation & 0xC0) != 0x80)
                return index;
            code = (code << 6) | (continuation & 0x3F);
        }
        if (code < lead.smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return index;
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        index += static_cast<std::size_t>(lead.length);
    }
    return std::nullopt;
}

void appendUtf8(std::u16string_view text, std::string &out)
{
    // Written through a pointer into room made once: a push_back per byte
    // costs more than the reading itself.
    const std::size_t start = out.size();
    out.resize(start + text.size() * 3 + 1); // a block's character writes four bytes
    char *write = out.data() + start;
    for (std::size_t index = 0; index < text.size(); ++index) {
        char32_t code = text[index];
        if (code - firstInBlocks < inBlocks) {
            std::memcpy(write, blocksUtf8[code - firstInBlocks].data(), 4);
            write += 3;
            continue;
        }
        if (code < 0x80) {
            *write++ = static_cast<char>(code);
            continue;
        }
        if (code >= 0xD800 && code <= 0xDBFF && index + 1 < text.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[index + 1] - 0xDC00);
            ++index;
        }
        if (code < 0x800) {
            *write++ = static_cast<char>(0xC0 | (code >> 6));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *write++ = static_cast<char>(0xE0 | (code >> 12));
            *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Two UTF-16 units became four bytes: within the room made.
            *write++ = static_cast<char>(0xF0 | (code >> 18));
            *write++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::size_t characterCount(std::u16string_view text)
{
    std::size_t count = 0;
    for (const char16_t unit : text) {
        if (unit < 0xDC00 || unit > 0xDFFF)
            ++count;
    }
    return count;
}

} // namespace orvana::text
