#include "launch/speedrules.h"

#include "launch/launchcontrols.h"
#include "launch/numberreader.h"

#include <array>
#include <string>

namespace orvana {
namespace {

bool isEmpty(const std::string &text)
{
    return text.empty();
}

bool isBelowLowest(const std::string &text)
{
    return readNumber(text) < lowestSpeed;
}

bool isAboveHighest(const std::string &text)
{
    return readNumber(text) > highestSpeed;
}

struct SpeedRule
{
    bool (*breaks)(const std::string &text);
    std::string_view replacement;
};

// Applied in this order; the order matters only in that every rule sees the
// text left by the ones before it.
constexpr std::array speedRules = {
    SpeedRule{isEmpty, speedForEmptyOrNegative},
    SpeedRule{isBelowLowest, speedForEmptyOrNegative},
    SpeedRule{isAboveHighest, speedForTooFast},
};

} // namespace

void applySpeedRules(LaunchControls &controls)
{
    for (const SpeedRule &rule : speedRules) {
        if (rule.breaks(controls.speedText()))
            controls.setSpeedText(rule.replacement);
    }
}

} // namespace orvana
