#include "platform/windowing.h"

#include "platform/x11.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A sanitizer build checks for leaks when the program ends, but ending it
// with _Exit skips the exit handlers the check runs from.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANA_LEAK_CHECK 1
#endif
#endif
#ifdef ORVANA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace orvana {

namespace {

constexpr char skipTaskbarProperty[] = "orvanaSkipTaskbar";
constexpr char fixedSizeProperty[] = "orvanaFixedSize";

Qt::WindowFlags flagsFor(const WindowStyle &style)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.border == WindowBorder::FixedDialog)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (style.buttons != TitleButtons::Close)
        flags |= Qt::WindowMaximizeButtonHint;
    if (style.buttons == TitleButtons::CloseMinimiseMaximise)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

int menuBarHeight(QWidget *window)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    if (!mainWindow || !mainWindow->menuWidget())
        return 0;
    return mainWindow->menuWidget()->sizeHint().height();
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool onWindows()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

// Windows gives every top-level window without an owner a taskbar button,
// and none to an owned one. The owner is a window that is never shown.
QWindow *taskbarlessOwner()
{
    static QWindow *const owner = [] {
        auto *window = new QWindow;
        window->create();
        return window;
    }();
    return owner;
}

// A window without a taskbar entry says so before each show.
void keepOutOfTaskbar(QWidget *window)
{
    if (!window->property(skipTaskbarProperty).toBool())
        return;
    if (onX11()) {
        x11::setSkipTaskbar(window);
    } else if (onWindows()) {
        window->winId();
        window->windowHandle()->setTransientParent(taskbarlessOwner());
    }
}

void unminimise(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

// The range [start, start + length) moved as little as it takes to lie
// within [low, high); when it is longer than that, its start lies at low.
int clampedStart(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

// Moves a window, its frame included, inside the available area of the
// screen under its centre, or of the screen it was last on when no screen is.
// The toolkit keeps the frame the window had when it was last shown; before
// its first show the frame is unknown, and only the client area is placed.
void placeOnScreen(QWidget *window)
{
    const QRect outer = window->frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QPoint placed(
        clampedStart(outer.x(), outer.width(), available.x(), available.x() + available.width()),
        clampedStart(outer.y(), outer.height(), available.y(), available.y() + available.height()));
    if (placed != outer.topLeft())
        window->setGeometry(window->geometry().translated(placed - outer.topLeft()));
}

// Watches one window for the window manager minimising it, and hands the
// keyboard back when that leaves it with no window of the program. It does
// not restore anything. It looks at the window only once the events queued
// behind the minimising have been handled: a window restored meanwhile, or
// another of the program's windows activated, needs no hand-back.
class MinimiseWatcher : public QObject
{
public:
    MinimiseWatcher(QWidget *window, std::function<void()> handBack)
        : QObject(window), m_window(window), m_handBack(std::move(handBack))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange &&
            m_window->isMinimized())
            QMetaObject::invokeMethod(
                this, [this] { check(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        const QWidget *active = QApplication::activeWindow();
        if (m_window->isMinimized() && (!active || active == m_window))
            m_handBack();
    }

    QWidget *m_window;
    std::function<void()> m_handBack;
};

void showUnminimised(QWidget *window)
{
    unminimise(window);
    window->show();
    // The style marks the focused control only in a window marked as used
    // from the keyboard, which Qt does at the first Tab and undoes at every
    // show; a keyboard user needs to see where the keys go from the start.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace

void applyWindowStyle(QWidget *window, const WindowStyle &style)
{
    window->setWindowFlags(flagsFor(style));
    window->setProperty(skipTaskbarProperty, style.taskbar == TaskbarEntry::Hidden);
    if (style.border == WindowBorder::FixedDialog)
        window->setProperty(fixedSizeProperty, true);
}

void setClientGeometry(QWidget *window, const QRect &client)
{
    // A menu bar lies outside the client area, but inside a QMainWindow.
    const int menuHeight = menuBarHeight(window);
    const QRect geometry = client.adjusted(0, -menuHeight, 0, 0);
    if (window->property(fixedSizeProperty).toBool())
        window->setFixedSize(geometry.size());
    window->setGeometry(geometry);
}

void showWindow(QWidget *window)
{
    keepOutOfTaskbar(window);
    placeOnScreen(window);
    showUnminimised(window);
}

void bringToFront(QWidget *window)
{
    window->raise();
}

void showMaximised(QWidget *window, const QRect &restoredClient)
{
    setClientGeometry(window, restoredClient);
    if (onX11() && !x11::windowManagerRunning()) {
        // Nobody would act on the maximised state, so take the space directly.
        if (QScreen *screen = window->screen())
            window->setGeometry(screen->availableGeometry());
    }
    // Before the window state, which makes the native window: the taskbar
    // hint for a window it makes itself costs no wait for the X server.
    keepOutOfTaskbar(window);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    showUnminimised(window);
}

void giveFocus(QWidget *widget)
{
    QWidget *window = widget->window();
    unminimise(window);
    window->raise();
    window->activateWindow();

    QWidget *target = widget;
    if (widget == window) {
        target = window->focusWidget();
        if (!target) {
            for (QWidget *next = window->nextInFocusChain(); next && next != window;
                 next = next->nextInFocusChain()) {
                if (next->isEnabled() && next->isVisibleTo(window) &&
                    (next->focusPolicy() & Qt::TabFocus)) {
                    target = next;
                    break;
                }
            }
        }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void bringBackAtUserRequest(QWidget *window, const QByteArray &startupId)
{
    unminimise(window);
    window->raise();
    // On activation the toolkit gives the focus back to the control that
    // held it.
    if (onX11())
        x11::activateAtUserRequest(window, startupId);
    else
        window->activateWindow();
}

void whenMinimisedWithKeyboard(QWidget *window, std::function<void()> handBack)
{
    window->installEventFilter(new MinimiseWatcher(window, std::move(handBack)));
}

void processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void endProgram()
{
    std::fflush(nullptr);
#ifdef ORVANA_LEAK_CHECK
    // Everything the program still uses is reachable from here, so what the
    // check finds was lost on the way; it ends the process if it finds any.
    __lsan_do_leak_check();
#endif
    std::_Exit(EXIT_SUCCESS);
}

} // namespace orvana
