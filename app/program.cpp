#include "app/program.h"

#include "accessibility/accessibility.h"
#include "app/programwindows.h"
#include "platform/desktopshell.h"
#include "platform/fontconfiguration.h"
#include "platform/framepacer.h"
#include "platform/styleicons.h"

#include <QApplication>

namespace orvana {

int runProgram(int argc, char **argv, const Edition &edition, const ProgramIdentity &identity)
{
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
    return QApplication::exec();
}

} // namespace orvana
