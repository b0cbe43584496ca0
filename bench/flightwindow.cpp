// Passes per second of the launch loop in the real main window, with the
// rocket moving on the screen, against the same window pumping events alone.
//
// usage: bench_flightwindow [seconds]   (needs a display; default 3 seconds)
#include "accessibility/accessibility.h"
#include "app/programwindows.h"
#include "editions/editionlist.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using namespace orvana;

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installReadableAccessibility();
    const qint64 durationMs = argc > 1 ? qint64(std::atof(argv[1]) * 1000) : 3000;

    QElapsedTimer clock;
    long long passes = 0;
    ProgramWindows windows(devanagariEdition(), [&] {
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

    // The window doing nothing but pumping its events.
    long long idle = 0;
    clock.start();
    while (clock.elapsed() < durationMs) {
        processPendingEvents();
        ++idle;
    }

    // The rocket flying: Start, a speed, Launch; the loop ends after the
    // duration because this pump says so.
    main.findChild<QPushButton *>(QStringLiteral("cmdStart"))->click();
    main.findChild<QLineEdit *>(QStringLiteral("txtSpeed"))->setText(QStringLiteral("50"));
    clock.start();
    main.findChild<QPushButton *>(QStringLiteral("cmdLaunch"))->click();

    const double seconds = durationMs / 1000.0;
    std::printf("event pump alone:  %10.0f passes/s\n", idle / seconds);
    std::printf("launch loop:       %10.0f passes/s\n", passes / seconds);
    std::printf("ratio pump alone / launch loop: %.2f\n", double(idle) / double(passes));
    return 0;
}
