// A long flight in the real main window on a display: resident memory and
// the stack depth of the launch loop over many passes, optionally with a
// click on an enabled Launch button in every pass.
//
// usage: bench_soak_flight [passes] [clicks]   (defaults: 10000000, 0)
//
// The pump is the program's own (process every pending event once per pass)
// plus counting. With clicks, each pass first changes the speed, which
// enables Launch as an edit by the user does, and then clicks Launch: the
// click that, unguarded, would start a launch loop nested in the running one.
// The stack depth is measured where the pump runs, so a nested loop would
// show as a deeper address there.
#include "accessibility/accessibility.h"
#include "app/programwindows.h"
#include "editions/editionlist.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace orvana;

namespace {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The address of a local in the caller's frame, which is how deep the stack is.
[[gnu::noinline]] std::uintptr_t stackAddress()
{
    volatile char probe = 0;
    return reinterpret_cast<std::uintptr_t>(&probe);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installReadableAccessibility();
    const long long limit = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    const long long clicks = argc > 2 ? std::atoll(argv[2]) : 0;

    QLineEdit *speed = nullptr;
    QPushButton *launch = nullptr;
    long long passes = 0;
    long long clicked = 0;
    long long nextReport = std::min(limit, 100'000LL);
    std::uintptr_t firstDepth = 0;
    std::uintptr_t deepest = UINTPTR_MAX;

    ProgramWindows windows(devanagariEdition(), [&] {
        processPendingEvents();
        ++passes;
        const std::uintptr_t here = stackAddress();
        if (passes == 1)
            firstDepth = here;
        deepest = std::min(deepest, here);
        if (clicked < clicks) {
            speed->setText(passes % 2 ? QStringLiteral("7") : QStringLiteral("8"));
            if (launch->isEnabled()) {
                launch->click();
                ++clicked;
            }
        }
        if (passes == nextReport) {
            std::printf("after %11lld passes, %7lld clicks: resident %6ld KiB, "
                        "pump %lld bytes deeper than at the first pass\n",
                        passes, clicked, residentKiB(),
                        static_cast<long long>(firstDepth - deepest));
            std::fflush(stdout);
            nextReport =
                std::min(limit, nextReport + (nextReport < 1'000'000 ? 100'000 : 1'000'000));
        }
        return passes < limit;
    });
    MainWindow &main = windows.start();
    if (!QTest::qWaitForWindowExposed(&main)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    speed = main.findChild<QLineEdit *>(QStringLiteral("txtSpeed"));
    launch = main.findChild<QPushButton *>(QStringLiteral("cmdLaunch"));

    main.findChild<QPushButton *>(QStringLiteral("cmdStart"))->click();
    speed->setText(QStringLiteral("50"));
    launch->click();
    return clicked < clicks ? 1 : 0;
}
