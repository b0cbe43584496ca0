/*
 * Drives the Info windows through a full testsupport::Program that init builds afresh for each
 * test and cleanup destroys, so every test starts with a new main window and hidden secondary
 * windows. Tests reach windows through the program's window accessors and compare their addresses
 * to tell a kept window from one made anew, while QPointer shows whether a window was deleted.
 * showSecondary opens either window by its program name and returns it with its button, so most
 * tests run once per window from shared data rows. Activation and focus change asynchronously, so
 * the checks on them wait with the QTRY macros.
 */
#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

using namespace orvana;

// The Info menu and the two windows it opens: created hidden at start-up,
// shown by the menu, hidden by their buttons, and made afresh after the user
// closes them from the title bar.
class TestInfoWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void versionItemShowsOneFocusedWindow();
    void versionButtonHandsFocusBackDuringFlight();
    void closedVersionWindowComesBackFresh();
    void howToGetItemShowsTheFrame();
    void clickHidesFrameAndFocusesMain_data();
    void clickHidesFrameAndFocusesMain();
    void closedFrameComesBackWithoutChild();
    void tallerFrameRevealsDocumentArea();
    void closingFromTitleBarHandsFocusBack();
    void menuRestoresMinimisedWindows();
    void handingBackRestoresMinimisedMain_data();
    void handingBackRestoresMinimisedMain();
    void minimisingActiveWindowHandsFocusBack_data();
    void minimisingActiveWindowHandsFocusBack();
    void minimisingInactiveWindowLeavesFocus();
    void windowShownAgainIsOnScreen_data();
    void windowShownAgainIsOnScreen();
    void largerWindowShownAgainKeepsTitleBarOnScreen();
    void escapeHidesAndHandsFocusBack_data();
    void escapeHidesAndHandsFocusBack();
    void focusedButtonShowsFocus_data();
    void focusedButtonShowsFocus();

private:
    // A secondary window by the name the program gives it, shown by its menu
    // item and made the active window, with its button.
    struct Secondary
    {
        QWidget *window;
        QPushButton *button;
    };
    // Any name other than "frmVersion" is taken to mean the frame. Only the frame is activated
    // explicitly here; for the Version window, triggering the menu item is expected to make it
    // active.
    Secondary showSecondary(const QString &name)
    {
        if (name == u"frmVersion") {
            menuItem("version")->trigger();
            VersionWindow &version = m_program->windows.frmVersion();
            return {&version, testsupport::controlOf<QPushButton>(version, "Command1")};
        }
        menuItem("how_to_get")->trigger();
        ContactFrame &frame = m_program->windows.MDIhow_to_get();
        frame.activateWindow();
        return {&frame, testsupport::controlOf<QPushButton>(testsupport::contactPanelOf(frame),
                                                            "cmdChield_out")};
    }
    // Looks the action up by object name among the main window's children, and the result is used
    // without a null check.
    QAction *menuItem(const char *name)
    {
        return m_program->windows.mainWindow().findChild<QAction *>(QString::fromLatin1(name));
    }
    MainWindow &main() { return m_program->windows.mainWindow(); }
    // Takes the first QMdiArea under the frame and dereferences it directly, so the frame must
    // have one.
    static QMdiArea &documentAreaOf(const ContactFrame &frame)
    {
        return *frame.findChild<QMdiArea *>();
    }

    // Owns the whole program under test; resetting it destroys every window it made.
    std::unique_ptr<testsupport::Program> m_program;
};

// Waiting for the main window to become active gives each focus check a known starting point.
void TestInfoWindows::init()
{
    m_program = std::make_unique<testsupport::Program>(devanagariEdition());
    QVERIFY(QTest::qWaitForWindowActive(&main()));
}

void TestInfoWindows::cleanup()
{
    m_program.reset();
}

void TestInfoWindows::versionItemShowsOneFocusedWindow()
{
    // Taken before any trigger: the window already exists at start-up, and two triggers must
    // neither replace it nor add a second top-level window.
    VersionWindow *first = &m_program->windows.frmVersion();
    menuItem("version")->trigger();
    menuItem("version")->trigger();
    QCOMPARE(&m_program->windows.frmVersion(), first);
    QVERIFY(first->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), first);
    QCOMPARE(QApplication::focusWidget(), testsupport::controlOf<QPushButton>(*first, "Command1"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget *w) { return qobject_cast<VersionWindow *>(w) != nullptr; }),
             1);
}

// Clicks Start and types into the speed box, then sets up the pump with 40 passes and a callback
// for each pass; clicking Launch runs those passes, and the checks that follow rely on them having
// finished by the time the click returns. Pass 2 opens the Version window, pass 5 presses its
// button and notes whether the window hid, and pass 30 records where the focus is.
void TestInfoWindows::versionButtonHandsFocusBackDuringFlight()
{
    auto *start = testsupport::controlOf<QPushButton>(main(), "cmdStart");
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::keyClicks(testsupport::controlOf<QWidget>(main(), "txtSpeed"), QStringLiteral("5"));

    QWidget *focusAfterButton = nullptr;
    bool hiddenAfterButton = false;
    m_program->pump.setPasses(40);
    m_program->pump.onPass([&](int pass) {
        if (pass == 2)
            menuItem("version")->trigger();
        if (pass == 5) {
            QTest::mouseClick(
                testsupport::controlOf<QPushButton>(m_program->windows.frmVersion(), "Command1"),
                Qt::LeftButton);
            hiddenAfterButton = !m_program->windows.frmVersion().isVisible();
        }
        if (pass == 30)
            focusAfterButton = QApplication::focusWidget();
    });
    QTest::mouseClick(testsupport::controlOf<QPushButton>(main(), "cmdLaunch"), Qt::LeftButton);
    QVERIFY(hiddenAfterButton);
    QVERIFY(focusAfterButton);
    QCOMPARE(focusAfterButton->window(), &main());
}

void TestInfoWindows::closedVersionWindowComesBackFresh()
{
    menuItem("version")->trigger();
    VersionWindow *first = &m_program->windows.frmVersion();
    // A dynamic property marks this instance, so a window that has it cannot pass for a new one.
    first->setProperty("marked", true);
    const QPointer<VersionWindow> closed(first);
    first->close();
    // The wait is needed because the window may be deleted only once its deferred deletion runs.
    QTRY_VERIFY(!closed);

    menuItem("version")->trigger();
    VersionWindow &second = m_program->windows.frmVersion();
    QVERIFY(!second.property("marked").isValid());
    QVERIFY(second.isVisible());
    // A window made anew comes back at the fixed design geometry rather than wherever the first
    // one ended up.
    QCOMPARE(second.geometry(), QRect(124, 186, 454, 169));
}

void TestInfoWindows::howToGetItemShowsTheFrame()
{
    ContactFrame *frame = &m_program->windows.MDIhow_to_get();
    menuItem("how_to_get")->trigger();
    QVERIFY(frame->isVisible());
    // A second trigger must not toggle the frame hidden or replace it.
    menuItem("how_to_get")->trigger();
    QVERIFY(frame->isVisible());
    QCOMPARE(&m_program->windows.MDIhow_to_get(), frame);

    // At its design size the panel covers the whole client area.
    const QWidget &panel = testsupport::contactPanelOf(*frame);
    QCOMPARE(panel.width(), frame->centralWidget()->width());
    QVERIFY(panel.height() >= frame->centralWidget()->height());
    // With the panel filling the client area, the document area below it gets no height.
    QCOMPARE(documentAreaOf(*frame).height(), 0);
}

void TestInfoWindows::clickHidesFrameAndFocusesMain_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("done button") << QStringLiteral("cmdChield_out");
    QTest::newRow("e-mail line") << QStringLiteral("Label2");
}

// Both hide the frame, keep it for the next time, and leave the main window
// active with the focus.
void TestInfoWindows::clickHidesFrameAndFocusesMain()
{
    QFETCH(QString, control);
    menuItem("how_to_get")->trigger();
    ContactFrame &frame = m_program->windows.MDIhow_to_get();
    // The frame is exposed before the click so that the click reaches a mapped widget.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QPointer<ContactFrame> kept(&frame);
    QTest::mouseClick(
        testsupport::controlOf<QWidget>(testsupport::contactPanelOf(frame), qPrintable(control)),
        Qt::LeftButton);
    QVERIFY(!frame.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &main());
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &main());
    QVERIFY(kept);
    QCOMPARE(&m_program->windows.MDIhow_to_get(), &frame);
}

void TestInfoWindows::closedFrameComesBackWithoutChild()
{
    menuItem("how_to_get")->trigger();
    // The frame starts with exactly one child window in its document area.
    QCOMPARE(documentAreaOf(m_program->windows.MDIhow_to_get()).subWindowList().size(), 1);
    const QPointer<ContactFrame> closedFrame(&m_program->windows.MDIhow_to_get());
    const QPointer<QWidget> closedChild(&m_program->windows.frmHow_to_get());
    m_program->windows.MDIhow_to_get().close();
    // The child window is checked only after the frame has gone, because it is deleted along with
    // the frame.
    QTRY_VERIFY(!closedFrame);
    QVERIFY(!closedChild);

    menuItem("how_to_get")->trigger();
    ContactFrame &again = m_program->windows.MDIhow_to_get();
    QVERIFY(again.isVisible());
    QVERIFY(documentAreaOf(again).subWindowList().isEmpty());
}

void TestInfoWindows::tallerFrameRevealsDocumentArea()
{
    menuItem("how_to_get")->trigger();
    ContactFrame &frame = m_program->windows.MDIhow_to_get();
    // Adding 100 pixels of height gives the document area room; the check waits because layout
    // happens later.
    frame.resize(frame.width(), frame.height() + 100);
    QTRY_VERIFY(documentAreaOf(frame).height() > 0);
    QCOMPARE(documentAreaOf(frame).background().color(), QColor(192, 192, 192));
    // The child document window stays hidden: nothing shows it.
    QVERIFY(!m_program->windows.frmHow_to_get().isVisible());
}

void TestInfoWindows::closingFromTitleBarHandsFocusBack()
{
    // A close from the title bar arrives as a close event, as Alt+F4 does.
    const auto closeFromTitleBar = [](QWidget *window) {
        // The close event is sent first and the window then hidden, so the handler runs before the
        // hide.
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
        window->hide();
    };
    menuItem("version")->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), &m_program->windows.frmVersion());
    closeFromTitleBar(&m_program->windows.frmVersion());
    QTRY_COMPARE(QApplication::activeWindow(), &main());
    QCOMPARE(QApplication::focusWidget(), testsupport::controlOf<QWidget>(main(), "cmdStart"));

    menuItem("how_to_get")->trigger();
    // Activated explicitly, as in showSecondary, so that the close afterwards starts from an
    // active frame.
    m_program->windows.MDIhow_to_get().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &m_program->windows.MDIhow_to_get());
    closeFromTitleBar(&m_program->windows.MDIhow_to_get());
    QTRY_COMPARE(QApplication::activeWindow(), &main());
}

void TestInfoWindows::menuRestoresMinimisedWindows()
{
    menuItem("version")->trigger();
    menuItem("how_to_get")->trigger();
    // Both windows are minimised after being shown, so the second pair of menu triggers must
    // restore them and not merely show them.
    QWidget *windows[] = {&m_program->windows.frmVersion(), &m_program->windows.MDIhow_to_get()};
    for (QWidget *window : windows)
        window->showMinimized();
    menuItem("version")->trigger();
    menuItem("how_to_get")->trigger();
    for (QWidget *window : windows) {
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
    }
    // The frame's item is triggered last, yet the Version window is expected to end up active.
    QTRY_COMPARE(QApplication::activeWindow(), windows[0]);
}

void TestInfoWindows::handingBackRestoresMinimisedMain_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Version window") << QStringLiteral("frmVersion");
    QTest::newRow("frame") << QStringLiteral("MDIhow_to_get");
}

// The window manager may minimise the main window although it asked for no
// minimise button; without a taskbar entry it must come back by itself.
void TestInfoWindows::handingBackRestoresMinimisedMain()
{
    QFETCH(QString, window);
    const Secondary secondary = showSecondary(window);
    QTRY_COMPARE(QApplication::activeWindow(), secondary.window);
    // The wait confirms the minimise has taken effect before the button is pressed.
    main().showMinimized();
    QTRY_VERIFY(main().isMinimized());

    QTest::mouseClick(secondary.button, Qt::LeftButton);
    QVERIFY(!secondary.window->isVisible());
    QVERIFY(!main().isMinimized());
    // The main window is expected back maximised, not just un-minimised.
    QVERIFY(main().isMaximized());
    QTRY_COMPARE(QApplication::activeWindow(), &main());
    QCOMPARE(QApplication::focusWidget(), testsupport::controlOf<QWidget>(main(), "cmdStart"));
}

void TestInfoWindows::minimisingActiveWindowHandsFocusBack_data()
{
    handingBackRestoresMinimisedMain_data();
}

void TestInfoWindows::minimisingActiveWindowHandsFocusBack()
{
    QFETCH(QString, window);
    const Secondary secondary = showSecondary(window);
    QTRY_COMPARE(QApplication::activeWindow(), secondary.window);
    secondary.window->showMinimized();
    QTRY_COMPARE(QApplication::activeWindow(), &main());
    QCOMPARE(QApplication::focusWidget(), testsupport::controlOf<QWidget>(main(), "cmdStart"));
    // Still there for the menu to bring back.
    QVERIFY(secondary.window->isVisible());
}

// A window minimised behind the user's back, such as from a taskbar, leaves
// the keyboard where the user has it.
void TestInfoWindows::minimisingInactiveWindowLeavesFocus()
{
    // The frame is shown first and the Version window second, so the Version window is the active
    // one when the frame is minimised.
    const Secondary frame = showSecondary(QStringLiteral("MDIhow_to_get"));
    const Secondary version = showSecondary(QStringLiteral("frmVersion"));
    QTRY_COMPARE(QApplication::activeWindow(), version.window);
    frame.window->showMinimized();
    // A fixed wait, since there is no change to wait for: it gives any hand-back of focus time to
    // happen before the checks show that none did.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), version.window);
    QCOMPARE(QApplication::focusWidget(), version.button);
}

void TestInfoWindows::windowShownAgainIsOnScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("movedTo");
    // Rows place each window wholly off the screen in both directions, half past the right edge,
    // or partly above the top.
    QTest::newRow("Version window beyond the bottom right")
        << QStringLiteral("frmVersion") << QPoint(5000, 4000);
    QTest::newRow("Version window beyond the top left")
        << QStringLiteral("frmVersion") << QPoint(-3000, -2000);
    QTest::newRow("frame half over the right edge")
        << QStringLiteral("MDIhow_to_get") << QPoint(600, 100);
    QTest::newRow("frame above the top") << QStringLiteral("MDIhow_to_get") << QPoint(100, -150);
}

// Moved off the screen and hidden by its button, a window comes back inside
// the screen's available area, not where nobody can reach it.
void TestInfoWindows::windowShownAgainIsOnScreen()
{
    QFETCH(QString, window);
    QFETCH(QPoint, movedTo);
    const Secondary secondary = showSecondary(window);
    secondary.window->move(movedTo);
    // The move is awaited because the window system may apply it asynchronously.
    QTRY_COMPARE(secondary.window->pos(), movedTo);
    QTest::mouseClick(secondary.button, Qt::LeftButton);
    QVERIFY(!secondary.window->isVisible());

    showSecondary(window);
    QVERIFY(secondary.window->isVisible());
    const QRect available = secondary.window->screen()->availableGeometry();
    const QRect frame = secondary.window->frameGeometry();
    // The frame geometry, title bar included, must lie wholly inside the available area.
    QCOMPARE(available.intersected(frame), frame);
}

// A frame made larger than the screen comes back with its top left corner,
// and so its title bar, at the screen's.
void TestInfoWindows::largerWindowShownAgainKeepsTitleBarOnScreen()
{
    const Secondary frame = showSecondary(QStringLiteral("MDIhow_to_get"));
    const QRect available = frame.window->screen()->availableGeometry();
    // The frame is made 200 by 100 pixels larger than the available area, so it cannot fit
    // whatever its position.
    frame.window->setGeometry(QRect(QPoint(300, 200), available.size() + QSize(200, 100)));
    QTest::mouseClick(frame.button, Qt::LeftButton);
    QVERIFY(!frame.window->isVisible());

    showSecondary(QStringLiteral("MDIhow_to_get"));
    QCOMPARE(frame.window->frameGeometry().topLeft(), available.topLeft());
}

void TestInfoWindows::escapeHidesAndHandsFocusBack_data()
{
    handingBackRestoresMinimisedMain_data();
}

// Escape does what the window's button does: it hides the window, which is
// kept for the next time, and the main window takes the keyboard back.
void TestInfoWindows::escapeHidesAndHandsFocusBack()
{
    QFETCH(QString, window);
    const Secondary secondary = showSecondary(window);
    // Escape is sent only once the button holds the focus, so the key goes to the window under
    // test.
    QTRY_COMPARE(QApplication::focusWidget(), secondary.button);
    const QPointer<QWidget> kept(secondary.window);
    QTest::keyClick(secondary.button, Qt::Key_Escape);
    QVERIFY(!secondary.window->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &main());
    QCOMPARE(QApplication::focusWidget(), testsupport::controlOf<QWidget>(main(), "cmdStart"));
    QVERIFY(kept);
}

void TestInfoWindows::focusedButtonShowsFocus_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("Start at start-up") << QStringLiteral("start-up");
    QTest::newRow("Start after the Version window") << QStringLiteral("handed back");
    QTest::newRow("Version window's button") << QStringLiteral("frmVersion");
    QTest::newRow("frame's button") << QStringLiteral("MDIhow_to_get");
}

// The focused button is drawn unlike the same button without the focus, from
// the first moment and not only once the user has pressed Tab.
void TestInfoWindows::focusedButtonShowsFocus()
{
    QFETCH(QString, moment);
    QPushButton *button = testsupport::controlOf<QPushButton>(main(), "cmdStart");
    // At "start-up" nothing happens first; "handed back" opens the Version window and presses its
    // button so that Start gets the focus back; any other moment is a window name, and that
    // window's button is checked instead.
    if (moment == u"handed back") {
        QTest::mouseClick(showSecondary(QStringLiteral("frmVersion")).button, Qt::LeftButton);
    } else if (moment != u"start-up") {
        button = showSecondary(moment).button;
    }
    QTRY_COMPARE(QApplication::focusWidget(), button);
    // The focused look is captured before the focus is cleared, and the two images of the same
    // button must differ.
    const QImage focused = button->grab().toImage();
    button->clearFocus();
    QVERIFY(!button->hasFocus());
    QVERIFY(button->grab().toImage() != focused);
}

// Unlike the font configuration test, this one needs a full application with widgets and windows.
QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
