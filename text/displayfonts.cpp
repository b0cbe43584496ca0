/*
 * Finds scripts by name or by display-font family, ignoring ASCII letter case, and finds a
 * script's family the other way. Both font lookups go through scriptNamed with the font table's
 * script name, so a font row whose script name is not in allScripts yields no script.
 */
#include "text/displayfonts.h"

#include <algorithm>

namespace orvana::text {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // Only A to Z are lowered, so any other byte, UTF-8 included, must match exactly; strings of
    // different lengths never match.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::optional<Script> scriptNamed(std::string_view name)
{
    for (const ScriptName &entry : allScripts) {
        if (sameIgnoringCase(entry.name, name))
            return entry.script;
    }
    return std::nullopt;
}

std::optional<Script> scriptOfFamily(std::string_view family)
{
    for (const DisplayFont &font : displayFonts()) {
        if (sameIgnoringCase(font.family, family))
            return scriptNamed(font.script);
    }
    return std::nullopt;
}

std::string_view familyOf(Script script)
{
    for (const DisplayFont &font : displayFonts()) {
        if (scriptNamed(font.script) == script)
            return font.family;
    }
    // An empty view when no font in the table draws the script.
    return {};
}

} // namespace orvana::text
