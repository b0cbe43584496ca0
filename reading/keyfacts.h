#pragma once

#include "reading/layouttable.h"
#include "reading/script.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace orvana::layout {

// What the reader needs to know of each key beyond its layout, worked out
// once for each script, so that a caption read on its own does not pay for
// all 256 keys.
struct KeyFacts
{
    explicit KeyFacts(const LayoutTable &table);

    // The range of the pieces that join the letter before them.
    char16_t joinsFrom = u'\uFFFF';
    char16_t joinsTo = 0;
    // For each key: from where in its text it must be watched for NFC
    // wherever it is added (its length for most keys: nowhere).
    std::array<std::size_t, 256> watched{};
    // Whether its text may join the letter before it.
    std::array<bool, 256> joins{};
    // Whether its text is only copied (neither joined nor watched), and the
    // text in room of one size, to be copied in one move.
    using PlainText = std::array<char16_t, 4>;
    std::array<bool, 256> plain{};
    std::array<PlainText, 256> plainTexts{};
};

const KeyFacts &keyFactsFor(Script script);

} // namespace orvana::layout
