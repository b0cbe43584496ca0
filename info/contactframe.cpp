#include "info/contactframe.h"

#include "accessibility/accessibility.h"
#include "controls/controlset.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "editions/edition.h"
#include "editions/referencedesign.h"
#include "platform/desktopshell.h"
#include "platform/fonts.h"
#include "platform/windowing.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace orvana {

namespace {

constexpr QColor documentAreaGrey{192, 192, 192};

} // namespace

ContactFrame::ContactFrame(const Edition &edition) : m_fonts(fontFamiliesOf(edition))
{
    setObjectName(QStringLiteral("MDIhow_to_get"));
    setWindowTitle(QString::fromLatin1(reference::contactFrameCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(plainWindowIcon());
    applyWindowStyle(
        this, {WindowBorder::Sizable, TitleButtons::CloseMinimiseMaximise, TaskbarEntry::Shown});

    const double dpi = logicalDpiY();
    m_clientArea = new QWidget(this);
    auto *panel = new PictureBox(m_clientArea);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setBorder(Border::None);
    if (edition.contactPanelFont)
        panel->setFont(requestFont(m_fonts, *edition.contactPanelFont));
    const ControlSet panelControls(
        panel, applyChanges(reference::contactPanel(), edition.contactPanel), m_fonts);
    panelControls.stack(reference::contactPanelStacking());
    m_panel = panel;
    m_panelHeight = twipsToPixels(reference::contactPanelHeight, dpi);

    m_documentArea = new QMdiArea(m_clientArea);
    m_documentArea->setBackground(documentAreaGrey);
    m_clientArea->installEventFilter(this);
    setCentralWidget(m_clientArea);
    setClientGeometry(this, twipsToPixels(reference::contactFrameGeometry, dpi));

    connect(panelControls.get<QPushButton>("cmdChield_out"), &QPushButton::clicked, this,
            &ContactFrame::doneClicked);
    connect(panelControls.get<Label>("Label2"), &Label::clicked, this,
            &ContactFrame::emailLineClicked);
    new QShortcut(QKeySequence::Cancel, this, this, &ContactFrame::doneClicked);
    whenMinimisedWithKeyboard(this, [this] { emit returnFocus(); });
    // A screen reader reads a dialog's notice when it opens.
    presentAsDialog(this);
}

QWidget &ContactFrame::createChild()
{
    auto *child = new QWidget;
    child->setObjectName(QStringLiteral("frmHow_to_get"));
    const ControlSet childControls(child, reference::contactChild(), m_fonts);

    QMdiSubWindow *subWindow = m_documentArea->addSubWindow(child);
    subWindow->setWindowIcon(QIcon());
    const QMargins frame = subWindow->contentsMargins();
    subWindow->setGeometry(
        twipsToPixels(reference::contactChildGeometry, logicalDpiY()).marginsAdded(frame));
    subWindow->hide();
    child->setWindowTitle(QString::fromLatin1(reference::contactChildCaption));
    return *child;
}

bool ContactFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_clientArea && event->type() == QEvent::Resize)
        layOutClientArea();
    return QMainWindow::eventFilter(watched, event);
}

// The panel across the top at its own height, and the document area in
// whatever room is left below it. A layout would make the frame at least as
// tall as the panel; here the panel may overhang.
void ContactFrame::layOutClientArea()
{
    const int width = m_clientArea->width();
    m_panel->setGeometry(0, 0, width, m_panelHeight);
    m_documentArea->setGeometry(0, m_panelHeight, width,
                                std::max(0, m_clientArea->height() - m_panelHeight));
}

void ContactFrame::doneClicked()
{
    hide();
    emit returnFocus();
}

void ContactFrame::emailLineClicked()
{
    giveFocus(this);
    hide();
    // Hidden while active, the frame must leave an active window behind, or
    // the keyboard reaches nothing.
    emit returnFocus();
}

void ContactFrame::closeEvent(QCloseEvent *event)
{
    emit closed();
    QMainWindow::closeEvent(event);
    // As for the e-mail line: closing from the title bar must not leave the
    // desktop without an active window.
    emit returnFocus();
}

} // namespace orvana
