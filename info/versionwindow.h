#pragma once

#include "platform/controlset.h"

#include <QPixmap>
#include <QWidget>

namespace orvana {

struct Edition;
class ProgramWindows;

// The Version window, `frmVersion`: the product's name and version and one
// sentence about it, over the information icon. It is modeless; its button
// hides it and hands the focus back to the main window.
class VersionWindow : public QWidget
{
    Q_OBJECT

public:
    VersionWindow(ProgramWindows &windows, const Edition &edition);

    const ControlSet &controls() const { return m_controls; }

signals:
    // The user closed the window from its title bar; it is going away.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void okClicked();

    ProgramWindows &m_windows;
    QPixmap m_background;
    ControlSet m_controls;
};

} // namespace orvana
