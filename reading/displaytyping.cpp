#include "reading/displaytyping.h"

#include "reading/keyboard.h"
#include "reading/letterroles.h"
#include "reading/normalforms.h"
#include "reading/syllables.h"

#include <optional>

namespace orvana {

namespace {

using typing::Keyboard;
using typing::KeyClass;

// Where the syllable (or the character standing alone) that starts at
// `from` ends. It takes every attaching character after a consonant or a
// vowel, and the next consonant after a virama, whatever the order of the
// marks; whether that is well spelt is the typist's to judge. Attaching
// characters with nothing to attach to are one piece.
std::size_t pieceEnd(std::u16string_view text, std::size_t from)
{
    const LetterRole first = letterRole(text[from]);
    std::size_t end = from + 1;
    if (first == LetterRole::Other || first == LetterRole::Joiner)
        return end;
    const auto roleAt = [&](std::size_t index) {
        return index < text.size() ? letterRole(text[index]) : LetterRole::Other;
    };
    for (;;) {
        while (isAttaching(roleAt(end)))
            ++end;
        if (first != LetterRole::Consonant || roleAt(end) != LetterRole::Consonant)
            return end;
        const bool afterVirama =
            roleAt(end - 1) == LetterRole::Virama ||
            (roleAt(end - 1) == LetterRole::Nukta && roleAt(end - 2) == LetterRole::Virama);
        if (!afterVirama)
            return end;
        ++end;
    }
}

std::optional<std::string> typePiece(const Keyboard &keyboard, std::u16string_view piece,
                                     bool beforeJoiner)
{
    switch (letterRole(piece.front())) {
    case LetterRole::Consonant:
        return typing::typeConsonantSyllable(keyboard, decomposedIndic(piece), beforeJoiner);
    case LetterRole::Vowel:
        return typing::typeVowelSyllable(keyboard, decomposedIndic(piece));
    case LetterRole::Other:
        if (const auto key =
                keyboard.key(piece, {KeyClass::Punct, KeyClass::Digit, KeyClass::Space}))
            return std::string(1, *key);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::vector<TypedRun> typeDisplayText(std::u16string_view text, Script script)
{
    const Keyboard &keyboard = typing::keyboardFor(script);
    std::vector<TypedRun> runs;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = pieceEnd(text, from);
        const std::u16string_view piece = text.substr(from, end - from);
        const bool beforeJoiner = end < text.size() && text[end] == u'\u200D';
        const std::optional<std::string> bytes = typePiece(keyboard, piece, beforeJoiner);
        const auto kind = bytes ? TypedRun::Kind::DisplayBytes : TypedRun::Kind::Kept;
        if (runs.empty() || runs.back().kind != kind)
            runs.push_back({kind, {}, {}});
        if (bytes)
            runs.back().bytes += *bytes;
        runs.back().text += piece;
        from = end;
    }
    return runs;
}

} // namespace orvana
