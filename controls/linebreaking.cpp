#include "controls/linebreaking.h"

#include <QList>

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

// A word with the blanks before it. Trailing blanks make a last, empty word.
struct Word
{
    qsizetype blanksFrom;
    qsizetype from;
    qsizetype to;
};

QList<Word> wordsOf(const QString &text)
{
    QList<Word> words;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype from = skipBlanks(text, at);
        const qsizetype to = skipWord(text, from);
        words.append({at, from, to});
        at = to;
    }
    return words;
}

} // namespace

QStringList breakAtBlanks(const QString &text, double width, const LineMeasure &measure)
{
    if (text.isEmpty())
        return {};
    if (measure(text) <= width)
        return {text};

    const QList<Word> words = wordsOf(text);
    const qsizetype last = words.size() - 1;
    QStringList lines;
    qsizetype first = 0;
    while (first <= last) {
        // Blanks after the last break end the caption without a line.
        if (first > 0 && words[first].from == words[first].to)
            break;
        // The first line keeps the blanks it starts with; later lines start
        // at a word.
        const qsizetype lineStart = first == 0 ? 0 : words[first].from;
        const auto lineTo = [&](qsizetype end) {
            return text.mid(lineStart, words[end].to - lineStart);
        };
        // The line ends at the last word with which it still fits, found by
        // halving: a line is never narrower than one of its beginnings. Its
        // first word stays on it even when that alone is too wide.
        qsizetype end = first;
        qsizetype tooFar = last + 1;
        while (tooFar - end > 1) {
            const qsizetype middle = end + (tooFar - end) / 2;
            (measure(lineTo(middle)) <= width ? end : tooFar) = middle;
        }
        lines.append(lineTo(end));
        first = end + 1;
    }
    return lines;
}

} // namespace orvana
