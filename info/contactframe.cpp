#include "info/contactframe.h"

#include "app/programwindows.h"
#include "editions/design.h"
#include "editions/edition.h"
#include "platform/label.h"
#include "platform/picturebox.h"
#include "platform/windowing.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

namespace orvana {

namespace {

constexpr QColor documentAreaGrey{192, 192, 192};

// The frame's client area: the panel across the top at its own height, and
// the document area in whatever room is left below it. A layout would make
// the frame at least as tall as the panel; here the panel may overhang.
class FrameClientArea : public QWidget
{
public:
    FrameClientArea(QWidget *parent, QWidget *panel, QWidget *documentArea, int panelHeight)
        : QWidget(parent), m_panel(panel), m_documentArea(documentArea), m_panelHeight(panelHeight)
    {
        m_panel->setParent(this);
        m_documentArea->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_panel->setGeometry(0, 0, width(), m_panelHeight);
        m_documentArea->setGeometry(0, m_panelHeight, width(),
                                    std::max(0, height() - m_panelHeight));
    }

private:
    QWidget *m_panel;
    QWidget *m_documentArea;
    int m_panelHeight;
};

} // namespace

ContactFrame::ContactFrame(ProgramWindows &windows, const Edition &edition) : m_windows(windows)
{
    setObjectName(QStringLiteral("MDIhow_to_get"));
    setWindowTitle(QString::fromLatin1(design::contactFrameCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    applyWindowStyle(
        this, {WindowBorder::Sizable, TitleButtons::CloseMinimiseMaximise, TaskbarEntry::Shown});

    const double dpi = logicalDpiY();
    m_panel = new PictureBox(this);
    m_panel->setObjectName(QStringLiteral("Picture1"));
    m_panel->setBorder(Border::None);
    if (edition.contactPanelFont) {
        const FontSetting &font = *edition.contactPanelFont;
        m_panel->setFont(requestFont(fontFamiliesOf(edition).display, font.points, font.weight));
    }
    m_panelControls = std::make_unique<ControlSet>(
        m_panel, applyChanges(design::contactPanel(), edition.contactPanel),
        fontFamiliesOf(edition));

    m_documentArea = new QMdiArea(this);
    m_documentArea->setBackground(documentAreaGrey);
    setCentralWidget(new FrameClientArea(this, m_panel, m_documentArea,
                                         twipsToPixels(design::contactPanelHeight, dpi)));
    setClientGeometry(this, twipsToPixels(design::contactFrameGeometry, dpi));

    connect(m_panelControls->get<QPushButton>("cmdChield_out"), &QPushButton::clicked, this,
            &ContactFrame::doneClicked);
    connect(m_panelControls->get<Label>("Label2"), &Label::clicked, this,
            &ContactFrame::emailLineClicked);
}

ContactFrame::~ContactFrame() = default;

QWidget &ContactFrame::createChild()
{
    auto *child = new QWidget;
    child->setObjectName(QStringLiteral("frmHow_to_get"));
    child->setWindowTitle(QString::fromLatin1(design::contactChildCaption));
    ControlSet childControls(child, design::contactChild(), fontFamiliesOf(m_windows.edition()));

    QMdiSubWindow *subWindow = m_documentArea->addSubWindow(child);
    subWindow->setWindowIcon(QIcon());
    const QMargins frame = subWindow->contentsMargins();
    subWindow->setGeometry(
        twipsToPixels(design::contactChildGeometry, logicalDpiY()).marginsAdded(frame));
    subWindow->hide();
    return *child;
}

void ContactFrame::doneClicked()
{
    hide();
    giveFocus(&m_windows.orvana());
}

void ContactFrame::emailLineClicked()
{
    giveFocus(this);
    hide();
    // The frame does not hand the focus back itself, but a hidden active
    // window must leave an active one behind or the keyboard reaches nothing.
    giveFocus(&m_windows.orvana());
}

void ContactFrame::closeEvent(QCloseEvent *event)
{
    emit closed();
    QMainWindow::closeEvent(event);
    // As for the e-mail line: closing from the title bar must not leave the
    // desktop without an active window.
    giveFocus(&m_windows.orvana());
}

} // namespace orvana
