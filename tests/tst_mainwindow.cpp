/*
 * Drives the main window through its real controls and checks what a user sees: the maximized
 * start with hidden secondary windows, the restored design geometry, when the client area scrolls,
 * the typing box, the speed box's rules for typed and pasted text, and the Launch and Start
 * buttons during a flight. init builds a fresh program for every test and cleanup drops it, so no
 * test sees another's state. Flights run through the program's pump: a test sets how many passes
 * it makes and may hook each pass to act mid-flight.
 */
#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace orvana;

// The main window as the user meets it: its start-up state, the typing box,
// and the launch demo driven through the real controls.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets its own program in the Devanagari edition; a failed wait for an active main
    // window fails the test before its body runs.
    void init();
    void cleanup();

    void startsAsDesigned();
    void restoresToDesignGeometry();
    void clientAreaScrollsOnlyWhenTooSmall_data();
    void clientAreaScrollsOnlyWhenTooSmall();
    void typingBoxKeepsTypedBytes();
    void speedBoxFollowsTheRules_data();
    void speedBoxFollowsTheRules();
    void pastedSpeedFollowsTheRules();
    void launchMovesTheRocket();
    void startDuringFlightHovers();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void launchHandsTheFocusToTheSpeedBox();

private:
    // Finds a main-window control by its object name through the test support's lookup, typed as
    // T.
    template <typename T> T *control(const char *name)
    {
        return testsupport::controlOf<T>(m_program->windows.mainWindow(), name);
    }

    // Owned here and remade in init, so every test starts from the program's start-up state.
    std::unique_ptr<testsupport::Program> m_program;
};

void TestMainWindow::init()
{
    m_program = std::make_unique<testsupport::Program>(devanagariEdition());
    QVERIFY(QTest::qWaitForWindowActive(&m_program->windows.mainWindow()));
}

void TestMainWindow::cleanup()
{
    m_program.reset();
}

void TestMainWindow::startsAsDesigned()
{
    MainWindow &main = m_program->windows.mainWindow();
    QVERIFY(main.isMaximized());
    // The secondary windows exist, hidden, from the start.
    QCOMPARE(testsupport::topLevelNamed("frmVersion"), &m_program->windows.frmVersion());
    QCOMPARE(testsupport::topLevelNamed("MDIhow_to_get"), &m_program->windows.MDIhow_to_get());
    // The how-to-get frame lives as a child of its MDI window, not as a top level of its own.
    QVERIFY(
        m_program->windows.MDIhow_to_get().findChild<QWidget *>(QStringLiteral("frmHow_to_get")));
    QVERIFY(!m_program->windows.frmVersion().isVisible());
    QVERIFY(!m_program->windows.MDIhow_to_get().isVisible());

    // Start-up state of the flight controls: speed 0, Launch disabled, prompt hidden, rocket at
    // its design top of 5760 twips, and the focus on Start.
    QCOMPARE(control<QLineEdit>("txtSpeed")->text(), QStringLiteral("0"));
    QVERIFY(!control<QPushButton>("cmdLaunch")->isEnabled());
    QVERIFY(!control<Label>("lblPrompt")->isVisible());
    QCOMPARE(control<PictureBox>("imgRocket")->topTwips(), 5760.0f);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("cmdStart"));
}

void TestMainWindow::restoresToDesignGeometry()
{
    MainWindow &main = m_program->windows.mainWindow();
    // Taken while maximized; after restoring, Start must have the same geometry, so the controls
    // keep their design places in both states.
    const QRect startButton = control<QPushButton>("cmdStart")->geometry();
    main.showNormal();
    QTRY_VERIFY(!main.isMaximized());
    // 528 by 282 is the design client size; QTRY waits for the restore to take effect.
    QTRY_COMPARE(main.centralWidget()->size(), QSize(528, 282));
    QCOMPARE(main.geometry().bottomLeft(), QPoint(75, 408));
    QCOMPARE(control<QPushButton>("cmdStart")->geometry(), startButton);
}

void TestMainWindow::clientAreaScrollsOnlyWhenTooSmall_data()
{
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<bool>("scrolls");
    // The controls need 633 by 428: the first two rows give at least that and show no bars, the
    // last two fall short in at least one direction, as 600 is narrower than 633 though 520 is
    // tall enough.
    QTest::newRow("room to spare") << QSize(760, 520) << false;
    QTest::newRow("exactly the controls") << QSize(633, 428) << false;
    QTest::newRow("half a small screen") << QSize(512, 330) << true;
    QTest::newRow("too narrow only") << QSize(600, 520) << true;
}

// Where the controls fit, the client area is exactly what it was without
// scrolling: the whole central area, the controls at their design places.
// Where they do not, the bars scroll every control's far edges into view:
// its right and bottom at the bars' ends, its left and top at their starts.
void TestMainWindow::clientAreaScrollsOnlyWhenTooSmall()
{
    QFETCH(QSize, clientSize);
    QFETCH(bool, scrolls);

    MainWindow &main = m_program->windows.mainWindow();
    main.showNormal();
    QTRY_VERIFY(!main.isMaximized());
    // The menu bar's height is added so that the central widget below it gets exactly clientSize.
    main.resize(clientSize.width(), clientSize.height() + main.menuWidget()->height());
    QTRY_COMPARE(main.centralWidget()->size(), clientSize);

    auto *start = control<QPushButton>("cmdStart");
    QWidget *clientArea = start->parentWidget();
    auto *scroller = main.findChild<QScrollArea *>();
    QVERIFY(scroller);
    QScrollBar *across = scroller->horizontalScrollBar();
    QScrollBar *down = scroller->verticalScrollBar();
    // The bars come and go once the event loop has run.
    QTRY_COMPARE(across->isVisible() || down->isVisible(), scrolls);
    if (!scrolls) {
        // Unscrolled, Start sits at its design place of (16, 288) and the client widget fills the
        // central area exactly.
        QCOMPARE(start->mapTo(main.centralWidget(), QPoint(0, 0)), QPoint(16, 288));
        QCOMPARE(clientArea->size(), clientSize);
        return;
    }

    const QRect visible = scroller->viewport()->rect();
    const auto shown = [&](const QWidget *control) {
        return QRect(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
    };
    const QList<QWidget *> controls =
        clientArea->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // At the bars' far ends every control's right and bottom edges must lie inside the viewport;
    // at their starts no left or top edge may fall before it.
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    for (const QWidget *control : controls) {
        QVERIFY2(shown(control).right() <= visible.right(), qPrintable(control->objectName()));
        QVERIFY2(shown(control).bottom() <= visible.bottom(), qPrintable(control->objectName()));
    }
    across->setValue(across->minimum());
    down->setValue(down->minimum());
    for (const QWidget *control : controls) {
        QVERIFY2(shown(control).left() >= 0, qPrintable(control->objectName()));
        QVERIFY2(shown(control).top() >= 0, qPrintable(control->objectName()));
    }
}

void TestMainWindow::typingBoxKeepsTypedBytes()
{
    auto *typingBox = control<QPlainTextEdit>("txtHindi");
    typingBox->setFocus();
    // The box keeps the typed Latin-1 bytes as they are, punctuation included, and Return adds a
    // line feed; toLatin1 compares them byte for byte.
    QTest::keyClicks(typingBox, QStringLiteral("Baart-/?}"));
    QTest::keyClick(typingBox, Qt::Key_Return);
    QTest::keyClicks(typingBox, QStringLiteral("ihmaalaya"));
    QCOMPARE(typingBox->toPlainText().toLatin1(), QByteArray("Baart-/?}\nihmaalaya"));
    QCOMPARE(typingBox->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void TestMainWindow::speedBoxFollowsTheRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    const auto row = [](const char *name, const char *typed, const char *shown) {
        QTest::newRow(name) << QString::fromLatin1(typed) << QString::fromLatin1(shown);
    };
    // Traced per row: a lone minus or point stays, so "-5" turns to "0" only once the 5 makes it
    // negative; 1000 is the bound and stays, while 1001 or 1000.5 above it shows "10"; letters,
    // even after digits, are kept.
    row("minus five", "-5", "0");
    row("upper bound stays", "1000", "1000");
    row("above the bound", "1001", "10");
    row("fraction above the bound", "1000.5", "10");
    row("letters stay", "abc", "abc");
    row("lone minus stays", "-", "-");
    row("lone point stays", ".", ".");
    row("digits then letters stay", "12abc", "12abc");
}

void TestMainWindow::speedBoxFollowsTheRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    auto *speed = control<QLineEdit>("txtSpeed");
    speed->setFocus();
    speed->selectAll();
    QTest::keyClicks(speed, typed);
    QCOMPARE(speed->text(), shown);
    QVERIFY(control<QPushButton>("cmdLaunch")->isEnabled());

    // Deleting the last character turns the box into "0" at once.
    speed->selectAll();
    // With all selected, Backspace empties the box, and it shows "0" instead of staying empty.
    QTest::keyClick(speed, Qt::Key_Backspace);
    QCOMPARE(speed->text(), QStringLiteral("0"));
}

void TestMainWindow::pastedSpeedFollowsTheRules()
{
    auto *speed = control<QLineEdit>("txtSpeed");
    // A paste is held to the same bound as typing: 1001 shows as 10.
    QGuiApplication::clipboard()->setText(QStringLiteral("1001"));
    speed->setFocus();
    speed->selectAll();
    speed->paste();
    QCOMPARE(speed->text(), QStringLiteral("10"));
}

void TestMainWindow::launchMovesTheRocket()
{
    auto *speed = control<QLineEdit>("txtSpeed");
    auto *rocket = control<PictureBox>("imgRocket");
    speed->selectAll();
    QTest::keyClicks(speed, QStringLiteral("100"));

    // Without Start the rocket flies from where it was designed to stand.
    m_program->pump.setPasses(3);
    QTest::mouseClick(control<QPushButton>("cmdLaunch"), Qt::LeftButton);
    QCOMPARE(m_program->pump.count(), 3);
    QCOMPARE(rocket->topTwips(), 5460.0f);
    QCOMPARE(rocket->y(), 364);
    QVERIFY(!control<QPushButton>("cmdLaunch")->isEnabled());
}

void TestMainWindow::startDuringFlightHovers()
{
    auto *speed = control<QLineEdit>("txtSpeed");
    auto *rocket = control<PictureBox>("imgRocket");
    QTest::mouseClick(control<QPushButton>("cmdStart"), Qt::LeftButton);
    QVERIFY(control<Label>("lblPrompt")->isVisible());
    QCOMPARE(QApplication::focusWidget(), speed);
    QTest::keyClick(speed, Qt::Key_Backspace);
    QTest::keyClicks(speed, QStringLiteral("50"));

    float topWhenStarted = 0;
    m_program->pump.setPasses(8);
    // At pass 2 Start is pressed mid-flight and the top recorded; at pass 4 the rocket must be
    // hovering, and a speed of 20 is given.
    m_program->pump.onPass([&](int pass) {
        if (pass == 2) {
            QTest::mouseClick(control<QPushButton>("cmdStart"), Qt::LeftButton);
            topWhenStarted = rocket->topTwips();
        }
        if (pass == 4) {
            // The loop is still running: a new speed makes it climb again.
            QCOMPARE(rocket->topTwips(), 5500.0f);
            QCOMPARE(speed->text(), QStringLiteral("0"));
            QVERIFY(!control<QPushButton>("cmdLaunch")->isEnabled());
            QTest::keyClick(speed, Qt::Key_Backspace);
            QTest::keyClicks(speed, QStringLiteral("20"));
        }
    });
    QTest::mouseClick(control<QPushButton>("cmdLaunch"), Qt::LeftButton);
    // Start stopped the climb at 5500; the final 5500 − 4 × 20 = 5420 is four passes at speed 20,
    // those after the fourth of eight.
    QCOMPARE(topWhenStarted, 5500.0f);
    QCOMPARE(rocket->topTwips(), 5500.0f - 4 * 20.0f);
}

void TestMainWindow::keysPressTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("presses");

    // Space, Return and keypad Enter press the focused button; Ctrl+Return and a letter do not.
    // The prompt showing is the sign that Start was pressed.
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
}

void TestMainWindow::keysPressTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, presses);

    auto *start = control<QPushButton>("cmdStart");
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(control<Label>("lblPrompt")->isVisible(), presses);
}

void TestMainWindow::launchHandsTheFocusToTheSpeedBox()
{
    // Launch pressed from the keyboard disables itself at the first pass; the
    // focus must go to the speed box, not on to Quit, where a second Space
    // would end the program.
    auto *speed = control<QLineEdit>("txtSpeed");
    auto *launch = control<QPushButton>("cmdLaunch");
    QTest::mouseClick(control<QPushButton>("cmdStart"), Qt::LeftButton);
    QTest::keyClicks(speed, QStringLiteral("7"));
    launch->setFocus();
    QWidget *focusInFlight = nullptr;
    m_program->pump.setPasses(3);
    // Overwritten at every pass, so after the three passes it holds the focus at the last one,
    // which must already be the speed box.
    m_program->pump.onPass([&](int) { focusInFlight = QApplication::focusWidget(); });
    QTest::keyClick(launch, Qt::Key_Space);
    QCOMPARE(m_program->pump.count(), 3);
    QCOMPARE(focusInFlight, speed);
    QCOMPARE(QApplication::focusWidget(), speed);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
