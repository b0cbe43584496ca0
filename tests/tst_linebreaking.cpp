#include "controls/label.h"
#include "controls/linebreaking.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace orvana;

// Line breaking of captions at blanks only, and the label that uses it.
class TestLineBreaking : public QObject
{
    Q_OBJECT

private slots:
    void breaksOnlyAtBlanks_data();
    void breaksOnlyAtBlanks();
    void breaksWhereTheWholeLineFits_data();
    void breaksWhereTheWholeLineFits();
    void labelBreaksKernedLinesAsMeasured();
    void labelKeepsEveryCharacter();
    void labelBreaksAgainAfterAChange();
};

void TestLineBreaking::breaksOnlyAtBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width"); // in characters: every character measures 1
    QTest::addColumn<QStringList>("lines");

    // Each of these has a character a Unicode line breaker would break at.
    QTest::newRow("hyphen stays in its word")
        << "Ainavaaya- nahIM hO." << 12.0 << QStringList{"Ainavaaya-", "nahIM hO."};
    QTest::newRow("visarga-like slash and question")
        << "a/b?c d" << 5.0 << QStringList{"a/b?c", "d"};
    QTest::newRow("brace and bar") << "k}a|b c" << 4.0 << QStringList{"k}a|b", "c"};
    QTest::newRow("exclamation and dollar") << "Sau$ kroM!" << 6.0 << QStringList{"Sau$", "kroM!"};

    QTest::newRow("everything fits") << "gl kr" << 5.0 << QStringList{"gl kr"};
    QTest::newRow("leading blank is kept")
        << " Aaorvaa saMsakrNa" << 8.0 << QStringList{" Aaorvaa", "saMsakrNa"};
    QTest::newRow("blanks at a break are dropped")
        << "kmpyuTr  to kam" << 8.0 << QStringList{"kmpyuTr", "to kam"};
    QTest::newRow("two blanks inside a line stay") << "ab  cd" << 6.0 << QStringList{"ab  cd"};
    QTest::newRow("trailing blank that does not fit")
        << "]Dana BaroM " << 11.0 << QStringList{"]Dana BaroM"};
    QTest::newRow("word wider than the line is not split")
        << "ab abcdefgh cd" << 4.0 << QStringList{"ab", "abcdefgh", "cd"};
    QTest::newRow("zero width still takes one word a line")
        << "a b" << 0.0 << QStringList{"a", "b"};
    QTest::newRow("empty") << "" << 10.0 << QStringList{};
    QTest::newRow("only blanks") << "   " << 10.0 << QStringList{"   "};
}

void TestLineBreaking::breaksOnlyAtBlanks()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);

    const auto byCharacters = [](const QString &line) { return double(line.size()); };
    QCOMPARE(breakAtBlanks(text, width, byCharacters), lines);
}

namespace {

// The right edge of what a label draws: its rightmost column with a pixel
// unlike the background, or -1 when it draws nothing.
int inkRight(Label &label)
{
    const QImage image = label.grab().toImage();
    const QRect box = label.contentsRect();
    const QRgb background = image.pixel(box.right(), box.bottom());
    for (int x = box.right(); x >= box.left(); --x) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

} // namespace

void TestLineBreaking::labelKeepsEveryCharacter()
{
    // Qt's formatted-text drawing cuts a string at U+009C; the byte 0x9C and
    // everything after it must survive in a label, in its lines and on the
    // screen.
    const QString head = QString::fromLatin1("ab\x9c");
    const QString text = head + QStringLiteral("cd ef-gh");
    Label label;
    label.resize(2000, 100);
    label.setText(text);
    QCOMPARE(label.lines().join(u' '), text);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // Drawn whole, the ink reaches into the last letter; drawn only up to
    // 0x9C, it would end where the head ends, which the same label shows.
    // The font metrics stop at U+009C too, so the text is measured around it.
    const QFontMetricsF metrics(label.font());
    const qreal lastLetter = label.contentsRect().left() +
                             metrics.horizontalAdvance(QStringLiteral("ab")) +
                             metrics.horizontalAdvance(QStringLiteral("cd ef-g"));
    const int whole = inkRight(label);
    QVERIFY2(whole >= lastLetter, qPrintable(QStringLiteral("ink ends at %1, the last letter "
                                                            "starts at %2")
                                                 .arg(whole)
                                                 .arg(lastLetter)));
    label.setText(head);
    const int headOnly = inkRight(label);
    QVERIFY2(headOnly >= 0 && headOnly < lastLetter,
             qPrintable(QStringLiteral("the head alone ends at %1").arg(headOnly)));
}

namespace {

// Every character measures 1, and each of these pairs moves the next
// character by its kern.
double kerned(const QString &line)
{
    return double(line.size()) - 2.0 * line.count(QStringLiteral(" T")) +
           2.0 * line.count(QStringLiteral("k "));
}

} // namespace

void TestLineBreaking::breaksWhereTheWholeLineFits_data()
{
    // A font with kerning: a line is not as wide as its words and blanks set
    // apart, so a break found on their sum alone would be wrong. Here every
    // character measures 1 and each pair in the table moves the next
    // character by its kern.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");

    // " T" kerns by -2: "ab To" measures 3, although its parts sum to 5.
    QTest::newRow("kerning lets the next word in")
        << "ab To cd" << 4.0 << QStringList{"ab To", "cd"};
    QTest::newRow("kerning lets the whole text in") << "ab To" << 3.0 << QStringList{"ab To"};
    QTest::newRow("kerning lets several words in")
        << "x Ty Tz Tw q" << 5.0 << QStringList{"x Ty Tz Tw", "q"};
    // "k " kerns by +2: "ak b" measures 6, although its parts sum to 4.
    QTest::newRow("kerning keeps the next word out") << "ak b c" << 4.0 << QStringList{"ak", "b c"};
    QTest::newRow("kerning keeps a middle word out") << "a ck d" << 6.0 << QStringList{"a ck", "d"};
    QTest::newRow("kerning on the last line")
        << "abcdefgh ab To" << 4.0 << QStringList{"abcdefgh", "ab To"};
}

void TestLineBreaking::breaksWhereTheWholeLineFits()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);

    QCOMPARE(breakAtBlanks(text, width, kerned), lines);
}

void TestLineBreaking::labelBreaksKernedLinesAsMeasured()
{
    // The same with a real font that kerns (the interface font kerns "AV",
    // "Ty", "Yo"...): at every width each line of several words fits as
    // measured whole, and would not fit with the next word added.
    Label label;
    label.setFont(QFont(QStringLiteral("Sans Serif"), 10));
    const QFontMetricsF metrics(label.font());
    QVERIFY2(metrics.horizontalAdvance(QStringLiteral("AV")) !=
                 metrics.horizontalAdvance(QStringLiteral("A")) +
                     metrics.horizontalAdvance(QStringLiteral("V")),
             "the font does not kern, so this test shows nothing");

    const QString text = QStringLiteral("AVA Yes To A Year AT Ty. LA WA AY Tw yA Yo A T V A "
                                        "Your Type A Vow To Ya");
    label.setText(text);
    const QStringList words = text.split(u' ');
    for (int width = 20; width <= 260; ++width) {
        label.resize(width + 2 * label.frameWidth(), 400);
        const double room = label.contentsRect().width();
        const QStringList lines = label.lines();
        QCOMPARE(lines.join(u' '), text);
        qsizetype word = 0;
        for (const QString &line : lines) {
            const qsizetype count = line.count(u' ') + 1;
            if (count > 1)
                QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
            word += count;
            if (word < words.size()) {
                const QString longer = line + u' ' + words[word];
                QVERIFY2(metrics.horizontalAdvance(longer) > room, qPrintable(longer));
            }
        }
    }
}

void TestLineBreaking::labelBreaksAgainAfterAChange()
{
    // A label keeps its lines from one paint to the next. After each change
    // that moves a break, its lines must be those of a label given that
    // setting from the start.
    const QFont font(QStringLiteral("Sans Serif"), 10);
    QFont largerFont = font;
    largerFont.setPointSize(14);
    const QString text = QStringLiteral("one two three four five six");
    // The first line fills the box to the pixel, so a border takes its last word.
    const int width =
        int(std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("one two three"))));
    const auto make = [&] {
        auto label = std::make_unique<Label>();
        label->setFont(font);
        label->resize(width, 200);
        label->setText(text);
        return label;
    };

    const std::pair<const char *, std::function<void(Label &)>> changes[] = {
        {"caption", [](Label &label) { label.setText(QStringLiteral("seven eight nine ten")); }},
        {"width", [](Label &label) { label.resize(label.width() / 2, label.height()); }},
        {"font", [&](Label &label) { label.setFont(largerFont); }},
        {"border", [](Label &label) { label.setBorder(Border::Single); }},
    };
    for (const auto &[name, change] : changes) {
        auto kept = make();
        const QStringList before = kept->lines();
        change(*kept);
        auto fresh = make();
        change(*fresh);
        const QStringList after = fresh->lines();
        QVERIFY2(after != before, name); // otherwise this change shows nothing
        QVERIFY2(
            kept->lines() == after,
            qPrintable(QStringLiteral("%1: [%2] instead of [%3]")
                           .arg(QLatin1String(name), kept->lines().join(u'|'), after.join(u'|'))));
    }
}

QTEST_MAIN(TestLineBreaking)
#include "tst_linebreaking.moc"
