#include "app/program.h"

#include "accessibility/accessibility.h"
#include "app/programwindows.h"
#include "platform/fontconfiguration.h"
#include "platform/styleicons.h"
#include "platform/windowing.h"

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
    installReadableAccessibility();

    ProgramWindows windows(edition, [] {
        processPendingEvents();
        return true;
    });
    windows.start();
    return QApplication::exec();
}

} // namespace orvana
