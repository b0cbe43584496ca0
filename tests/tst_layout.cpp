/*
 * Builds each edition's program windows and compares them with the design. Rows of layout.tsv give
 * each control's geometry in twips, the font it asks for and its caption, and a fixed table gives
 * each edition's main client area, version window and Info menu. Twips become pixels at 96 DPI,
 * and captions naming a maker key are expanded to the maker's strings before their Latin-1 bytes
 * are compared. Both tests build ProgramWindows with a callback that returns false, and the
 * control test loads the main window before it looks the control up.
 */
#include "controls/label.h"
#include "controls/picturebox.h"
#include "editions/maker.h"
#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "testdata.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace orvana;
using testdata::bytesOf;

// Every control of every window in every edition against its design: the
// geometry in pixels, the font asked for, and the caption byte for byte.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void controlMatchesDesign_data();
    void controlMatchesDesign();
    void windowsMatchDesign_data();
    void windowsMatchDesign();
};

namespace {

// Maps the five placeholder keys to the maker's strings, read as Latin-1 so each byte becomes one
// character; any other caption text passes through unchanged.
QString makerText(const QString &key)
{
    const auto text = [](std::string_view s) { return QString::fromLatin1(s.data(), s.size()); };
    if (key == u"@notice")
        return text(maker::notice);
    if (key == u"@postal")
        return text(maker::postalLine);
    if (key == u"@email")
        return text(maker::emailLine);
    if (key == u"@telephone")
        return text(maker::telephone);
    if (key == u"@fax")
        return text(maker::fax);
    return key;
}

// Expects at least four comma-separated fields, "left,top,width,height", in twips at 15 to a
// pixel. The edges are rounded on their own and the size is taken between the rounded edges, so
// neighbouring controls share an edge: left 100 and width 100 give px(100) = 7 and px(200) = 13, a
// width of 6 rather than qRound(100 / 15.0) = 7.
QRect pixelsAt96Dpi(const QString &geometry)
{
    const QStringList parts = geometry.split(u',');
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    const int left = parts[0].toInt(), top = parts[1].toInt();
    const int right = left + parts[2].toInt(), bottom = top + parts[3].toInt();
    return QRect(px(left), px(top), px(right) - px(left), px(bottom) - px(top));
}

QString captionOf(QWidget *control)
{
    // A button shows an ampersand meant literally as "&&", so the doubled form is collapsed to the
    // single ampersand the design holds.
    if (auto *button = qobject_cast<QPushButton *>(control))
        return button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (auto *label = qobject_cast<Label *>(control))
        return label->text();
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box->text();
    if (auto *area = qobject_cast<QPlainTextEdit *>(control))
        return area->toPlainText();
    // Any other control type, such as a picture box, yields an empty caption, so its design
    // caption must be empty too.
    return {};
}

} // namespace

void TestLayout::controlMatchesDesign_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("geometry");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("caption");

    for (const QStringList &f : testdata::rowsOf(QStringLiteral(ORVANA_TEST_DATA "/layout.tsv"))) {
        // Each row must have exactly six fields; the row name joins edition, window and control so
        // that a failure points at one control.
        QCOMPARE(f.size(), 6);
        QTest::addRow("%s %s %s", qPrintable(f[0]), qPrintable(f[1]), qPrintable(f[2]))
            << f[0] << f[1] << f[2] << f[3] << f[4] << f[5];
    }
}

void TestLayout::controlMatchesDesign()
{
    QFETCH(QString, edition);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, geometry);
    QFETCH(QString, font);
    QFETCH(QString, caption);

    const Edition &ed = testsupport::editionNamed(edition);
    ProgramWindows windows(ed, [] { return false; });
    windows.mainWindow().load();
    QWidget *widget = testsupport::windowControl(windows, window, control);

    // The twip conversion assumes 96 DPI, so another logical DPI fails here rather than as a
    // puzzling geometry mismatch.
    QCOMPARE(widget->logicalDpiY(), 96);
    QCOMPARE(widget->geometry(), pixelsAt96Dpi(geometry));

    // The font column is "default", or a family selector, a point size and an optional "bold", as
    // in "display 12 bold". "display" picks the edition's display family and any other selector
    // picks Microsoft Sans Serif.
    const QStringList fontParts = font.split(u' ');
    if (fontParts[0] == u"default") {
        QCOMPARE(widget->font(), QApplication::font(widget));
    } else {
        const QString family = fontParts[0] == u"display" ? QString::fromLatin1(ed.displayFamily)
                                                          : QStringLiteral("Microsoft Sans Serif");
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSizeF(), fontParts[1].toDouble());
        const bool bold = fontParts.size() > 2 && fontParts[2] == u"bold";
        QCOMPARE(widget->font().weight(), bold ? QFont::Bold : QFont::Normal);
        QVERIFY(!widget->font().italic() && !widget->font().underline() &&
                !widget->font().strikeOut());
    }

    QCOMPARE(captionOf(widget).toLatin1(), bytesOf(makerText(caption)));
}

void TestLayout::windowsMatchDesign_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QRect>("mainRestored");
    QTest::addColumn<QRect>("version");
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("devanagari") << "devanagari" << QRect(75, 127, 528, 282)
                                << QRect(124, 186, 454, 169)
                                << QStringList{"saUcanaa", "saMsakrNa", "", "kovaI rIto"};
    QTest::newRow("gurmukhi") << "gurmukhi" << QRect(45, 127, 528, 424) << QRect(122, 122, 454, 189)
                              << QStringList{"sUcna", "sMskrN", "", "iks trM l[yo"};
    QTest::newRow("gujarati") << "gujarati" << QRect(59, 150, 528, 282) << QRect(110, 130, 454, 169)
                              << QStringList{"saUcanaa", "saMsakrNa", "", "kovaI rIto"};
}

void TestLayout::windowsMatchDesign()
{
    QFETCH(QString, edition);
    QFETCH(QRect, mainRestored);
    QFETCH(QRect, version);
    QFETCH(QStringList, menu);

    ProgramWindows windows(testsupport::editionNamed(edition), [] { return false; });
    MainWindow &main = windows.mainWindow();
    QCOMPARE(main.windowTitle(), QStringLiteral("Orvan 1.5"));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QWidget *client = main.centralWidget();
    // The central widget's rectangle is taken in global coordinates, so the frame and menu bar are
    // left out; mapToGlobal needs the window shown and exposed, hence the wait.
    QCOMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), mainRestored);

    QCOMPARE(windows.frmVersion().windowTitle(), QStringLiteral("Version"));
    QCOMPARE(windows.frmVersion().geometry(), version);
    // Equal minimum and maximum sizes mean the version window cannot be resized away from its
    // design size.
    QCOMPARE(windows.frmVersion().minimumSize(), version.size());
    QCOMPARE(windows.frmVersion().maximumSize(), version.size());

    QCOMPARE(windows.MDIhow_to_get().windowTitle(), QStringLiteral("How to get it?"));
    QCOMPARE(windows.MDIhow_to_get().geometry(), QRect(122, 109, 427, 266));
    windows.MDIhow_to_get().show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.MDIhow_to_get()));
    QCOMPARE(testsupport::contactPanelOf(windows.MDIhow_to_get()).height(), 281);

    auto *info = main.findChild<QMenu *>(QStringLiteral("Info"));
    QVERIFY(info);
    // The expected list is the menu title followed by each action's text, and a separator gives an
    // empty string. The check after the comparison confirms that the empty entry is a real
    // separator.
    QStringList captions{info->title()};
    for (QAction *item : info->actions())
        captions << item->text();
    QCOMPARE(captions, menu);
    QVERIFY(info->actions().at(1)->isSeparator());
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
