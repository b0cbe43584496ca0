// What one change to the typing box costs while a screen reader listens: the
// handler that reports the change as a change to the reading, and the
// accessible text a screen reader then asks for (the caret, the length, the
// character typed). Offscreen no screen reader is attached, so the program
// hands the change to the handler itself, as Qt does when one is.
//
//   bench_typingbox [--changes N] [size in bytes...]
//
// For each size (by default 1 KB, 16 KB and 100 KB of typed Hindi) it types
// N keys at the end of that much text (5 by default) and prints the median
// time of one change by the clock, and the processor time it took, whole and
// in its two parts.

#include "accessibility/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Typed Hindi: words, signs, conjuncts, a line break now and then.
QString typedText(qsizetype size)
{
    const QString sentence = QStringLiteral("Aba kmpyaUTr pr kama krnao ko ilayao AMga`jaI "
                                            "saIKnaa Ainavaaya- nahIM hO. Aap Aarama sao ihndI "
                                            "maoM kama kr sakto hOM.\n");
    QString text;
    text.reserve(size + sentence.size());
    while (text.size() < size)
        text += sentence;
    text.truncate(size);
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The processor time this thread has used, in milliseconds: on a busy
// machine it is steadier than the clock.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Change
{
    double clock = 0;  // the whole change by the clock, in milliseconds
    double report = 0; // the handler, in milliseconds of processor time
    double asked = 0;  // the screen reader's questions, the same
};

Change typeOneKey(QPlainTextEdit *box)
{
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    const int position = cursor.position();
    cursor.insertText(QStringLiteral("k"));
    box->setTextCursor(cursor);

    QElapsedTimer timer;
    timer.start();
    const double start = threadMilliseconds();
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    QAccessibleTextInsertEvent inserted(box, position, QStringLiteral("k"));
    handler(&inserted);
    const double reported = threadMilliseconds();

    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    const int caret = text->cursorPosition();
    const int count = text->characterCount();
    const QString typed = text->text(std::max(0, caret - 1), caret);
    const double asked = threadMilliseconds();
    const double clock = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (caret != count || typed.isEmpty())
        std::fprintf(stderr, "bench_typingbox: the caret is not after the key typed\n");
    return {clock, reported - start, asked - reported};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orvana::installReadableAccessibility();

    int changes = 5;
    std::vector<qsizetype> sizes;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        if (arguments[index] == u"--changes" && index + 1 < arguments.size())
            changes = std::max(1, arguments[++index].toInt());
        else
            sizes.push_back(arguments[index].toLongLong());
    }
    if (sizes.empty())
        sizes = {1024, 16 * 1024, 100 * 1024};

    std::printf("%10s %12s %12s %12s %12s\n", "bytes", "clock ms", "cpu ms", "report cpu",
                "asked cpu");
    for (const qsizetype size : sizes) {
        QPlainTextEdit box;
        box.setPlainText(typedText(size));
        orvana::makeReadable(&box, QString(), orvana::Script::Devanagari);
        // The screen reader has read the box once before the user types.
        QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Value);
        std::vector<double> clocks;
        std::vector<double> total;
        std::vector<double> reports;
        std::vector<double> asks;
        for (int change = 0; change < changes; ++change) {
            const Change cost = typeOneKey(&box);
            clocks.push_back(cost.clock);
            total.push_back(cost.report + cost.asked);
            reports.push_back(cost.report);
            asks.push_back(cost.asked);
        }
        std::printf("%10lld %12.3f %12.3f %12.3f %12.3f\n", static_cast<long long>(size),
                    median(clocks), median(total), median(reports), median(asks));
        std::fflush(stdout);
    }
    return 0;
}
