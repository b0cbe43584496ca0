#include "reading/displayreading.h"
#include "reading/layouttable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using orvana::Script;
using orvana::layout::KeyClass;
using orvana::layout::layoutTable;

[[noreturn]] void fail(const char *what, std::string_view bytes)
{
    std::fprintf(stderr, "fuzz_displayreading: %s (text of %zu bytes)\n", what, bytes.size());
    std::abort();
}

bool isWellFormed(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            return false;
    }
    return true;
}

// Checks what holds for any bytes: the reading is well-formed UTF-16, no
// longer than the texts of its keys together (rules only merge), keeps every
// byte that has no key in order, and reads the text after a space the same
// whatever came before the space.
void checkReading(std::string_view bytes, Script script)
{
    const auto &table = layoutTable(script);
    const std::u16string reading = orvana::readDisplayText(bytes, script);
    if (!isWellFormed(reading))
        fail("the reading is not well-formed UTF-16", bytes);

    std::size_t longest = 0;
    std::size_t from = 0;
    for (char byte : bytes) {
        const auto &key = table.keys[static_cast<unsigned char>(byte)];
        longest += key.text.size();
        if (key.keyClass != KeyClass::None)
            continue;
        from = reading.find(static_cast<char16_t>(static_cast<unsigned char>(byte)), from);
        if (from == std::u16string::npos)
            fail("a byte with no key is missing from the reading", bytes);
        ++from;
    }
    if (reading.size() > longest)
        fail("the reading is longer than its keys' texts", bytes);

    const std::size_t space = bytes.find(' ');
    if (space != std::string_view::npos) {
        const std::u16string apart = orvana::readDisplayText(bytes.substr(0, space), script) +
                                     u' ' +
                                     orvana::readDisplayText(bytes.substr(space + 1), script);
        if (apart != reading)
            fail("the text after a space reads differently on its own", bytes);
    }
}

} // namespace

// The first byte picks the script; the rest is the display-font text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto script = orvana::allScripts[data[0] % orvana::allScripts.size()].script;
    checkReading(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1), script);
    return 0;
}
