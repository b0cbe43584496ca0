#pragma once

#include <QImage>

#include <cstdint>
#include <span>

namespace orvana {

// A picture a style makes from a drawing built into Qt, as ready pixels in the
// style's own pixmap format, written by the build (write_style_pictures.cpp)
// so that a start does not decode the drawing.
struct StylePicture
{
    const char *style; // the style's name, as QStyle::name() gives it
    int width;
    int height;
    QImage::Format format;       // a 32-bit format
    const std::uint32_t *pixels; // rows top to bottom

    // An image that only wraps the pixels compiled into the program.
    QImage image() const
    {
        return QImage(reinterpret_cast<const uchar *>(pixels), width, height, width * 4, format);
    }
};

// The title-bar logo (QStyle::SP_TitleBarMenuButton, left to right) of each
// style this Qt offers that makes it as a 32-bit pixmap.
std::span<const StylePicture> titleBarLogos();

} // namespace orvana
