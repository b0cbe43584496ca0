#pragma once

#include "design/controldesign.h"

#include <QMainWindow>

class QMdiArea;

namespace orvana {

struct Edition;

// The "How to get it?" frame, `MDIhow_to_get`: a multi-document frame whose
// top-aligned panel carries the maker's contact details, a distribution
// notice and a button that hides the frame. The panel is taller than the
// frame's client area at its design size, so the grey document area shows
// only when the user makes the frame taller. Its button and Escape hide it.
// Hiding or minimising the frame hands the focus back to the main window
// (returnFocus).
class ContactFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit ContactFrame(const Edition &edition);

    // Creates the child document window `frmHow_to_get` inside the frame,
    // with its visible flag off, and returns it.
    QWidget &createChild();

signals:
    // The frame is done with the keyboard: the main window takes it back.
    void returnFocus();

    // The user closed the frame from its title bar; it and its child go away.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void doneClicked();
    void emailLineClicked();
    void layOutClientArea();

    FontFamilies m_fonts;
    QWidget *m_clientArea = nullptr;
    QWidget *m_panel = nullptr;
    int m_panelHeight = 0;
    QMdiArea *m_documentArea = nullptr;
};

} // namespace orvana
