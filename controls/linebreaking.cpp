#include "controls/linebreaking.h"

#include <QList>

#include <optional>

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

QStringList breakAtBlanks(const QString &text, double width, const LineMeasure &measure,
                          const SpanEstimate &estimate)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;

    // A caption that fits whole is one line, found with one measurement. One
    // that the estimate puts beyond the width is not measured whole: the
    // search below finds it on one line all the same if it fits.
    if ((!estimate || estimate(0, text.size()) <= width) && measure(text) <= width)
        return {text};

    // Longer captions are first broken on the sum of their words' widths,
    // each word measured once (or estimated). Kerning across a blank makes
    // that sum differ from the line's own width, so each break is then
    // checked by measuring the line itself, with and without the next word,
    // and moved while those disagree. A line is never narrower than one of
    // its beginnings, so those checks give the same breaks as trying every
    // word in turn, whatever the estimate was.
    const QList<Word> words = wordsOf(text);
    QList<std::optional<double>> wordWidths(words.size());
    std::optional<double> blankWidth;
    const auto wordWidth = [&](qsizetype i) {
        if (!wordWidths[i]) {
            const Word &word = words[i];
            if (word.to == word.from)
                wordWidths[i] = 0.0;
            else if (estimate)
                wordWidths[i] = estimate(word.from, word.to);
            else
                wordWidths[i] = measure(text.mid(word.from, word.to - word.from));
        }
        return *wordWidths[i];
    };
    const auto blanksWidth = [&](qsizetype i) {
        const qsizetype count = words[i].from - words[i].blanksFrom;
        if (count == 0)
            return 0.0;
        if (estimate)
            return estimate(words[i].blanksFrom, words[i].from);
        if (!blankWidth)
            blankWidth = measure(QString(blank));
        return count * *blankWidth;
    };

    const qsizetype last = words.size() - 1;
    qsizetype first = 0;
    while (first <= last) {
        // Blanks after the last break end the caption without a line.
        if (first > 0 && words[first].from == words[first].to)
            break;
        // The first line keeps the blanks it starts with; later lines start
        // at a word.
        const qsizetype lineStart = first == 0 ? 0 : words[first].from;
        const auto fits = [&](qsizetype end) {
            return measure(text.mid(lineStart, words[end].to - lineStart)) <= width;
        };

        double estimate = (first == 0 ? blanksWidth(0) : 0.0) + wordWidth(first);
        qsizetype end = first;
        while (end < last) {
            const double longer = estimate + blanksWidth(end + 1) + wordWidth(end + 1);
            if (longer > width)
                break;
            estimate = longer;
            ++end;
        }
        if (end > first && !fits(end)) {
            do
                --end;
            while (end > first && !fits(end));
        } else {
            while (end < last && fits(end + 1))
                ++end;
        }

        lines.append(text.mid(lineStart, words[end].to - lineStart));
        first = end + 1;
    }
    return lines;
}

} // namespace orvana
