#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "controls/picturebox.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace orvana;

// The controls a user looks at or works with (pictures, text boxes and
// buttons) are drawn whole, in front of any label they overlap; the labels'
// order among themselves is the design's. A control is whole when the window
// shows exactly what the control draws by itself.
class TestStacking : public QObject
{
    Q_OBJECT

private slots:
    void controlsInFront_data();
    void controlsInFront();
    void rocketWholeWhereverItFlies_data();
    void rocketWholeWhereverItFlies();
};

namespace {

bool inFrontOfLabels(const QWidget *control)
{
    return qobject_cast<const QPushButton *>(control) || qobject_cast<const QLineEdit *>(control) ||
           qobject_cast<const QPlainTextEdit *>(control) ||
           qobject_cast<const PictureBox *>(control);
}

// Whether the control's whole box, as the window that holds it draws it,
// matches the control drawn by itself.
bool drawnWhole(QWidget &control)
{
    QWidget &holder = *control.parentWidget();
    const QRect box = control.geometry() & holder.rect();
    const QImage inWindow = holder.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage alone = control.grab(box.translated(-control.pos()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return !box.isEmpty() && inWindow == alone;
}

} // namespace

void TestStacking::controlsInFront_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("window");
    for (const EditionEntry &entry : allEditions) {
        const QString edition = QString::fromLatin1(entry.name.data(), entry.name.size());
        for (const char *window : {"orvana", "frmVersion", "MDIhow_to_get"})
            QTest::addRow("%s %s", qPrintable(edition), window) << edition << window;
    }
}

void TestStacking::controlsInFront()
{
    QFETCH(QString, edition);
    QFETCH(QString, window);
    testsupport::Program program(testsupport::editionNamed(edition));
    QWidget *holder = testsupport::windowControl(program.windows, window, QStringLiteral("Label1"))
                          ->parentWidget();
    holder->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(holder->window()));

    QStringList checked, hidden;
    for (QWidget *control : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible() || !inFrontOfLabels(control))
            continue;
        checked << control->objectName();
        if (!drawnWhole(*control))
            hidden << control->objectName();
    }
    QVERIFY2(!checked.isEmpty(), "no control to check");
    QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("partly hidden: ") + hidden.join(u", ")));
}

void TestStacking::rocketWholeWhereverItFlies_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<float>("top");
    for (const EditionEntry &entry : allEditions) {
        const QString edition = QString::fromLatin1(entry.name.data(), entry.name.size());
        // From the pad up to the top, through every label the climb crosses.
        for (float top :
             {5500.0f, 5000.0f, 4000.0f, 3300.0f, 2800.0f, 2000.0f, 1400.0f, 700.0f, 300.0f, 0.0f})
            QTest::addRow("%s %g", qPrintable(edition), top) << edition << top;
    }
}

void TestStacking::rocketWholeWhereverItFlies()
{
    QFETCH(QString, edition);
    QFETCH(float, top);
    testsupport::Program program(testsupport::editionNamed(edition));
    QVERIFY(QTest::qWaitForWindowExposed(&program.windows.mainWindow()));
    auto *rocket = testsupport::controlOf<PictureBox>(program.windows.mainWindow(), "imgRocket");
    rocket->setTopTwips(top);
    QVERIFY(drawnWhole(*rocket));
}

QTEST_MAIN(TestStacking)
#include "tst_stacking.moc"
