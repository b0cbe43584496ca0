#include "reading/displaytyping.h"

#include "reading/keyboard.h"
#include "reading/letterroles.h"
#include "reading/normalforms.h"
#include "reading/syllables.h"

#include <memory>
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

} // namespace

DisplayTypist::DisplayTypist(Script script)
    : m_keyboard(typing::keyboardFor(script)),
      m_syllables(std::make_unique<typing::SyllableTypist>(m_keyboard))
{
}

DisplayTypist::~DisplayTypist() = default;

std::optional<std::string> DisplayTypist::typePiece(std::u16string_view piece, bool beforeJoiner)
{
    switch (letterRole(piece.front())) {
    case LetterRole::Consonant:
        return m_syllables->typeConsonants(decomposedIndic(piece), beforeJoiner);
    case LetterRole::Vowel:
        return m_syllables->typeVowel(decomposedIndic(piece));
    case LetterRole::Other:
        if (const auto key =
                m_keyboard.key(piece, {KeyClass::Punct, KeyClass::Digit, KeyClass::Space}))
            return std::string(1, *key);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void DisplayTypist::type(std::u16string_view text, std::vector<TypedRun> &runs)
{
    // The runs already there are filled again, keeping the room their
    // strings took.
    std::size_t count = 0;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = pieceEnd(text, from);
        const std::u16string_view piece = text.substr(from, end - from);
        const bool beforeJoiner = end < text.size() && text[end] == u'\u200D';
        const std::optional<std::string> bytes = typePiece(piece, beforeJoiner);
        const auto kind = bytes ? TypedRun::Kind::DisplayBytes : TypedRun::Kind::Kept;
        if (count == 0 || runs[count - 1].kind != kind) {
            if (count == runs.size())
                runs.emplace_back();
            TypedRun &run = runs[count++];
            run.kind = kind;
            run.bytes.clear();
            run.text.clear();
        }
        if (bytes)
            runs[count - 1].bytes += *bytes;
        runs[count - 1].text += piece;
        from = end;
    }
    runs.resize(count);
}

std::vector<TypedRun> typeDisplayText(std::u16string_view text, Script script)
{
    std::vector<TypedRun> runs;
    DisplayTypist(script).type(text, runs);
    return runs;
}

} // namespace orvana
