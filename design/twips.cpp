#include "design/twips.h"

#include <algorithm>
#include <cmath>

namespace orvana {

namespace {
constexpr double twipsPerInch = 1440.0;
}

int twipsToPixels(double twips, double dotsPerInch)
{
    // A position far off the screen (even an infinite one) lands on the
    // farthest pixel a widget can be placed at, never on an undefined value.
    constexpr double farthest = 1 << 24;
    const double pixels = std::clamp(twips * dotsPerInch / twipsPerInch, -farthest, farthest);
    return static_cast<int>(std::lround(std::isnan(pixels) ? 0.0 : pixels));
}

QRect twipsToPixels(const TwipRect &rect, double dotsPerInch)
{
    // Convert the edges rather than the width, so that controls placed edge
    // to edge in twips stay edge to edge in pixels.
    const int left = twipsToPixels(rect.left, dotsPerInch);
    const int top = twipsToPixels(rect.top, dotsPerInch);
    const int right = twipsToPixels(rect.left + rect.width, dotsPerInch);
    const int bottom = twipsToPixels(rect.top + rect.height, dotsPerInch);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace orvana
