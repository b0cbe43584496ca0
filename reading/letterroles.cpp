/*
 * Gives each character its LetterRole from one table of sorted, non-overlapping code point ranges.
 * searchedRole finds a character's range by binary search. For U+0900 to U+0AFF that search is run
 * once per character at compile time into blockRoles, so letterRole answers those with one array
 * index and searches only for characters outside them.
 */
#include "reading/letterroles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace orvana {

namespace {

struct RoleRange
{
    char16_t first;
    char16_t last;
    LetterRole role;
};

// By code point, in order; a character in no range is Other.
constexpr RoleRange roleRanges[] = {
    // Devanagari
    {u'\u0900', u'\u0903', LetterRole::Mark},
    {u'\u0904', u'\u0914', LetterRole::Vowel},
    {u'\u0915', u'\u0939', LetterRole::Consonant},
    {u'\u093A', u'\u093B', LetterRole::VowelSign},
    {u'\u093C', u'\u093C', LetterRole::Nukta},
    {u'\u093E', u'\u094C', LetterRole::VowelSign},
    {u'\u094D', u'\u094D', LetterRole::Virama},
    {u'\u094E', u'\u094F', LetterRole::VowelSign},
    {u'\u0951', u'\u0954', LetterRole::Mark},
    {u'\u0955', u'\u0957', LetterRole::VowelSign},
    {u'\u0958', u'\u095F', LetterRole::Consonant},
    {u'\u0960', u'\u0961', LetterRole::Vowel},
    {u'\u0962', u'\u0963', LetterRole::VowelSign},
    {u'\u0972', u'\u0977', LetterRole::Vowel},
    {u'\u0978', u'\u097F', LetterRole::Consonant},
    // Gurmukhi
    {u'\u0A01', u'\u0A03', LetterRole::Mark},
    {u'\u0A05', u'\u0A14', LetterRole::Vowel},
    {u'\u0A15', u'\u0A39', LetterRole::Consonant},
    {u'\u0A3C', u'\u0A3C', LetterRole::Nukta},
    {u'\u0A3E', u'\u0A4C', LetterRole::VowelSign},
    {u'\u0A4D', u'\u0A4D', LetterRole::Virama},
    {u'\u0A51', u'\u0A51', LetterRole::Mark},
    {u'\u0A59', u'\u0A5E', LetterRole::Consonant},
    {u'\u0A70', u'\u0A71', LetterRole::Mark},
    {u'\u0A72', u'\u0A73', LetterRole::Vowel},
    {u'\u0A75', u'\u0A75', LetterRole::Mark},
    // Gujarati
    {u'\u0A81', u'\u0A83', LetterRole::Mark},
    {u'\u0A85', u'\u0A94', LetterRole::Vowel},
    {u'\u0A95', u'\u0AB9', LetterRole::Consonant},
    {u'\u0ABC', u'\u0ABC', LetterRole::Nukta},
    {u'\u0ABE', u'\u0ACC', LetterRole::VowelSign},
    {u'\u0ACD', u'\u0ACD', LetterRole::Virama},
    {u'\u0AE0', u'\u0AE1', LetterRole::Vowel},
    {u'\u0AE2', u'\u0AE3', LetterRole::VowelSign},
    {u'\u0AF9', u'\u0AF9', LetterRole::Consonant},
    {u'\u0AFA', u'\u0AFF', LetterRole::Mark},
    // Joiners
    {u'\u200C', u'\u200D', LetterRole::Joiner},
};

// The roles of the three blocks, looked up directly: the typist asks for
// the role of every character several times.
constexpr char16_t firstInBlocks = u'\u0900';
// 0x200 characters reach from U+0900 to U+0AFF, the Devanagari, Gurmukhi and Gujarati blocks.
constexpr std::size_t inBlocks = 0x200;

constexpr LetterRole searchedRole(char16_t c)
{
    // upper_bound gives the first range starting after c; because the ranges are sorted and do not
    // overlap, only the range before it can hold c.
    const auto found = std::upper_bound(
        std::begin(roleRanges), std::end(roleRanges), c,
        [](char16_t value, const RoleRange &range) { return value < range.first; });
    // c lies below U+0900, before every range.
    if (found == std::begin(roleRanges))
        return LetterRole::Other;
    const RoleRange &range = *(found - 1);
    // A character in a gap between ranges gets Other: U+093D finds the nukta range U+093C–U+093C,
    // which ends before it.
    return c <= range.last ? range.role : LetterRole::Other;
}

// Filled at compile time, so lookups inside the blocks never search.
constexpr std::array<LetterRole, inBlocks> blockRoles = [] {
    std::array<LetterRole, inBlocks> roles{};
    for (std::size_t index = 0; index < inBlocks; ++index)
        roles[index] = searchedRole(static_cast<char16_t>(firstInBlocks + index));
    return roles;
}();

} // namespace

LetterRole letterRole(char16_t c)
{
    // For c below U+0900 the difference is negative and the cast makes it huge, so neither test
    // below passes.
    const auto index = static_cast<std::size_t>(c - firstInBlocks);
    if (c >= firstInBlocks && index < inBlocks)
        return blockRoles[index];
    // Outside the blocks only the joiner range can match: U+200D gives Joiner, U+0041 gives Other.
    return searchedRole(c);
}

} // namespace orvana
