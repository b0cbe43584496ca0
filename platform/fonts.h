#pragma once

#include "design/controldesign.h"

#include <QFont>
#include <QString>

class QWidget;

namespace orvana {

// The font a control's design setting asks for, from the program's families:
// family, size in points and weight, never italic, underlined or struck out.
// A face with several families asks for all of them, in order: the toolkit
// draws with the first one installed, and substitutes only when none is; a
// family missing on the machine is left to the toolkit's font substitution,
// nothing here checks for it. The display face is measured and drawn with
// the font's design advances on every platform.
QFont requestFont(const FontFamilies &families, const FontSetting &setting);

// Gives a control the toolkit's default control font. Qt otherwise hands a
// child the font of the window or panel that holds it, which is not what a
// control without a font setting should show.
void useDefaultControlFont(QWidget *control);

} // namespace orvana
