#include "platform/desktopshell.h"

#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QImage>
#include <QPixmap>

#include <utility>

#include <windows.h>
#endif

namespace orvana {

#ifdef Q_OS_WIN

void markProgramRunning(const char *applicationId)
{
    // A named mutex in the global namespace: an installer running as another
    // user, or elevated in another session, still finds it (where it may not
    // open it, being told it exists is enough). The handle stays open on
    // purpose; the system drops the name when the process ends, however it
    // ends.
    const QString name = QStringLiteral("Global\\") + QString::fromUtf8(applicationId);
    CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(name.utf16()));
}

QIcon plainWindowIcon()
{
    // The title bar's small icon and the large one of the task switcher.
    const std::pair<int, int> sizes[] = {{SM_CXSMICON, SM_CYSMICON}, {SM_CXICON, SM_CYICON}};
    QIcon icon;
    for (const auto &[width, height] : sizes) {
        // A shared icon belongs to the system and must not be destroyed.
        const auto handle = static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON,
                                                          GetSystemMetrics(width),
                                                          GetSystemMetrics(height), LR_SHARED));
        if (handle)
            icon.addPixmap(QPixmap::fromImage(QImage::fromHICON(handle)));
    }
    return icon;
}

#else

void markProgramRunning(const char *) {}

QIcon plainWindowIcon()
{
    return {};
}

#endif

} // namespace orvana
