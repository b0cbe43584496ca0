#include "controls/label.h"
#include "controls/linebreaking.h"
#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "testdata.h"
#include "testsupport.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

using namespace orvana;

// Every display-font caption of every window in every edition must be whole
// as Windows lays it out too, at 100, 125 and 150 % (96, 120 and 144 dpi),
// not only as this machine does.
//
// Qt lays text out here with the fonts' design advances, but its Windows font
// engine does so only for a font that prefers no or vertical hinting (it then
// measures through DirectWrite, in natural mode). Any other font it measures
// through GDI, which gives every glyph a whole number of pixels at the font's
// pixel size; under Wine, whose GDI is FreeType, a font without instructions
// is also hinted, which can widen its glyphs further. A line that fits its
// box by a few pixels of design advances can then lose its last word to a
// line the box has no room for. tst_captionsfit checks the ink of the design
// layout; this checks that Windows' layout breaks each caption into no more
// lines than that and keeps every line within its box.
class TestWindowsMetrics : public QObject
{
    Q_OBJECT

private slots:
    void captionIsWhole_data();
    void captionIsWhole();
    void cleanupTestCase();
};

namespace {

testsupport::EditionWindows programs;

// The display scales Windows offers on most screens, as dots per inch.
constexpr int scaledDpis[] = {96, 120, 144};

// The widths of lines in the font at a screen's dots per inch, in that
// screen's pixels, as Windows measures the font.
class WindowsMeasure
{
public:
    WindowsMeasure(const QFont &font, int dpi)
    {
        // The pixel size GDI asks for: a whole number of pixels per em.
        QFont sized(font);
        sized.setPixelSize(int(std::lround(font.pointSizeF() * dpi / 72.0)));
        m_design = QRawFont::fromFont(sized);
        m_byDesign = font.hintingPreference() == QFont::PreferNoHinting ||
                     font.hintingPreference() == QFont::PreferVerticalHinting;
        if (m_byDesign) {
            // DirectWrite's natural mode: the design advances at the
            // unrounded size, as Qt scales the whole layout.
            m_design.setPixelSize(font.pointSizeF() * dpi / 72.0);
        } else {
            sized.setHintingPreference(QFont::PreferFullHinting);
            m_hinted.emplace(sized);
        }
    }

    qreal width(const QString &line) const
    {
        const QList<QPointF> advances = m_design.advancesForGlyphIndexes(
            m_design.glyphIndexesForString(line), QRawFont::UseDesignMetrics);
        qreal design = 0;
        qreal rounded = 0;
        for (const QPointF &advance : advances) {
            design += advance.x();
            rounded += std::round(advance.x());
        }
        if (m_byDesign)
            return design;
        return std::max(rounded, m_hinted->horizontalAdvance(line));
    }

private:
    QRawFont m_design;
    bool m_byDesign = false;
    std::optional<QFontMetricsF> m_hinted;
};

QRect buttonTextBox(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

} // namespace

void TestWindowsMetrics::captionIsWhole_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("dpi");

    // Every control of the layout table that shows a caption in the display
    // font.
    int rows = 0;
    for (const QStringList &f : testdata::rowsOf(QStringLiteral(ORVANA_TEST_DATA "/layout.tsv"))) {
        QCOMPARE(f.size(), 6);
        if (!f[4].startsWith(u"display "))
            continue;
        QWidget *control = testsupport::windowControl(programs.of(f[0]), f[1], f[2]);
        if (!qobject_cast<Label *>(control) && !qobject_cast<QPushButton *>(control))
            continue;
        for (int dpi : scaledDpis) {
            QTest::addRow("%s %s %s %d dpi", qPrintable(f[0]), qPrintable(f[1]), qPrintable(f[2]),
                          dpi)
                << f[0] << f[1] << f[2] << dpi;
            ++rows;
        }
    }
    // The three editions' main windows alone have more than this.
    QVERIFY(rows >= 3 * 8 * 3);
}

void TestWindowsMetrics::captionIsWhole()
{
    QFETCH(QString, edition);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, dpi);

    QWidget *widget = testsupport::windowControl(programs.of(edition), window, control);
    QCOMPARE(widget->logicalDpiY(), 96);
    // Qt scales the whole window by the screen's scale, boxes included.
    const qreal scale = dpi / 96.0;
    const WindowsMeasure measure(widget->font(), dpi);

    QString caption;
    QStringList designLines;
    QRect box;
    if (auto *label = qobject_cast<Label *>(widget)) {
        caption = label->text();
        designLines = label->lines();
        box = label->contentsRect();
    } else {
        auto *button = qobject_cast<QPushButton *>(widget);
        caption = button->text();
        designLines = {caption};
        box = buttonTextBox(button);
    }
    QVERIFY(!designLines.isEmpty());
    const qreal width = box.width() * scale;
    const QStringList lines =
        breakAtBlanks(caption, width, [&](const QString &line) { return measure.width(line); });

    QStringList faults;
    if (lines.size() > designLines.size())
        faults << QStringLiteral("%1 lines instead of %2; the last: '%3'")
                      .arg(lines.size())
                      .arg(designLines.size())
                      .arg(lines.last());
    for (const QString &line : lines) {
        const qreal lineWidth = measure.width(line);
        if (lineWidth > width)
            faults << QStringLiteral("'%1' is %2 px wide in a box of %3 px")
                          .arg(line)
                          .arg(lineWidth)
                          .arg(width);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestWindowsMetrics::cleanupTestCase()
{
    programs.clear();
}

QTEST_MAIN(TestWindowsMetrics)
#include "tst_windowsmetrics.moc"
