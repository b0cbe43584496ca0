#include "reading/keyfacts.h"

#include "reading/normalforms.h"

#include <algorithm>
#include <vector>

namespace orvana::layout {

namespace {

// The part of a key's text that must be watched wherever it is added: all
// of it from a first character that could leave NFC after some letter, or
// from a pair inside it that leaves it; none (the text's length) otherwise.
std::size_t watchedPart(std::u16string_view text)
{
    for (std::size_t index = 1; index < text.size(); ++index) {
        if (!followsComposed(text[index - 1], text[index]))
            return 0;
    }
    return !text.empty() && !isStableStarter(text.front()) ? 0 : text.size();
}

} // namespace

KeyFacts::KeyFacts(const LayoutTable &table)
{
    for (const Join &join : table.joins) {
        joinsFrom = std::min(joinsFrom, join.second);
        joinsTo = std::max(joinsTo, join.second);
    }
    for (std::size_t byte = 0; byte < watched.size(); ++byte) {
        const std::u16string_view text = table.keys[byte].text;
        watched[byte] = watchedPart(text);
        joins[byte] = !text.empty() &&
                      std::any_of(table.joins.begin(), table.joins.end(),
                                  [&](const Join &join) { return join.second == text.front(); });
        plain[byte] =
            !joins[byte] && watched[byte] == text.size() && text.size() <= PlainText().size();
        if (plain[byte])
            std::copy(text.begin(), text.end(), plainTexts[byte].begin());
    }
}

const KeyFacts &keyFactsFor(Script script)
{
    static const std::vector<KeyFacts> facts = [] {
        std::vector<KeyFacts> made;
        for (const ScriptName &entry : allScripts)
            made.emplace_back(layoutTable(entry.script));
        return made;
    }();
    return facts[static_cast<std::size_t>(script)];
}

} // namespace orvana::layout
