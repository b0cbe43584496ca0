#pragma once

#include <QRect>

namespace orvana {

// A position and size in twips (1/1440 inch), measured from the top-left
// corner of the client area of whatever holds it.
struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipRect &, const TwipRect &) = default;
};

// The one conversion from twips to device-independent pixels: 15 twips a
// pixel at 96 dots per inch, scaled by the screen's logical resolution.
int twipsToPixels(double twips, double dotsPerInch);
QRect twipsToPixels(const TwipRect &rect, double dotsPerInch);

} // namespace orvana
