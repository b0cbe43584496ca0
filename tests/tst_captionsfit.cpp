#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "controls/label.h"
#include "testdata.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <map>
#include <memory>

using namespace orvana;

// Every caption of every window in every edition, laid out with the real
// fonts at the designed geometry, must be drawn whole: no line below the
// bottom of its box, no word past its right edge, and no mark cut off by the
// top of the box or hidden under a control stacked in front of it.
//
// Each line is drawn as its control draws it, but without clipping, into a
// picture of the window; every inked pixel must lie in the visible part of
// the control's box. What is measured is the drawn ink, so the fonts'
// metrics, hinting and the line breaking all take part.
class TestCaptionsFit : public QObject
{
    Q_OBJECT

private slots:
    void captionIsWhole_data();
    void captionIsWhole();
    void cleanupTestCase();
};

namespace {

// A pixel counts as ink from half coverage. Fainter pixels are the
// anti-aliased fringe of a stroke whose core lies in the next pixel; losing
// them cuts nothing. (The telephone number on the contact panel starts one
// pixel under the telephone icon's frame, as its twips place it, and loses
// only such fringe there.)
constexpr int inkAlpha = 128;

testsupport::EditionWindows programs;

// The part of the control's box where its caption can be seen: its
// contents, less every sibling stacked in front of it. Hidden siblings count
// too: the speed prompt, hidden at start, is shown by Start.
QRegion visiblePart(QWidget *control, const QRect &box)
{
    QRegion visible(box.translated(control->pos()));
    const QObjectList &siblings = control->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        if (auto *sibling = qobject_cast<QWidget *>(siblings[i]))
            visible -= sibling->geometry();
    }
    return visible;
}

// One drawn line of a caption and the pixels of its ink.
struct DrawnLine
{
    QString text;
    QImage ink; // transparent but for the line; see pictureOrigin
};

// Lines are drawn in the coordinates of the control's parent, shifted by this
// much into a picture with room on every side of the control, so that ink
// that strays outside the parent is counted as well.
constexpr int pictureMargin = 64;
constexpr QPoint pictureOrigin(pictureMargin, pictureMargin);

QImage blankPicture(QWidget *control)
{
    const QRect area = control->geometry().adjusted(0, 0, 2 * pictureMargin, 2 * pictureMargin);
    QImage picture(area.right() + 1, area.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

QList<DrawnLine> labelLines(Label *label)
{
    // As Label draws them: from the top of its contents, one line spacing
    // apart, each at the font's ascent below the top of its line.
    const QFontMetricsF metrics(label->font());
    const QPointF origin = label->pos() + label->contentsRect().topLeft() + pictureOrigin;
    QList<DrawnLine> lines;
    qreal baseline = origin.y() + metrics.ascent();
    for (const QString &text : label->lines()) {
        DrawnLine line{text, blankPicture(label)};
        QPainter painter(&line.ink);
        painter.setFont(label->font());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(origin.x(), baseline), text);
        lines.append(line);
        baseline += metrics.lineSpacing();
    }
    return lines;
}

QRect buttonTextBox(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QList<DrawnLine> buttonLines(QPushButton *button)
{
    // As the style draws a button's caption: centred in its contents.
    DrawnLine line{button->text(), blankPicture(button)};
    QPainter painter(&line.ink);
    painter.setFont(button->font());
    painter.setPen(Qt::black);
    painter.drawText(buttonTextBox(button).translated(button->pos() + pictureOrigin),
                     Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
    return {line};
}

// Where a line's ink lies outside the visible part, in words; empty if nowhere.
QString lostInk(const DrawnLine &line, const QRegion &visible, const QRect &box)
{
    int lost = 0;
    QRect inkBox;
    for (int y = 0; y < line.ink.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(line.ink.constScanLine(y));
        for (int x = 0; x < line.ink.width(); ++x) {
            if (qAlpha(row[x]) < inkAlpha)
                continue;
            inkBox |= QRect(x, y, 1, 1);
            if (!visible.contains(QPoint(x, y)))
                ++lost;
        }
    }
    if (!lost)
        return {};
    return QStringLiteral("'%1': %2 ink pixels lost; ink rows %3 to %4 and columns %5 to %6, "
                          "box rows %7 to %8 and columns %9 to %10")
        .arg(line.text)
        .arg(lost)
        .arg(inkBox.top())
        .arg(inkBox.bottom())
        .arg(inkBox.left())
        .arg(inkBox.right())
        .arg(box.top())
        .arg(box.bottom())
        .arg(box.left())
        .arg(box.right());
}

} // namespace

void TestCaptionsFit::captionIsWhole_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    // Every control of the layout table that shows a caption; picture boxes
    // and text boxes show none.
    for (const QStringList &f : testdata::rowsOf(QStringLiteral(ORVANA_TEST_DATA "/layout.tsv"))) {
        QCOMPARE(f.size(), 6);
        QWidget *control = testsupport::windowControl(programs.of(f[0]), f[1], f[2]);
        if (qobject_cast<Label *>(control) || qobject_cast<QPushButton *>(control))
            QTest::addRow("%s %s %s", qPrintable(f[0]), qPrintable(f[1]), qPrintable(f[2]))
                << f[0] << f[1] << f[2];
    }
}

void TestCaptionsFit::captionIsWhole()
{
    QFETCH(QString, edition);
    QFETCH(QString, window);
    QFETCH(QString, control);

    QWidget *widget = testsupport::windowControl(programs.of(edition), window, control);
    QCOMPARE(widget->logicalDpiY(), 96);
    QList<DrawnLine> lines;
    QRect box;
    if (auto *label = qobject_cast<Label *>(widget)) {
        lines = labelLines(label);
        box = label->contentsRect();
    } else {
        auto *button = qobject_cast<QPushButton *>(widget);
        lines = buttonLines(button);
        // The bevel belongs to the button, not to its caption.
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        box = button->rect().adjusted(frame, frame, -frame, -frame);
    }
    QVERIFY(!lines.isEmpty());
    const QRegion visible = visiblePart(widget, box).translated(pictureOrigin);
    const QRect shownBox = box.translated(widget->pos() + pictureOrigin);

    QStringList faults;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString lost = lostInk(lines[i], visible, shownBox);
        if (!lost.isEmpty())
            faults << QStringLiteral("line %1 of %2 %3").arg(i + 1).arg(lines.size()).arg(lost);
    }

    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestCaptionsFit::cleanupTestCase()
{
    programs.clear();
}

QTEST_MAIN(TestCaptionsFit)
#include "tst_captionsfit.moc"
