#pragma once

#include "reading/script.h"
#include "text/inputconversion.h"

#include <string>
#include <string_view>

namespace orvana::text {

// The message for a place an input could not be converted, in the form
// editors jump to: "NAME:LINE:COLUMN: what".
std::string problemMessage(std::string_view inputName, const InputProblem &problem, Script script);

} // namespace orvana::text
