#pragma once

#include "reading/script.h"

#include <optional>
#include <span>
#include <string_view>

namespace orvana::text {

// A script and the family of the display font that draws it, as each
// edition's data file names them; the build writes the table from the
// editions' data (make_display_fonts.py), which stays their one owner.
struct DisplayFont
{
    std::string_view script;
    std::string_view family;
};

std::span<const DisplayFont> displayFonts();

// The script of that name ("devanagari"), or of the display font of that
// family ("Orvana"); letter case does not matter, as in a font name.
std::optional<Script> scriptNamed(std::string_view name);
std::optional<Script> scriptOfFamily(std::string_view family);

// The family of the script's display font, for messages.
std::string_view familyOf(Script script);

} // namespace orvana::text
