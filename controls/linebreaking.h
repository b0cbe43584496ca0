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
// `measure` gives the width of a line set on its own and decides every break.
// `estimate`, when given, says roughly how wide the part [from, to) of the
// text is, for example from its characters' advances; it only chooses where
// the search for each break starts, and spares measuring whole a text it puts
// beyond the width. Without it each word is measured alone.
using LineMeasure = std::function<double(const QString &line)>;
using SpanEstimate = std::function<double(qsizetype from, qsizetype to)>;

QStringList breakAtBlanks(const QString &text, double width, const LineMeasure &measure,
                          const SpanEstimate &estimate = {});

} // namespace orvana
