#include "platform/fonts.h"

#include <QApplication>
#include <QWidget>

namespace orvana {

namespace {

QFont fontOf(const QStringList &families, double points, FontWeight weight)
{
    QFont font(families);
    font.setPointSizeF(points);
    font.setWeight(weight == FontWeight::Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

QFont requestFont(const FontFamilies &families, const FontSetting &setting)
{
    if (setting.face == FontFace::English)
        return fontOf(families.english, setting.points, setting.weight);
    QFont font = fontOf(QStringList(families.display), setting.points, setting.weight);
    // The display captions were fitted to their boxes with the fonts' design
    // advances, some by a few pixels. Hinting that rounds every glyph's
    // advance to whole pixels widens a line by up to half a pixel a glyph, and
    // a last word then falls onto a line the box has no room for. Vertical
    // hinting keeps the design advances wherever Qt draws: FreeType's light
    // hinting (what Debian's fontconfig asks for anyway, so nothing changes
    // on Linux) and, on Windows, DirectWrite in natural mode instead of GDI.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void useDefaultControlFont(QWidget *control)
{
    // Setting the default explicitly marks every attribute as the control's
    // own, which stops the parent's font from propagating to it.
    QFont font = QApplication::font(control);
    font.setResolveMask(QFont::AllPropertiesResolved);
    control->setFont(font);
}

} // namespace orvana
