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

QFont requestFont(const QString &family, double points, FontWeight weight)
{
    return fontOf(QStringList(family), points, weight);
}

QFont requestFont(const FontFamilies &families, const FontSetting &setting)
{
    const QStringList &faceFamilies =
        setting.face == FontFace::Display ? QStringList(families.display) : families.english;
    return fontOf(faceFamilies, setting.points, setting.weight);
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
