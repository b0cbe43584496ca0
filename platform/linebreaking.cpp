/*
 * Splits text into lines at spaces, greedily: each line takes words while its measured span still
 * fits the width. Empty text gives no lines.
 */
#include "platform/linebreaking.h"

namespace orvana {

namespace {

constexpr QChar blank = u' ';

qsizetype skipBlanks(const QString &text, qsizetype from)
{
    while (from < text.size() && text.at(from) == blank)
        ++from;
    return from;
}

qsizetype skipWord(const QString &text, qsizetype from)
{
    while (from < text.size() && text.at(from) != blank)
        ++from;
    return from;
}

} // namespace

QStringList breakAtBlanks(const QString &text, double width,
                          const std::function<double(const QString &)> &measure)
{
    QStringList lines;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        // Every line takes at least one word, then more while they fit.
        qsizetype lineEnd = skipWord(text, skipBlanks(text, lineStart));
        while (lineEnd < text.size()) {
            const qsizetype next = skipWord(text, skipBlanks(text, lineEnd));
            // Measures the whole candidate line, inner blanks included; "aa bb cc" gives "aa bb"
            // and "cc" where only "aa bb" fits.
            if (next == lineEnd || measure(text.mid(lineStart, next - lineStart)) > width)
                break;
            lineEnd = next;
        }
        lines.append(text.mid(lineStart, lineEnd - lineStart));
        // Blanks at a break belong to neither line.
        lineStart = skipBlanks(text, lineEnd);
    }
    return lines;
}

} // namespace orvana
