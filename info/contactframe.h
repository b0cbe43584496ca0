#pragma once

#include "platform/controlset.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace orvana {

struct Edition;
class PictureBox;
class ProgramWindows;

// The "How to get it?" frame, `MDIhow_to_get`: a multi-document frame whose
// top-aligned panel carries the maker's contact details, a distribution
// notice and a button that hides the frame. The panel is taller than the
// frame's client area at its design size, so the grey document area shows
// only when the user makes the frame taller.
class ContactFrame : public QMainWindow
{
    Q_OBJECT

public:
    ContactFrame(ProgramWindows &windows, const Edition &edition);
    ~ContactFrame() override;

    // Creates the child document window `frmHow_to_get` inside the frame,
    // with its visible flag off, and returns it.
    QWidget &createChild();

    const ControlSet &panelControls() const { return *m_panelControls; }
    PictureBox &panel() const { return *m_panel; }
    QMdiArea &documentArea() const { return *m_documentArea; }

signals:
    // The user closed the frame from its title bar; it and its child go away.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void doneClicked();
    void emailLineClicked();

    ProgramWindows &m_windows;
    PictureBox *m_panel = nullptr;
    QMdiArea *m_documentArea = nullptr;
    std::unique_ptr<ControlSet> m_panelControls;
};

} // namespace orvana
