// The launch loop in the real main window on a display, paced as the program
// paces it: the screen's refresh rate, passes per second, how many passes
// each painted frame of the rocket covers, and the share of a processor the
// program uses while the rocket flies, at several speeds.
//
// usage: bench_flight_window [seconds per speed] [--unpaced]
//
// --unpaced runs the passes back to back, each only running the pending
// events, as the launch loop did before it was paced.
#include "accessibility/accessibility.h"
#include "app/programwindows.h"
#include "editions/editionlist.h"
#include "platform/framepacer.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace orvana;

namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    long long count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

double processorSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installReadableAccessibility();
    qint64 durationMs = 3000;
    bool paced = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unpaced") == 0)
            paced = false;
        else
            durationMs = qint64(std::atof(argv[i]) * 1000);
    }

    QElapsedTimer clock;
    long long passes = 0;
    FramePacer pacer;
    ProgramWindows windows(devanagariEdition(), [&] {
        if (paced)
            pacer.runEventsUntilNextFrame(windows.mainWindow());
        else
            processPendingEvents();
        ++passes;
        return clock.elapsed() < durationMs;
    });
    MainWindow &main = windows.start();
    if (!QTest::qWaitForWindowExposed(&main)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    QTest::qWait(300);

    auto *start = main.findChild<QPushButton *>(QStringLiteral("cmdStart"));
    auto *speed = main.findChild<QLineEdit *>(QStringLiteral("txtSpeed"));
    auto *launch = main.findChild<QPushButton *>(QStringLiteral("cmdLaunch"));
    PaintCounter rocketPaints(main.findChild<QWidget *>(QStringLiteral("imgRocket")));

    const double seconds = durationMs / 1000.0;
    const double interval = std::chrono::duration<double, std::milli>(frameInterval(main)).count();
    std::printf("launch loop %s; screen refresh %.1f Hz, a frame every %.2f ms\n",
                paced ? "paced to the screen's frames" : "unpaced (passes back to back)",
                main.screen()->refreshRate(), interval);
    std::printf("%6s %12s %15s %18s %12s\n", "speed", "passes/s", "passes/frame",
                "passes/rocket paint", "processor");
    for (const char *text : {"0", "50", "1000"}) {
        // Emptied first, so that even "0" is an edit, which enables Launch.
        start->click();
        speed->clear();
        speed->setText(QString::fromLatin1(text));
        passes = 0;
        rocketPaints.count = 0;
        const double processorBefore = processorSeconds();
        clock.start();
        launch->click();
        const double used = processorSeconds() - processorBefore;
        const double passesPerSecond = passes / seconds;
        std::printf("%6s %12.1f %15.2f", text, passesPerSecond, passesPerSecond * interval / 1000);
        if (rocketPaints.count > 0)
            std::printf(" %18.2f", double(passes) / double(rocketPaints.count));
        else
            std::printf(" %18s", "(no paint)");
        std::printf(" %11.1f%%\n", 100.0 * used / seconds);
    }
    return 0;
}
