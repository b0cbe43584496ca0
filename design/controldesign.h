#pragma once

#include "design/twips.h"
#include "reading/script.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string_view>

namespace orvana {

enum class ControlKind
{
    PushButton,
    TextBox,  // one line
    TextArea, // many lines, both scroll bars, no wrapping
    Label,
    PictureBox,
};

struct ControlOptions
{
    bool disabled = false;
    bool hidden = false;
    bool rightAligned = false;
    bool singleBorder = false;
    bool transparent = false;

    friend bool operator==(const ControlOptions &, const ControlOptions &) = default;
};

enum class FontWeight
{
    Normal = 400,
    Bold = 700
};

enum class FontFace
{
    Display, // the edition's display font
    English, // the family every English caption asks for
};

struct FontSetting
{
    FontFace face = FontFace::Display;
    double points = 0.0;
    FontWeight weight = FontWeight::Normal;

    friend bool operator==(const FontSetting &, const FontSetting &) = default;
};

// Font settings as the design tables write them.
constexpr FontSetting display(double points, FontWeight weight = FontWeight::Normal)
{
    return {FontFace::Display, points, weight};
}
constexpr FontSetting english(double points, FontWeight weight = FontWeight::Normal)
{
    return {FontFace::English, points, weight};
}

// The families the two font faces resolve to in one program, and the script
// the display font draws, which is how display-font captions are read aloud.
//
// The English captions were laid out for "MS Sans Serif", which Windows has
// and a Linux desktop lacks. The toolkit takes the first family the request
// names that is installed.
//
// Windows also has "Microsoft Sans Serif", the outline font with the widths
// of "MS Sans Serif" at the size the captions ask for, and it comes first:
// "MS Sans Serif" is a bitmap font with a few sizes, chosen by the screen's
// scale, and at 125 or 150 % the toolkit takes the next larger of them for
// a caption, a fifth wider in the window, which cuts the English texts'
// last lines; and the toolkit cannot draw a bitmap font from its glyph
// cache under a scale, so it draws every letter anew whenever the rocket
// crosses a caption. The outline font is the same at every scale. Where it
// is missing (Wine lacks it) the bitmap font is drawn as before.
//
// A Linux desktop has neither; there it is Nimbus Sans (Debian's
// fonts-urw-base35, which the program packages depend on), whose narrow
// proportions fit the English texts into their boxes; the wider sans
// fontconfig would serve in its place cuts their last lines. Naming it here
// keeps the fit from depending on a fontconfig rule, which an installed
// program does not get.
struct FontFamilies
{
    QString display;
    QStringList english = {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"),
                           QStringLiteral("Nimbus Sans")};
    Script script = Script::Devanagari;
};

// One control as a window's design states it. Captions are written in the
// byte notation of decodeByteNotation(): {XX} is the byte XX.
struct ControlDesign
{
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    ControlOptions options;
    TwipRect geometry;
    std::optional<FontSetting> font; // none: the toolkit's default control font
    std::string_view caption;
    std::string_view picture; // the name of a picture box's bitmap (assets/pictures.h)
};

// A control named by a caption of the window: a label beside a box, or the
// caption line under a picture. A screen reader hears the caption as the
// control's name.
struct ControlCaption
{
    std::string_view control;
    std::string_view caption;
};

// How one edition's control differs from the reference design; what is not
// given stays as designed.
struct ControlChange
{
    std::string_view name;
    std::optional<TwipRect> geometry;
    std::optional<FontSetting> font;
    std::optional<std::string_view> caption;
};

} // namespace orvana
