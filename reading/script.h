#pragma once

namespace orvana {

// The Indian script an edition's display font draws. It decides how the
// font's bytes read as Unicode; it says nothing about fonts or windows.
enum class Script
{
    Devanagari,
    Gurmukhi,
    Gujarati
};

} // namespace orvana
