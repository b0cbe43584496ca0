#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orvana {

// Breaks a caption into lines that fit a width, at blanks (U+0020) only.
//
// Display-font text is made of Latin-1 characters that stand for Indic letters,
// so the Unicode line-breaking rules a text engine applies (breaks after '-',
// '/', '?', around '}' and so on) would split words in the middle. Here the
// only break opportunity is a blank; the blanks at a break are dropped. A word
// wider than the whole line keeps a line of its own and is clipped by the
// caller, never split.
//
// `measure` gives the width of a line set on its own, and each line takes as
// many words as fit on it by that measure.
using LineMeasure = std::function<double(const QString &line)>;

QStringList breakAtBlanks(const QString &text, double width, const LineMeasure &measure);

} // namespace orvana
