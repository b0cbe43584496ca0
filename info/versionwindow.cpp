#include "info/versionwindow.h"

#include "accessibility/accessibility.h"
#include "assets/pictures.h"
#include "editions/referencedesign.h"
#include "editions/edition.h"
#include "controls/controlset.h"
#include "platform/windowing.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace orvana {

VersionWindow::VersionWindow(const Edition &edition)
    : m_background(picture(QStringLiteral("information-32")))
{
    const ControlSet controls(this,
                              applyChanges(reference::versionWindow(), edition.versionWindowControls),
                              fontFamiliesOf(edition));
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QString::fromLatin1(reference::versionWindowCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    applyWindowStyle(this, {WindowBorder::FixedDialog, TitleButtons::Close, TaskbarEntry::Hidden});
    setClientGeometry(this, twipsToPixels(edition.versionWindow, logicalDpiY()));
    presentAsDialog(this);

    connect(controls.get<QPushButton>("Command1"), &QPushButton::clicked, this,
            &VersionWindow::okClicked);
    new QShortcut(QKeySequence::Cancel, this, this, &VersionWindow::okClicked);
    whenMinimisedWithKeyboard(this, [this] { emit returnFocus(); });
}

void VersionWindow::okClicked()
{
    hide();
    emit returnFocus();
}

void VersionWindow::paintEvent(QPaintEvent *)
{
    // The icon is drawn once at the corner, not tiled or stretched.
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void VersionWindow::closeEvent(QCloseEvent *event)
{
    emit closed();
    QWidget::closeEvent(event);
    // Closed from the title bar, the window leaves the desktop with no active
    // window when the window manager activates nothing in its place; the main
    // window takes over, as after the button.
    emit returnFocus();
}

} // namespace orvana
