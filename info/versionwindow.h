#pragma once

#include <QPixmap>
#include <QWidget>

namespace orvana {

struct Edition;

// The Version window, `frmVersion`: the product's name and version and one
// sentence about it, over the information icon. It is modeless; its button
// or Escape hides it and hands the focus back to the main window
// (returnFocus), as does minimising it.
class VersionWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VersionWindow(const Edition &edition);

signals:
    // The window is done with the keyboard: the main window takes it back.
    void returnFocus();

    // The user closed the window from its title bar; it is going away.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void okClicked();

    QPixmap m_background;
};

} // namespace orvana
