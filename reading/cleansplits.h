#pragma once

#include "reading/layouttable.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace orvana {

// Where display-font text splits cleanly: before a byte the reader has
// nothing open for that the byte could change, and whose reading starts the
// same whether or not the text before it is there. readDisplayTextInSplits
// reads the text a part at a time between such places.
class CleanSplits
{
public:
    explicit CleanSplits(const layout::LayoutTable &table);

    // Whether the text splits cleanly before the byte at `at`, which is
    // neither the first nor past the end.
    bool before(std::string_view bytes, std::size_t at) const;

private:
    layout::KeyClass classOf(char byte) const;
    bool startsAfresh(const layout::Key &key) const;

    const layout::LayoutTable &m_table;
    std::array<bool, 256> m_startsAfresh{};
};

} // namespace orvana
