#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace orvana {

// One picture as ready pixels: rows top to bottom, each pixel a 32-bit
// 0xAARRGGBB value as QImage holds it in memory, written by the build from
// the picture's XPM file.
struct PreparedPicture
{
    const char *name; // the file name in assets/ without ".xpm"
    int width;
    int height;
    bool opaque; // Format_RGB32 if so, else Format_ARGB32_Premultiplied
    const std::uint32_t *pixels;
};

extern const PreparedPicture preparedPictures[];
extern const std::size_t preparedPictureCount;

} // namespace orvana
