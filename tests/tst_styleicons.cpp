#include "platform/styleicons.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>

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
};

namespace {

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/imageformats/");
}

} // namespace

void TestStyleIcons::initTestCase()
{
    orvana::deferStyleIcons();
    QVERIFY(qobject_cast<QProxyStyle *>(QApplication::style()));
}

void TestStyleIcons::windowsLoadNoImagePlugin()
{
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

QTEST_MAIN(TestStyleIcons)
#include "tst_styleicons.moc"
