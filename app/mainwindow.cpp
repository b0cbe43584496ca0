#include "app/mainwindow.h"

#include "accessibility/accessibility.h"
#include "app/programwindows.h"
#include "assets/pictures.h"
#include "editions/referencedesign.h"
#include "editions/edition.h"
#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "controls/displaytext.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "platform/windowing.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>

namespace orvana {

namespace {

// The controls stand at fixed places, and on a screen smaller than the
// window's design the far ones would lie beyond its edge with no way to
// reach them. So the client area scrolls, but only while it is smaller than
// its controls: with room for them, the scroller draws nothing of its own
// and takes no part in the tab order.
QWidget *makeClientArea(QMainWindow *window)
{
    auto *scroller = new QScrollArea(window);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    auto *clientArea = new QWidget;
    scroller->setWidget(clientArea);
    window->setCentralWidget(scroller);
    return clientArea;
}

// The client area never gets smaller than the box that holds every control,
// hidden ones included; below that size its scroller shows scroll bars.
void keepRoomForControls(QWidget *clientArea)
{
    QRect controls;
    for (const QWidget *control : clientArea->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        controls |= control->geometry();
    clientArea->setMinimumSize(controls.x() + controls.width(), controls.y() + controls.height());
}

QString menuCaption(std::string_view notation)
{
    return literalCaption(displayText(decodeByteNotation(notation)));
}

} // namespace

MainWindow::MainWindow(ProgramWindows &windows, const Edition &edition, EventPump pump)
    : m_windows(windows), m_pump(std::move(pump)),
      m_restoredClient(twipsToPixels(edition.mainWindowRestored, logicalDpiY())),
      m_clientArea(makeClientArea(this)),
      m_controls(m_clientArea, applyChanges(reference::mainWindow(), edition.mainWindow),
                 fontFamiliesOf(edition))
{
    setObjectName(QStringLiteral("orvana"));
    setWindowTitle(QString::fromLatin1(reference::mainWindowCaption));
    setWindowIcon(applicationIcon());
    applyWindowStyle(this,
                     {WindowBorder::Sizable, TitleButtons::CloseMaximise, TaskbarEntry::Hidden});

    m_controls.stack(reference::mainWindowStacking());
    m_controls.nameByCaptions(reference::mainWindowCaptions());
    m_cmdStart = m_controls.get<QPushButton>("cmdStart");
    m_cmdLaunch = m_controls.get<QPushButton>("cmdLaunch");
    m_cmdQuit = m_controls.get<QPushButton>("cmdQuit");
    m_txtSpeed = m_controls.get<QLineEdit>("txtSpeed");
    m_lblPrompt = m_controls.get<Label>("lblPrompt");
    m_imgRocket = m_controls.get<PictureBox>("imgRocket");
    makeNotice(m_lblPrompt);
    keepRoomForControls(m_clientArea);

    createMenu(edition);
    connectHandlers();
    setClientGeometry(this, m_restoredClient);
    // A window manager may minimise the window although it offers no such
    // button. With no taskbar entry to come back by, the window returns at
    // once unless another of the program's windows holds the keyboard, whose
    // hand-back brings it back later.
    whenMinimisedWithKeyboard(this, [this] { giveFocus(this); });
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenu(const Edition &edition)
{
    QMenu *info = menuBar()->addMenu(menuCaption(edition.menu.info));
    info->setObjectName(QStringLiteral("Info"));
    m_version = info->addAction(menuCaption(edition.menu.version));
    m_version->setObjectName(QStringLiteral("version"));
    info->addSeparator()->setObjectName(QStringLiteral("gap2"));
    m_howToGet = info->addAction(menuCaption(edition.menu.howToGet));
    m_howToGet->setObjectName(QStringLiteral("how_to_get"));

    // The items draw the bytes in the menu font; a screen reader gets their reading.
    const auto caption = [](std::string_view notation) {
        return displayText(decodeByteNotation(notation));
    };
    makeReadable(info->menuAction(), caption(edition.menu.info), edition.script);
    makeReadable(m_version, caption(edition.menu.version), edition.script);
    makeReadable(m_howToGet, caption(edition.menu.howToGet), edition.script);
}

void MainWindow::connectHandlers()
{
    connect(m_version, &QAction::triggered, this, &MainWindow::versionClicked);
    connect(m_howToGet, &QAction::triggered, this, &MainWindow::howToGetClicked);
    connect(m_cmdQuit, &QPushButton::clicked, this, &MainWindow::quitClicked);
    connect(m_cmdStart, &QPushButton::clicked, this, [this] { m_launch.startClicked(); });
    connect(m_cmdLaunch, &QPushButton::clicked, this, [this] { m_launch.launchClicked(); });
    connect(m_txtSpeed, &QLineEdit::textChanged, this, [this] { m_launch.speedChanged(); });
    m_txtSpeed->installEventFilter(this);
}

void MainWindow::load()
{
    m_windows.frmHow_to_get();
    m_windows.MDIhow_to_get().hide();
    m_windows.frmVersion().hide();
}

void MainWindow::showAtStart()
{
    showMaximised(this, m_restoredClient);
    giveFocus(this);
}

void MainWindow::startedAgain(const QByteArray &startupId)
{
    bringBackAtUserRequest(this, startupId);
}

void MainWindow::versionClicked()
{
    showWindow(&m_windows.frmVersion());
    giveFocus(&m_windows.frmVersion());
}

void MainWindow::howToGetClicked()
{
    // Brought to the front, but not given the focus.
    showWindow(&m_windows.MDIhow_to_get());
    bringToFront(&m_windows.MDIhow_to_get());
}

void MainWindow::quitClicked()
{
    endProgram();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window from its title bar ends the program the way
    // Quit does; otherwise the process would live on with only hidden windows.
    event->accept();
    endProgram();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key that types into the speed box is seen before it changes the text;
    // the key itself always goes on to the box unchanged.
    if (watched == m_txtSpeed && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent *>(event)->text().isEmpty())
        m_launch.speedKeyPressed();
    return QMainWindow::eventFilter(watched, event);
}

float MainWindow::rocketTop() const
{
    return m_imgRocket->topTwips();
}

void MainWindow::setRocketTop(float twips)
{
    m_imgRocket->setTopTwips(twips);
}

std::string MainWindow::speedText() const
{
    return displayBytes(m_txtSpeed->text()).toStdString();
}

void MainWindow::setSpeedText(std::string_view text)
{
    m_txtSpeed->setText(displayText(text));
}

void MainWindow::showSpeedBox()
{
    m_txtSpeed->setVisible(true);
}

void MainWindow::focusSpeedBox()
{
    giveFocus(m_txtSpeed);
}

void MainWindow::setLaunchEnabled(bool enabled)
{
    // A disabled button drops the focus, and Qt hands it to the next control
    // in tab order, which is Quit: one more Space would end the program. The
    // speed box is where a user whose rocket flies goes next.
    if (!enabled && focusWidget() == m_cmdLaunch)
        m_txtSpeed->setFocus(Qt::OtherFocusReason);
    m_cmdLaunch->setEnabled(enabled);
}

void MainWindow::showPrompt()
{
    m_lblPrompt->setVisible(true);
}

bool MainWindow::processPendingEvents()
{
    return m_pump();
}

} // namespace orvana
