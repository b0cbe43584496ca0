/*
 * Checks the style set up by deferStyleIcons, a proxy over the platform style: building a main
 * window with a menu bar and a hidden MDI document loads no image-format plugin, each listed
 * standard icon draws the same pixels as the base style's at every mode, size and scale, and a
 * deferred icon asks the base style, with the option and widget it was given, only once a pixmap
 * is drawn. Plugin loading is seen in the process's memory map, so the first check needs Linux's
 * /proc. Tests run in declaration order; the last one swaps in a recording base style and puts a
 * fresh one back at its end.
 */
#include "platform/styleicons.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <optional>

// The style icons a start asks for are drawn as the style draws them, but
// made without loading any image-format plugin.
class TestStyleIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsLoadNoImagePlugin();
    void iconsAreTheStyles_data();
    void iconsAreTheStyles();
    void iconsAreAskedForAsGiven();
};

namespace {

// A loaded image-format plugin shows as a mapped file under an imageformats directory; an
// unreadable map stops the whole run instead of passing.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/imageformats/");
}

// A style that records what it is asked for, and has no help button.
class RecordingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // State and direction are optional because a request may come with no style option.
    struct Request
    {
        StandardPixmap which;
        std::optional<QStyle::State> state;
        std::optional<Qt::LayoutDirection> direction;
        const QWidget *widget;
    };
    // Mutable so the const style calls can append to it.
    mutable QList<Request> requests;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        record(which, option, widget);
        // An empty icon here stands for a style without a help button.
        if (which == SP_TitleBarContextHelpButton)
            return {};
        return QProxyStyle::standardIcon(which, option, widget);
    }
    QPixmap standardPixmap(StandardPixmap which, const QStyleOption *option,
                           const QWidget *widget) const override
    {
        record(which, option, widget);
        return QProxyStyle::standardPixmap(which, option, widget);
    }

private:
    void record(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
    {
        requests.append({which, option ? std::optional(option->state) : std::nullopt,
                         option ? std::optional(option->direction) : std::nullopt, widget});
    }
};

} // namespace

void TestStyleIcons::initTestCase()
{
    orvana::deferStyleIcons();
    QVERIFY(qobject_cast<QProxyStyle *>(QApplication::style()));
}

void TestStyleIcons::windowsLoadNoImagePlugin()
{
    // With a plugin already mapped, the check after building the window could not fail, so the
    // test refuses to go on.
    QVERIFY2(!imagePluginLoaded(), "a plugin was loaded before the test: it shows nothing");

    // What the main window and the contact frame make at start: a menu bar
    // and a hidden document window with its icon cleared.
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Info"))->addAction(QStringLiteral("Version"));
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    QMdiSubWindow *document = area->addSubWindow(new QWidget);
    document->setWindowIcon(QIcon());
    document->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(!imagePluginLoaded());
}

void TestStyleIcons::iconsAreTheStyles_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::newRow("menu bar overflow") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("tool bar overflow") << QStyle::SP_ToolBarVerticalExtensionButton;
    QTest::newRow("title bar logo") << QStyle::SP_TitleBarMenuButton;
    QTest::newRow("minimise") << QStyle::SP_TitleBarMinButton;
    QTest::newRow("maximise") << QStyle::SP_TitleBarMaxButton;
    QTest::newRow("close") << QStyle::SP_TitleBarCloseButton;
    QTest::newRow("restore") << QStyle::SP_TitleBarNormalButton;
    QTest::newRow("shade") << QStyle::SP_TitleBarShadeButton;
    QTest::newRow("unshade") << QStyle::SP_TitleBarUnshadeButton;
    QTest::newRow("help") << QStyle::SP_TitleBarContextHelpButton;
    QTest::newRow("dock close") << QStyle::SP_DockWidgetCloseButton;
    // A pixmap the deferring style is not expected to defer, checked the same way.
    QTest::newRow("not deferred") << QStyle::SP_MessageBoxWarning;
}

void TestStyleIcons::iconsAreTheStyles()
{
    QFETCH(QStyle::StandardPixmap, which);

    const QStyle *base = qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle();
    const QIcon deferred = QApplication::style()->standardIcon(which);
    const QIcon own = base->standardIcon(which);
    QVERIFY(!own.isNull());
    QVERIFY(!deferred.isNull());
    for (const QIcon::Mode mode :
         {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        // 23 sizes from 6 to 72 in steps of 3, each compared in four modes, at its own size and at
        // scales 1.5 and 2.
        for (int size = 6; size <= 72; size += 3) {
            const QSize box(size, size);
            QCOMPARE(deferred.actualSize(box, mode), own.actualSize(box, mode));
            QCOMPARE(deferred.pixmap(box, mode).toImage(), own.pixmap(box, mode).toImage());
            // Scaled screens ask for more pixels than the size.
            for (const qreal scale : {1.5, 2.0}) {
                QCOMPARE(deferred.pixmap(box, scale, mode).toImage(),
                         own.pixmap(box, scale, mode).toImage());
            }
        }
    }
}

void TestStyleIcons::iconsAreAskedForAsGiven()
{
    auto *deferring = qobject_cast<QProxyStyle *>(QApplication::style());
    const QString baseName = deferring->baseStyle()->name();
    // A recording style of the same kind goes under the proxy, which takes ownership of it, so
    // every request the proxy passes on is seen.
    auto *recording = new RecordingStyle(QStyleFactory::create(baseName));
    deferring->setBaseStyle(recording);

    QWidget widget;
    QStyleOption option;
    option.initFrom(&widget);
    option.direction = Qt::RightToLeft;
    option.state |= QStyle::State_On;
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarMenuButton}) {
        recording->requests.clear();
        const QIcon icon = QApplication::style()->standardIcon(which, &option, &widget);
        // Making the icon must ask nothing; only drawing its 16-pixel pixmap below reaches the
        // base style, carrying the same widget, the right-to-left direction and State_On.
        QVERIFY2(recording->requests.isEmpty(), "read before it was drawn");
        QVERIFY(!icon.pixmap(16).isNull());
        QVERIFY(!recording->requests.isEmpty());
        const RecordingStyle::Request &asked = recording->requests.first();
        QCOMPARE(asked.which, which);
        QCOMPARE(asked.widget, &widget);
        QCOMPARE(asked.direction, std::optional(Qt::RightToLeft));
        QVERIFY(asked.state && asked.state->testFlag(QStyle::State_On));
    }

    recording->requests.clear();
    // The help button is asked for once, straight away, with no option and no widget, and the
    // empty answer comes through as a null icon.
    const QIcon none = QApplication::style()->standardIcon(QStyle::SP_TitleBarContextHelpButton);
    QVERIFY(none.isNull());
    QCOMPARE(recording->requests.size(), 1);
    QCOMPARE(recording->requests.first().direction, std::nullopt);
    QCOMPARE(recording->requests.first().widget, nullptr);

    // Puts back a plain style of the same name so the proxy stops recording.
    deferring->setBaseStyle(QStyleFactory::create(baseName));
}

QTEST_MAIN(TestStyleIcons)
#include "tst_styleicons.moc"
