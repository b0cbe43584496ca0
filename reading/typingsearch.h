#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The search the typist makes for the cheapest way to type a syllable: what
// a way costs, and the trail of steps it keeps. It knows nothing of scripts
// or layouts.
namespace orvana::typing {

inline constexpr std::size_t none = std::u16string_view::npos;

// What a way of typing a syllable costs, compared field by field. Worst is a
// form the text does not ask for: a visible virama where the font can join
// the letters, or a half letter at the end of a syllable that asks for the
// visible virama. Then the glyphs (a half letter and the stem key completing
// it draw one letter), then keys off an ordinary keyboard, then keys.
struct Cost
{
    int wrongForms = 0;
    int glyphs = 0;
    int offKeyboard = 0;
    int keys = 0;

    auto operator<=>(const Cost &) const = default;

    Cost &operator+=(const Cost &other)
    {
        wrongForms += other.wrongForms;
        glyphs += other.glyphs;
        offKeyboard += other.offKeyboard;
        keys += other.keys;
        return *this;
    }
};

// A few keys and what they cost.
struct Keys
{
    std::string bytes;
    Cost cost;

    Keys &add(char byte)
    {
        bytes += byte;
        ++cost.glyphs;
        cost.offKeyboard += static_cast<unsigned char>(byte) >= 0x80 ? 1 : 0;
        ++cost.keys;
        return *this;
    }

    Keys &add(const Keys &more)
    {
        bytes += more.bytes;
        cost += more.cost;
        return *this;
    }
};

// The given keys, or nothing if the layout lacks one of them. `glyphs` says
// how many glyphs they draw where that is not one for each key.
inline std::optional<Keys> keys(std::initializer_list<std::optional<char>> bytes, int glyphs = -1)
{
    Keys typed;
    for (const std::optional<char> &byte : bytes) {
        if (!byte)
            return std::nullopt;
        typed.add(*byte);
    }
    if (glyphs >= 0)
        typed.cost.glyphs = glyphs;
    return typed;
}

// The ways of typing the same letters that a step can take: never more than
// a few, so they are kept in place rather than on the heap.
class Ways
{
public:
    void add(std::optional<Keys> way)
    {
        if (way)
            m_ways[m_count++] = std::move(*way);
    }

    const Keys *begin() const { return m_ways.data(); }
    const Keys *end() const { return m_ways.data() + m_count; }

private:
    std::array<Keys, 4> m_ways;
    std::size_t m_count = 0;
};

// The steps of a search for the cheapest way to type, each a few keys after
// the step it follows; a way is read back from its last step. Keeping only
// its own keys in each step keeps the search over a long syllable linear.
class Trail
{
public:
    struct Step
    {
        Cost cost;
        std::size_t previous = none;
        std::string keys;
        std::size_t length = 0;      // bytes typed up to the end of this step
        std::size_t lastStart = 0;   // where the last sub-syllable begins
        std::size_t firstEnd = none; // where the first sub-syllable ends
    };

    // Step 0 has typed nothing.
    Trail() : m_steps(1) {}

    // Back to step 0 alone, keeping the room the steps took.
    void clear()
    {
        m_steps.resize(1);
        m_steps[0] = Step{};
    }

    Step &operator[](std::size_t index) { return m_steps[index]; }
    const Step &operator[](std::size_t index) const { return m_steps[index]; }

    std::size_t follow(std::size_t from, const Keys &keys)
    {
        Step step;
        step.cost = m_steps[from].cost;
        step.cost += keys.cost;
        step.previous = from;
        step.keys = keys.bytes;
        step.length = m_steps[from].length + keys.bytes.size();
        step.lastStart = m_steps[from].lastStart;
        step.firstEnd = m_steps[from].firstEnd;
        m_steps.push_back(std::move(step));
        return m_steps.size() - 1;
    }

    void keepCheaper(std::size_t &slot, std::size_t candidate) const
    {
        if (slot == none || m_steps[candidate].cost < m_steps[slot].cost)
            slot = candidate;
    }

    std::string bytes(std::size_t last) const
    {
        std::string bytes(m_steps[last].length, '\0');
        for (std::size_t at = last; at != none; at = m_steps[at].previous) {
            const Step &step = m_steps[at];
            std::copy(step.keys.begin(), step.keys.end(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(step.length - step.keys.size()));
        }
        return bytes;
    }

private:
    std::vector<Step> m_steps;
};

} // namespace orvana::typing
