#pragma once

#include "app/mainwindow.h"

#include <QPointer>

#include <memory>

namespace orvana {

struct Edition;
class ContactFrame;
class VersionWindow;

// The program's four windows, each referred to by name and created on its
// first reference. A secondary window done with the keyboard hands it back
// to the main window through this object. At most one of each exists at a time. The program never
// destroys a window itself; a secondary window the user closes from its title
// bar is forgotten at once, so the next reference creates it afresh.
class ProgramWindows
{
public:
    ProgramWindows(const Edition &edition, EventPump pump);
    ~ProgramWindows();

    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // The start-up sequence: the main window's load handler creates the
    // secondary windows hidden, then the main window is shown maximised with
    // the keyboard focus.
    MainWindow &start();

    MainWindow &mainWindow();
    VersionWindow &frmVersion();
    ContactFrame &MDIhow_to_get();
    // The frame's child document window; creating it creates the frame first.
    QWidget &frmHow_to_get();

private:
    const Edition &m_edition;
    EventPump m_pump;
    std::unique_ptr<MainWindow> m_main;
    QPointer<VersionWindow> m_version;
    QPointer<ContactFrame> m_contactFrame;
    QPointer<QWidget> m_contactChild;
};

} // namespace orvana
