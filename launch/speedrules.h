#pragma once

#include <string_view>

namespace orvana {

class LaunchControls;

// The speed the rocket may be given, and the texts that replace a speed the
// user should not have typed.
inline constexpr double lowestSpeed = 0.0;
inline constexpr double highestSpeed = 1000.0;
inline constexpr std::string_view speedForEmptyOrNegative = "0";
inline constexpr std::string_view speedForTooFast = "10";

// Corrects the speed box's text in place: an empty text or a negative speed
// becomes "0", a speed above 1000 becomes "10" (deliberately ten, a gentle
// speed, rather than the bound itself).
//
// Each rule reads the text afresh through the controls, because setting the
// text raises the box's change handling, which may itself correct the text
// before the next rule looks at it. The replacements pass every rule, so that
// nested handling changes nothing further. This only corrects text; enabling
// Launch is the change handling's job, not this one's.
void applySpeedRules(LaunchControls &controls);

} // namespace orvana
