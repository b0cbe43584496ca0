#include "app/program.h"

#include "accessibility/accessibility.h"
#include "app/commandline.h"
#include "app/programwindows.h"
#include "platform/desktopshell.h"
#include "platform/fontconfiguration.h"
#include "platform/framepacer.h"
#include "platform/runningcopy.h"
#include "platform/styleicons.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvana {

namespace {

// Writes the text to standard output; the exit status says whether it got
// there (a full disk or a closed pipe is a failure, not a silent success).
int printed(const std::string &text)
{
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    return written && std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int runProgram(int argc, char **argv, const Edition &edition, const ProgramIdentity &identity)
{
    switch (commandLineRequest(argc, argv)) {
    case CommandLineRequest::ShowHelp:
        return printed(helpText(identity));
    case CommandLineRequest::ShowVersion:
        return printed(versionText(identity));
    case CommandLineRequest::Run:
        break;
    }

    RunningCopy runningCopy(identity.desktopId);
    if (runningCopy.handedOver())
        return EXIT_SUCCESS;

    loadFontConfiguration();
    QApplication application(argc, argv);
    deferStyleIcons();
    QApplication::setApplicationName(QString::fromUtf8(identity.name));
    QApplication::setApplicationVersion(QString::fromUtf8(identity.version));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(identity.desktopId));
    // The program ends on Quit or when its main window closes, and nothing
    // else: the toolkit's own rule counts only windows without an owner, and
    // where the main window has one (to keep it out of the taskbar), closing
    // the last other window would end the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    markProgramRunning(identity.desktopId);
    installReadableAccessibility();

    // The launch loop steps once per frame of the main window's screen.
    FramePacer pacer;
    ProgramWindows windows(edition, [&pacer, &windows] {
        pacer.runEventsUntilNextFrame(windows.mainWindow());
        return true;
    });
    windows.start();
    runningCopy.answerLaterStarts(
        [&windows](const QByteArray &startupId) { windows.mainWindow().startedAgain(startupId); });
    return QApplication::exec();
}

} // namespace orvana
