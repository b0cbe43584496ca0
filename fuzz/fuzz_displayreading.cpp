#include "reading/displayreading.h"
#include "reading/displaytyping.h"
#include "reading/layouttable.h"
#include "reading/letterroles.h"
#include "reading/normalforms.h"
#include "reading/readingmap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvana::LetterRole;
using orvana::Script;
using orvana::TypedRun;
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

// The reading found with its splits is the reading, the splits go forward
// from the start to the end, and at some of them, spread over the text, the
// bytes before and after read on their own as the reading before and after
// the split's offset (all of them would cost the square of the length).
void checkSplits(std::string_view bytes, Script script, const std::u16string &reading)
{
    std::vector<orvana::ReadingSplit> splits;
    const std::u16string split = orvana::readDisplayTextInSplits(
        bytes, script, [&](const orvana::ReadingSplit &at) { splits.push_back(at); });
    if (split != reading)
        fail("the reading with its splits is not the reading", bytes);
    if (splits.front().byte != 0 || splits.front().offset != 0 ||
        splits.back().byte != bytes.size() || splits.back().offset != reading.size())
        fail("the splits do not go from the start to the end", bytes);
    const std::size_t step = splits.size() / 8 + 1;
    for (std::size_t index = 0; index < splits.size(); ++index) {
        const orvana::ReadingSplit &at = splits[index];
        if (index > 0 &&
            (splits[index - 1].byte >= at.byte || splits[index - 1].offset > at.offset))
            fail("the splits go backwards", bytes);
        if (index % step != 0)
            continue;
        if (orvana::readDisplayText(bytes.substr(0, at.byte), script) !=
                std::u16string_view(reading).substr(0, at.offset) ||
            orvana::readDisplayText(bytes.substr(at.byte), script) !=
                std::u16string_view(reading).substr(at.offset))
            fail("the text does not read apart at a split", bytes);
    }
}

// Checks what holds for any bytes: the reading is well-formed UTF-16, no
// longer than the texts of its keys together (rules only merge), keeps every
// byte that has no key in order, reads the text after a space the same
// whatever came before the space, and splits where its parts read apart.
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
    checkSplits(bytes, script, reading);
}

// The typist and the typing box's map are checked on texts made from the
// first bytes only: both work one syllable at a time, and longer texts would
// slow every run for nothing.
constexpr std::size_t typedChoices = 48;

// The letters a script's keys draw, by the part they play in a syllable, to
// spell well-formed syllables from.
struct Letters
{
    std::u16string consonants;
    std::u16string vowelSigns;
    std::u16string marks;
    std::u16string vowels;
    char16_t nukta = 0;
    char16_t virama = 0;
};

Letters lettersOf(Script script)
{
    Letters letters;
    const auto add = [](std::u16string &to, char16_t c) {
        if (to.find(c) == std::u16string::npos)
            to += c;
    };
    for (const auto &key : layoutTable(script).keys) {
        const std::u16string text = orvana::decomposedIndic(key.text);
        if (key.keyClass == KeyClass::Half && text.size() == 2)
            add(letters.consonants, text[0]);
        if (text.size() != 1)
            continue;
        const LetterRole role = orvana::letterRole(text[0]);
        if (role == LetterRole::Consonant && key.keyClass == KeyClass::Consonant)
            add(letters.consonants, text[0]);
        else if (role == LetterRole::VowelSign && key.keyClass != KeyClass::None)
            add(letters.vowelSigns, text[0]);
        else if (role == LetterRole::Mark && key.keyClass == KeyClass::Sign)
            add(letters.marks, text[0]);
        else if (role == LetterRole::Vowel && key.keyClass == KeyClass::Vowel)
            add(letters.vowels, text[0]);
        else if (role == LetterRole::Nukta && key.keyClass == KeyClass::Nukta)
            letters.nukta = text[0];
        else if (role == LetterRole::Virama && key.keyClass == KeyClass::Sign)
            letters.virama = text[0];
    }
    // Nukta letters spelt precomposed, which the typist takes as well.
    for (char16_t c = 0x0900; c < 0x0B00; ++c) {
        const std::u16string parts = orvana::decomposedIndic(std::u16string(1, c));
        if (parts.size() == 2 && parts[1] == letters.nukta &&
            letters.consonants.find(parts[0]) != std::u16string::npos)
            add(letters.consonants, c);
    }
    return letters;
}

const Letters &lettersFor(Script script)
{
    static const std::vector<Letters> letters = [] {
        std::vector<Letters> made;
        for (const orvana::ScriptName &entry : orvana::allScripts)
            made.push_back(lettersOf(entry.script));
        return made;
    }();
    return letters[static_cast<std::size_t>(script)];
}

// The fuzzer's bytes taken one at a time as choices; zero once they run out.
class Choices
{
public:
    explicit Choices(std::string_view bytes) : m_bytes(bytes) {}

    bool empty() const { return m_next >= m_bytes.size(); }

    unsigned next() { return empty() ? 0 : static_cast<unsigned char>(m_bytes[m_next++]); }

    char16_t pick(const std::u16string &from)
    {
        return from.empty() ? u' ' : from[next() % from.size()];
    }

private:
    std::string_view m_bytes;
    std::size_t m_next = 0;
};

// Syllables the script's rules allow, each character one a key draws:
// consonants joined by viramas, each perhaps with its nukta, then a virama
// or a vowel sign, and marks; or an independent vowel and marks; or a space.
std::u16string wellFormedText(const Letters &letters, Choices &choices)
{
    std::u16string text;
    while (!choices.empty()) {
        const unsigned shape = choices.next();
        if (shape % 8 == 0) {
            text += u' ';
            continue;
        }
        if (shape % 8 == 1) {
            text += choices.pick(letters.vowels);
        } else {
            for (unsigned count = 1 + (shape >> 3) % 3; count > 0; --count) {
                const char16_t consonant = choices.pick(letters.consonants);
                text += consonant;
                if (orvana::decomposedIndic(std::u16string(1, consonant)).size() == 1 &&
                    choices.next() % 4 == 0)
                    text += letters.nukta;
                if (count > 1)
                    text += letters.virama;
            }
            const unsigned ending = choices.next();
            if (ending % 8 == 0) {
                text += letters.virama;
                continue;
            }
            if (ending % 8 < 6)
                text += choices.pick(letters.vowelSigns);
        }
        if (shape & 0x20)
            text += choices.pick(letters.marks);
    }
    return text;
}

// Well-formed text is typed whole, and its bytes read back as the text in
// NFC.
void checkRoundTrip(std::string_view bytes, Script script)
{
    Choices choices(bytes.substr(0, typedChoices));
    const std::u16string text = wellFormedText(lettersFor(script), choices);
    const std::vector<TypedRun> runs = orvana::typeDisplayText(text, script);
    if (text.empty())
        return;
    if (runs.size() != 1 || runs[0].kind != TypedRun::Kind::DisplayBytes)
        fail("well-formed text was not typed whole", bytes);
    if (orvana::readDisplayText(runs[0].bytes, script) != orvana::composedIndic(text))
        fail("typed text does not read back", bytes);
}

// Any text of the three scripts, joiners and a little Latin: the runs are
// the text, alternate in kind, and each run of bytes reads as its text.
void checkTyping(std::string_view bytes, Script script)
{
    static const std::u16string pool = [] {
        std::u16string made = u" a.,\n\u200C\u200D";
        for (char16_t c = 0x0900; c < 0x0B00; ++c)
            made += c;
        return made;
    }();
    Choices choices(bytes.substr(0, typedChoices));
    std::u16string text;
    while (!choices.empty())
        text += choices.pick(pool);
    std::u16string joined;
    const std::vector<TypedRun> runs = orvana::typeDisplayText(text, script);
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const TypedRun &run = runs[index];
        joined += run.text;
        if (run.text.empty() || (index > 0 && runs[index - 1].kind == run.kind))
            fail("the typed runs are not one text after another", bytes);
        const bool typed = run.kind == TypedRun::Kind::DisplayBytes;
        if (typed == run.bytes.empty())
            fail("a run has bytes it should not have, or lacks them", bytes);
        if (typed && orvana::readDisplayText(run.bytes, script) != orvana::composedIndic(run.text))
            fail("a run of typed bytes does not read back as its text", bytes);
    }
    if (joined != text)
        fail("the typed runs are not the text", bytes);
}

// The typing box's map after a change reads and places every position as a
// map made afresh for the changed text does. The text is the bytes, the C1
// bytes (which no layout uses) standing for characters kept as they are; the
// first three bytes say where the change is, how much it removes and how much
// of the text's start it puts there.
void checkReadingMap(std::string_view bytes, Script script)
{
    if (bytes.size() < 3)
        return;
    std::u16string text;
    for (const char byte : bytes.substr(3, typedChoices)) {
        const auto value = static_cast<unsigned char>(byte);
        text += static_cast<char16_t>(value >= 0x80 && value < 0xA0 ? 0x0900 + value : value);
    }
    orvana::ReadingMap map(script);
    map.setText(text);
    const auto choice = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const std::size_t at = choice(0) % (text.size() + 1);
    const std::size_t removed = std::min<std::size_t>(choice(1) % 8, text.size() - at);
    std::u16string changed = text;
    changed.replace(at, removed, text.substr(0, choice(2) % 8));
    map.setText(changed);
    orvana::ReadingMap afresh(script);
    afresh.setText(changed);
    if (map.reading() != afresh.reading())
        fail("the map read differently after a change", bytes);
    for (std::size_t position = 0; position <= changed.size(); ++position) {
        if (map.toReading(position) != afresh.toReading(position))
            fail("the map placed a position differently after a change", bytes);
    }
}

} // namespace

// The first byte picks the script; the rest is the display-font text for the
// reader, and the choices that spell the texts for the typist.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto script = orvana::allScripts[data[0] % orvana::allScripts.size()].script;
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    checkReading(rest, script);
    checkReadingMap(rest, script);
    checkRoundTrip(rest, script);
    checkTyping(rest, script);
    return 0;
}
