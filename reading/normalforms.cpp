#include "reading/normalforms.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace orvana {

namespace {

// The letters of the three blocks that decompose canonically: each is a
// letter and a nukta. Only the three whose composition Unicode does not
// exclude are composed again by NFC.
struct Decomposition
{
    char16_t letter;
    char16_t base;
    char16_t mark;
    bool composes;
};

constexpr std::array<Decomposition, 17> decompositions{{
    {u'\u0929', u'\u0928', u'\u093C', true},  // NNNA
    {u'\u0931', u'\u0930', u'\u093C', true},  // RRA
    {u'\u0934', u'\u0933', u'\u093C', true},  // LLLA
    {u'\u0958', u'\u0915', u'\u093C', false}, // QA
    {u'\u0959', u'\u0916', u'\u093C', false}, // KHHA
    {u'\u095A', u'\u0917', u'\u093C', false}, // GHHA
    {u'\u095B', u'\u091C', u'\u093C', false}, // ZA
    {u'\u095C', u'\u0921', u'\u093C', false}, // DDDHA
    {u'\u095D', u'\u0922', u'\u093C', false}, // RHA
    {u'\u095E', u'\u092B', u'\u093C', false}, // FA
    {u'\u095F', u'\u092F', u'\u093C', false}, // YYA
    {u'\u0A33', u'\u0A32', u'\u0A3C', false}, // LLA
    {u'\u0A36', u'\u0A38', u'\u0A3C', false}, // SHA
    {u'\u0A59', u'\u0A16', u'\u0A3C', false}, // KHHA
    {u'\u0A5A', u'\u0A17', u'\u0A3C', false}, // GHHA
    {u'\u0A5B', u'\u0A1C', u'\u0A3C', false}, // ZA
    {u'\u0A5E', u'\u0A2B', u'\u0A3C', false}, // FA
}};

constexpr int combiningClass(char16_t c)
{
    switch (c) {
    case u'\u093C':
    case u'\u0A3C':
    case u'\u0ABC':
        return 7; // nukta
    case u'\u094D':
    case u'\u0A4D':
    case u'\u0ACD':
        return 9; // virama
    case u'\u0952':
        return 220; // anudatta, below
    case u'\u0951':
    case u'\u0953':
    case u'\u0954':
        return 230; // udatta and the accents, above
    default:
        return 0;
    }
}

// The characters of the three blocks that have anything to do with a normal
// form: a decomposition or a combining class. Most characters have neither,
// and are passed over with one look at this table.
constexpr char16_t firstInBlocks = u'\u0900';
constexpr std::size_t inBlocks = 0x200;

constexpr std::array<bool, inBlocks> busy = [] {
    std::array<bool, inBlocks> table{};
    for (const Decomposition &d : decompositions)
        table[static_cast<std::size_t>(d.letter - firstInBlocks)] = true;
    for (std::size_t index = 0; index < inBlocks; ++index) {
        if (combiningClass(static_cast<char16_t>(firstInBlocks + index)) != 0)
            table[index] = true;
    }
    return table;
}();

bool isBusy(char16_t c)
{
    const auto index = static_cast<std::size_t>(c - firstInBlocks);
    return c >= firstInBlocks && index < inBlocks && busy[index];
}

const Decomposition *decompositionOf(char16_t letter)
{
    if (!isBusy(letter))
        return nullptr;
    const auto found = std::find_if(decompositions.begin(), decompositions.end(),
                                    [&](const Decomposition &d) { return d.letter == letter; });
    return found == decompositions.end() ? nullptr : &*found;
}

// The decompositions NFC composes again, apart: a writer asks for them after
// every mark it writes.
constexpr auto compositions = [] {
    constexpr auto count = std::count_if(decompositions.begin(), decompositions.end(),
                                         [](const Decomposition &d) { return d.composes; });
    std::array<Decomposition, count> table{};
    std::copy_if(decompositions.begin(), decompositions.end(), table.begin(),
                 [](const Decomposition &d) { return d.composes; });
    return table;
}();

const Decomposition *compositionOf(char16_t base, char16_t mark)
{
    const auto found =
        std::find_if(compositions.begin(), compositions.end(),
                     [&](const Decomposition &d) { return d.base == base && d.mark == mark; });
    return found == compositions.end() ? nullptr : &*found;
}

// Marks that follow one another are sorted by combining class, keeping the
// order of marks of the same class.
void orderMarks(std::u16string &text)
{
    const auto byClass = [](char16_t a, char16_t b) {
        return combiningClass(a) < combiningClass(b);
    };
    for (auto from = text.begin(); from != text.end();) {
        if (combiningClass(*from) == 0) {
            ++from;
            continue;
        }
        const auto to =
            std::find_if(from, text.end(), [](char16_t c) { return combiningClass(c) == 0; });
        std::stable_sort(from, to, byClass);
        from = to;
    }
}

} // namespace

// No letter that decomposes, marks in canonical order, and no letter directly
// before the nukta it composes with (the nukta has the lowest class, so no
// mark can stand between them).
bool followsComposed(char16_t before, char16_t c)
{
    if (!isBusy(c))
        return true;
    // What is busy without a combining class is a letter that decomposes.
    const int cClass = combiningClass(c);
    return cClass != 0 && combiningClass(before) <= cClass && !compositionOf(before, c);
}

bool isStableStarter(char16_t c)
{
    return !isBusy(c);
}

std::u16string decomposedIndic(std::u16string_view text)
{
    std::u16string decomposed;
    decomposed.reserve(text.size() + text.size() / 8);
    for (const char16_t c : text) {
        if (const Decomposition *d = decompositionOf(c)) {
            decomposed += d->base;
            decomposed += d->mark;
        } else {
            decomposed += c;
        }
    }
    orderMarks(decomposed);
    return decomposed;
}

namespace {

// Whether the text is in NFC as it stands.
bool isComposed(std::u16string_view text)
{
    char16_t before = 0;
    for (const char16_t c : text) {
        if (!followsComposed(before, c))
            return false;
        before = c;
    }
    return true;
}

// Composes decomposed text with its marks in order. A mark composes with the
// last letter before it unless a mark of the same or a lower class stands
// between them; the only pairs here are a letter and its nukta, the lowest
// class there is.
void composeDecomposed(std::u16string &text)
{
    std::size_t starter = std::u16string::npos;
    int lastClass = 0;
    std::size_t kept = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t c = text[index];
        const int cClass = combiningClass(c);
        const bool blocked = kept > 0 && kept - 1 != starter && lastClass >= cClass;
        if (starter != std::u16string::npos && cClass != 0 && !blocked) {
            if (const Decomposition *d = compositionOf(text[starter], c)) {
                text[starter] = d->letter;
                continue;
            }
        }
        if (cClass == 0)
            starter = kept;
        lastClass = cClass;
        text[kept++] = c;
    }
    text.resize(kept);
}

} // namespace

void composeIndic(std::u16string &text, std::size_t from)
{
    // An ASCII character neither composes nor lets a mark move across it, so
    // only the stretches between such characters that are not composed are
    // made again: a long text with one such place costs one look at each
    // character and the making of that place.
    const std::u16string_view part = std::u16string_view(text).substr(from);
    std::optional<std::u16string> result;
    for (std::size_t start = 0; start < part.size();) {
        std::size_t end = start;
        while (end < part.size() && part[end] >= 0x80)
            ++end;
        while (end < part.size() && part[end] < 0x80)
            ++end;
        const std::u16string_view stretch = part.substr(start, end - start);
        if (!isComposed(stretch)) {
            if (!result)
                result.emplace(part.substr(0, start)).reserve(part.size());
            std::u16string composed = decomposedIndic(stretch);
            composeDecomposed(composed);
            *result += composed;
        } else if (result) {
            *result += stretch;
        }
        start = end;
    }
    if (result)
        text.replace(from, std::u16string::npos, *result);
}

std::u16string composedIndic(std::u16string_view text)
{
    std::u16string composed(text);
    composeIndic(composed);
    return composed;
}

} // namespace orvana
