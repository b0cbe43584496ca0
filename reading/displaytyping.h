#pragma once

#include "reading/script.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvana {

// One stretch of Unicode text as a display-font text box holds it.
struct TypedRun
{
    enum class Kind
    {
        // Display-font bytes, to be drawn in the script's display font.
        DisplayBytes,
        // Characters the layout cannot draw, kept as they were given, to be
        // drawn by a font that has them.
        Kept,
    };

    Kind kind = Kind::DisplayBytes;
    // The display-font bytes; empty for a kept run.
    std::string bytes;
    // The part of the given text the run stands for, as it was given: what
    // the bytes read as (readDisplayText gives it in NFC), or the characters
    // kept.
    std::u16string text;
};

// Types Unicode text with the keys of a script's display font, as a typist
// would: the inverse of readDisplayText. Each syllable is typed in visual
// order: the short-i sign before its consonant or cluster, the reph after its
// syllable, a full letter as its half letter and the stem key where that is
// how the keyboard types it, a cluster or below key where the font draws the
// conjunct, the visible virama key only where it has no conjunct glyph (and
// at the end of a syllable that ends in a virama, as a shaping engine draws
// it), the nukta after its letter. Of the ways to type a syllable it takes
// the one with the fewest glyphs (the font's own glyph for a conjunct or a
// nukta letter), then the one with the fewest keys off an ordinary keyboard;
// of two keys that draw the same text, the one drawn for a letter like the
// one before it (the ra-phala for a letter with a stem after such a letter),
// else the one on an ordinary keyboard.
//
// The rule for what the layout cannot draw: a syllable that needs a character
// no key draws (a letter or sign missing from the layout, any other script,
// Latin letters) or that breaks the script's spelling (a vowel sign with no
// consonant before it, two vowel signs, a nukta after a vowel sign) is kept
// whole, as it was given, so that a font with the script can shape it; the
// joiners are kept too, on their own (a virama before the zero width joiner
// is typed as the half letter it asks for). Nothing is dropped or changed:
// the runs' texts, one after another, are the given text, and each run of
// bytes, read on its own, reads as its text in NFC. Adjacent runs are never
// of the same kind.
//
// Latin text is the caller's to type as keys: its letters come back kept,
// and a kept run may hold Latin-1 characters (a letter, a line break), which
// in display-font text would be keys; the caller decides how to show them.
std::vector<TypedRun> typeDisplayText(std::u16string_view text, Script script);

namespace typing {
class Keyboard;
class SyllableTypist;
} // namespace typing

// Types one text after another as typeDisplayText does, keeping the buffers
// of its search and the runs it fills, so that typing many short texts (the
// lines of a file) allocates next to nothing per text.
class DisplayTypist
{
public:
    explicit DisplayTypist(Script script);
    ~DisplayTypist();
    DisplayTypist(const DisplayTypist &) = delete;
    DisplayTypist &operator=(const DisplayTypist &) = delete;

    // Replaces `runs` with the runs of the text.
    void type(std::u16string_view text, std::vector<TypedRun> &runs);

private:
    std::optional<std::string> typePiece(std::u16string_view piece, bool beforeJoiner);

    const typing::Keyboard &m_keyboard;
    std::unique_ptr<typing::SyllableTypist> m_syllables;
};

} // namespace orvana
