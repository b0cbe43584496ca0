#include "reading/syllables.h"

#include "reading/letterroles.h"
#include "reading/typingsearch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace orvana::typing {

// Vowel signs and marks, each drawn by the key after the letter before it.
// Its buffers are kept from one call to the next.
class SignTypist
{
public:
    explicit SignTypist(const Keyboard &keyboard) : m_keyboard(keyboard) {}

    std::optional<Keys> type(std::u16string_view signs, char16_t before)
    {
        m_trail.clear();
        m_best.assign(signs.size() + 1, none);
        m_best[0] = 0;
        for (std::size_t from = 0; from < signs.size(); ++from) {
            if (m_best[from] == none)
                continue;
            const std::size_t longest = std::min(m_keyboard.longestText(), signs.size() - from);
            for (std::size_t length = 1; length <= longest; ++length) {
                const auto key =
                    m_keyboard.key(signs.substr(from, length), {KeyClass::Sign, KeyClass::Stem},
                                   from == 0 ? before : signs[from - 1]);
                if (key)
                    m_trail.keepCheaper(m_best[from + length],
                                        m_trail.follow(m_best[from], *keys({key})));
            }
        }
        if (m_best.back() == none)
            return std::nullopt;
        return Keys{m_trail.bytes(m_best.back()), m_trail[m_best.back()].cost};
    }

private:
    const Keyboard &m_keyboard;
    Trail m_trail;
    std::vector<std::size_t> m_best;
};

// One consonant syllable. The consonants are typed as a row of
// sub-syllables, each half letters ending in a full letter or cluster with
// the below keys after it, split by the visible virama where no key joins
// two letters. Which keys is a search for the cheapest way over the
// consonants; the short-i sign then goes before the last sub-syllable, and
// the reph after the first (after the whole syllable when there is one).
class ConsonantTypist
{
public:
    explicit ConsonantTypist(const Keyboard &keyboard)
        : m_keyboard(keyboard), m_signTypist(keyboard)
    {
    }

    // Types one syllable; the buffers of the last are reused.
    std::optional<std::string> type(std::u16string_view syllable, bool beforeJoiner)
    {
        m_text = syllable;
        m_beforeJoiner = beforeJoiner;
        m_units.clear();
        m_endsInVirama = false;
        m_reph = false;
        m_signs = {};
        m_trail.clear();
        m_endings.clear();
        if (!parse())
            return std::nullopt;
        search();
        std::optional<Keys> best;
        for (const Ending &ending : m_endings) {
            const auto typed = finish(ending);
            if (typed && (!best || typed->cost < best->cost))
                best = typed;
        }
        if (!best)
            return std::nullopt;
        return best->bytes;
    }

private:
    // A consonant and its nukta, as a range of the syllable's text.
    struct Unit
    {
        std::size_t begin;
        std::size_t end;
        bool nukta;
    };

    // Every consonant typed, and how much of the signs a cluster key drew.
    struct Ending
    {
        std::size_t step;
        std::size_t signsDrawn = 0;
    };

    // Splits the syllable into its consonants and signs; false where it is
    // no syllable the script allows, or joins its letters with another
    // script's nukta or virama.
    bool parse()
    {
        const auto roleAt = [&](std::size_t index) {
            return index < m_text.size() ? letterRole(m_text[index]) : LetterRole::Other;
        };
        std::size_t at = 0;
        while (roleAt(at) == LetterRole::Consonant) {
            Unit unit{at, at + 1, false};
            if (roleAt(unit.end) == LetterRole::Nukta) {
                if (m_text[unit.end] != m_keyboard.nukta())
                    return false;
                ++unit.end;
                unit.nukta = true;
            }
            m_units.push_back(unit);
            at = unit.end;
            if (roleAt(at) != LetterRole::Virama)
                break;
            if (m_text[at] != m_keyboard.virama())
                return false;
            ++at;
            if (roleAt(at) != LetterRole::Consonant)
                m_endsInVirama = true;
        }
        if (m_units.empty())
            return false;
        m_signs = std::u16string_view(m_text).substr(at);
        if (m_endsInVirama && !m_signs.empty())
            return false;
        for (std::size_t index = 0; index < m_signs.size(); ++index) {
            const LetterRole role = letterRole(m_signs[index]);
            if (role != LetterRole::Mark && !(index == 0 && role == LetterRole::VowelSign))
                return false;
        }
        const std::u16string_view reph = m_keyboard.rephText();
        if (m_units.size() > 1 && m_keyboard.rephKey() && !m_units[0].nukta &&
            std::u16string_view(m_text).substr(0, reph.size()) == reph) {
            m_reph = true;
            m_units.erase(m_units.begin());
        }
        return true;
    }

    std::u16string_view consonant(std::size_t unit) const
    {
        return std::u16string_view(m_text).substr(m_units[unit].begin, 1);
    }

    // The consonants from one unit up to another, joined by their viramas.
    std::u16string_view span(std::size_t first, std::size_t end) const
    {
        return std::u16string_view(m_text).substr(m_units[first].begin,
                                                  m_units[end - 1].end - m_units[first].begin);
    }

    // Whether a key's text could hold the consonants from one unit up to
    // another; a long cluster is typed a few letters at a time.
    bool fits(std::size_t first, std::size_t end) const
    {
        return end == first + 1 || span(first, end).size() < m_keyboard.longestText();
    }

    std::optional<char> below(std::size_t unit) const
    {
        std::u16string text(1, m_keyboard.virama());
        text += consonant(unit);
        return m_keyboard.key(text, {KeyClass::Below}, m_text[m_units[unit - 1].begin]);
    }

    // A half letter whose next consonant has a below key would draw that
    // consonant full; the font joins it under the full letter instead.
    bool joinsBelow(std::size_t unit) const
    {
        return !m_units[unit].nukta && below(unit).has_value();
    }

    // Ways to type units [first, end) as half letters joined to what follows.
    Ways halves(std::size_t first, std::size_t end) const
    {
        Ways ways;
        ways.add(keys({m_keyboard.half(span(first, end))}));
        if (end == first + 1 && m_units[first].nukta)
            ways.add(keys({m_keyboard.half(consonant(first)), m_keyboard.nuktaKey()}));
        return ways;
    }

    // Ways to type units [first, end) as the full letters that end a
    // sub-syllable.
    Ways fullLetters(std::size_t first, std::size_t end) const
    {
        const std::optional<char> stem = m_keyboard.stemKey();
        Ways ways;
        ways.add(
            keys({m_keyboard.key(span(first, end), {KeyClass::Consonant, KeyClass::Cluster})}));
        ways.add(keys({m_keyboard.half(span(first, end)), stem}, 1));
        if (end == first + 1 && m_units[first].nukta) {
            ways.add(keys(
                {m_keyboard.key(consonant(first), {KeyClass::Consonant}), m_keyboard.nuktaKey()}));
            ways.add(keys({m_keyboard.half(consonant(first)), m_keyboard.nuktaKey(), stem}, 2));
        }
        return ways;
    }

    void search()
    {
        const std::size_t count = m_units.size();
        std::vector<std::size_t> &open = m_open;     // before a letter
        std::vector<std::size_t> &closed = m_closed; // after a full letter
        open.assign(count + 1, none);
        closed.assign(count + 1, none);
        open[0] = 0;
        for (std::size_t at = 0; at <= count; ++at) {
            if (closed[at] != none && at < count)
                continueAfterFullLetter(closed[at], at, open, closed);
            if (closed[at] != none && at == count)
                endAfterFullLetter(closed[at]);
            if (open[at] == none || at == count)
                continue;
            for (std::size_t end = at + 1; end <= count && fits(at, end); ++end) {
                if (end < count && !joinsBelow(end)) {
                    for (const Keys &way : halves(at, end))
                        m_trail.keepCheaper(open[end], m_trail.follow(open[at], way));
                }
                for (const Keys &way : fullLetters(at, end))
                    m_trail.keepCheaper(closed[end], m_trail.follow(open[at], way));
            }
            endInCluster(open[at], at);
        }
    }

    // A below key joins the next consonant to the full letter; the visible
    // virama starts a new sub-syllable with it.
    void continueAfterFullLetter(std::size_t step, std::size_t at, std::vector<std::size_t> &open,
                                 std::vector<std::size_t> &closed)
    {
        const auto joined =
            m_units[at].nukta ? keys({below(at), m_keyboard.nuktaKey()}) : keys({below(at)});
        if (joined)
            m_trail.keepCheaper(closed[at + 1], m_trail.follow(step, *joined));
        if (auto virama = keys({m_keyboard.viramaKey()})) {
            ++virama->cost.wrongForms;
            const std::size_t split = m_trail.follow(step, *virama);
            Trail::Step &after = m_trail[split];
            if (after.firstEnd == none)
                after.firstEnd = m_trail[step].length;
            after.lastStart = after.length;
            m_trail.keepCheaper(open[at], split);
        }
    }

    void endAfterFullLetter(std::size_t step)
    {
        if (!m_endsInVirama) {
            m_endings.push_back({step, 0});
            return;
        }
        if (auto virama = keys({m_keyboard.viramaKey()})) {
            if (m_beforeJoiner)
                ++virama->cost.wrongForms;
            m_endings.push_back({m_trail.follow(step, *virama), 0});
        }
    }

    // The last consonants as one half letter (a syllable ending in a virama)
    // or as a cluster key that also draws the vowel sign.
    void endInCluster(std::size_t step, std::size_t at)
    {
        const std::size_t count = m_units.size();
        if (!fits(at, count))
            return;
        if (m_endsInVirama) {
            for (Keys way : halves(at, count)) {
                if (!m_beforeJoiner)
                    ++way.cost.wrongForms;
                m_endings.push_back({m_trail.follow(step, way), 0});
            }
            return;
        }
        std::u16string text(span(at, count));
        const std::size_t longest = std::min(m_keyboard.longestText(), m_signs.size());
        for (std::size_t drawn = 1; drawn <= longest; ++drawn) {
            text += m_signs[drawn - 1];
            if (auto way = keys({m_keyboard.key(text, {KeyClass::Cluster, KeyClass::Consonant})}))
                m_endings.push_back({m_trail.follow(step, *way), drawn});
        }
    }

    std::optional<Keys> finish(const Ending &ending)
    {
        const Trail::Step &last = m_trail[ending.step];
        Keys typed{m_trail.bytes(ending.step), last.cost};
        std::u16string_view signs = m_signs.substr(ending.signsDrawn);
        const std::u16string_view prebase = m_keyboard.prebaseText();
        std::optional<Keys> before = Keys{};
        if (!prebase.empty() && signs.substr(0, prebase.size()) == prebase) {
            before = keys({m_keyboard.prebaseKey()});
            signs.remove_prefix(prebase.size());
        }
        const std::size_t signsAt = m_text.size() - signs.size();
        const auto after = m_signTypist.type(signs, m_text[signsAt - 1]);
        const auto reph = m_reph ? keys({m_keyboard.rephKey()}) : Keys{};
        if (!before || !after || !reph)
            return std::nullopt;
        typed.bytes.insert(last.lastStart, before->bytes);
        typed.cost += before->cost;
        typed.add(*after);
        typed.bytes.insert(last.firstEnd == none ? typed.bytes.size() : last.firstEnd, reph->bytes);
        typed.cost += reph->cost;
        return typed;
    }

    const Keyboard &m_keyboard;
    SignTypist m_signTypist;
    std::u16string m_text;
    bool m_beforeJoiner = false;
    std::vector<Unit> m_units;
    bool m_endsInVirama = false;
    bool m_reph = false;
    std::u16string_view m_signs;
    Trail m_trail;
    std::vector<Ending> m_endings;
    std::vector<std::size_t> m_open;
    std::vector<std::size_t> m_closed;
};

SyllableTypist::SyllableTypist(const Keyboard &keyboard)
    : m_keyboard(keyboard), m_consonants(std::make_unique<ConsonantTypist>(keyboard)),
      m_signs(std::make_unique<SignTypist>(keyboard))
{
}

SyllableTypist::~SyllableTypist() = default;

std::optional<std::string> SyllableTypist::typeConsonants(std::u16string_view syllable,
                                                          bool beforeJoiner)
{
    return m_consonants->type(syllable, beforeJoiner);
}

std::optional<std::string> SyllableTypist::typeVowel(std::u16string_view syllable)
{
    std::optional<Keys> best;
    const std::size_t longest = std::min(m_keyboard.longestText(), syllable.size());
    for (std::size_t length = 1; length <= longest; ++length) {
        const std::u16string_view marks = syllable.substr(length);
        if (std::any_of(marks.begin(), marks.end(),
                        [](char16_t c) { return letterRole(c) != LetterRole::Mark; }))
            continue;
        auto typed = keys({m_keyboard.key(syllable.substr(0, length), {KeyClass::Vowel})});
        const auto signs = m_signs->type(marks, syllable[length - 1]);
        if (!typed || !signs)
            continue;
        typed->add(*signs);
        if (!best || typed->cost < best->cost)
            best = typed;
    }
    if (!best)
        return std::nullopt;
    return best->bytes;
}

} // namespace orvana::typing
