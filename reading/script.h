#pragma once

#include <array>
#include <string_view>

namespace orvana {

// The Indian script an edition's display font draws. It decides how the
// font's bytes read as Unicode; it says nothing about fonts or windows. Each
// is named after its edition (editions/<name>.json), whose key layout,
// fonts/layouts/<name>.tsv, the reader's tables are made from.
enum class Script
{
    Devanagari,
    Gurmukhi,
    Gujarati,
};

// Every script, under the name of the edition whose display font draws it.
struct ScriptName
{
    Script script;
    std::string_view name;
};
inline constexpr std::array<ScriptName, 3> allScripts{{
    {Script::Devanagari, "devanagari"},
    {Script::Gurmukhi, "gurmukhi"},
    {Script::Gujarati, "gujarati"},
}};

} // namespace orvana
