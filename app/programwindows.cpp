/*
 * Creates each window on its first access. The main window lives in a unique_ptr, and the
 * secondary windows in QPointers that their closed signals clear, so the next accessor call builds
 * a fresh one. Each secondary window's returnFocus signal gives the focus to the main window,
 * creating it if needed.
 */
#include "app/programwindows.h"

#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "platform/windowing.h"

namespace orvana {

ProgramWindows::ProgramWindows(const Edition &edition, EventPump pump)
    : m_edition(edition), m_pump(std::move(pump))
{
}

ProgramWindows::~ProgramWindows()
{
    // Deletes whichever secondary windows still exist; a QPointer that was cleared yields null,
    // which delete ignores.
    delete m_version.data();
    delete m_contactFrame.data();
}

MainWindow &ProgramWindows::start()
{
    MainWindow &main = mainWindow();
    main.load();
    main.showAtStart();
    return main;
}

MainWindow &ProgramWindows::mainWindow()
{
    if (!m_main)
        m_main = std::make_unique<MainWindow>(*this, m_edition, m_pump);
    return *m_main;
}

VersionWindow &ProgramWindows::frmVersion()
{
    if (!m_version) {
        m_version = new VersionWindow(m_edition);
        // The window itself is the context, so these connections end when it is destroyed.
        QObject::connect(m_version, &VersionWindow::closed, m_version,
                         [this] { m_version.clear(); });
        QObject::connect(m_version, &VersionWindow::returnFocus, m_version,
                         [this] { giveFocus(&mainWindow()); });
    }
    return *m_version;
}

ContactFrame &ProgramWindows::MDIhow_to_get()
{
    if (!m_contactFrame) {
        m_contactFrame = new ContactFrame(m_edition);
        QObject::connect(m_contactFrame, &ContactFrame::closed, m_contactFrame, [this] {
            // Closing the frame forgets its child too, so frmHow_to_get then builds a new child
            // inside a new frame.
            m_contactFrame.clear();
            m_contactChild.clear();
        });
        QObject::connect(m_contactFrame, &ContactFrame::returnFocus, m_contactFrame,
                         [this] { giveFocus(&mainWindow()); });
    }
    return *m_contactFrame;
}

QWidget &ProgramWindows::frmHow_to_get()
{
    if (!m_contactChild)
        m_contactChild = &MDIhow_to_get().createChild();
    return *m_contactChild;
}

} // namespace orvana
