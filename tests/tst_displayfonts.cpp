#include "testdata.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

// An edition and the family of its display font; not the font itself.
struct EditionFont
{
    QString edition;
    QString family;
};

// The display font each edition the build adds asks for by family name, as
// the build's list of editions gives it.
const QList<EditionFont> &editionFonts()
{
    static const QList<EditionFont> fonts = [] {
        QFile file(QStringLiteral(ORVANA_EDITION_LIST));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the list of editions %s", ORVANA_EDITION_LIST);
        QList<EditionFont> list;
        for (const QJsonValue edition : QJsonDocument::fromJson(file.readAll()).array())
            list.append({edition[u"edition"].toString(), edition[u"font"][u"family"].toString()});
        return list;
    }();
    return fonts;
}

// Sizes at both ends of the range the editions use, in points.
constexpr double captionSizes[] = {9.75, 21.75};

using testdata::Caption;

QString familyOf(const QString &edition)
{
    for (const EditionFont &font : editionFonts()) {
        if (edition == font.edition)
            return font.family;
    }
    return {};
}

QList<QGlyphRun> glyphRunsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return layout.glyphRuns();
}

QFont displayFont(const QString &family, double points, QFont::Weight weight)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

// Every byte a user can type or a caption can hold: 0x80-0x9F and the soft
// hyphen are left out because text engines treat them as controls.
QString everyKey()
{
    QByteArray bytes;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F || (byte >= 0x80 && byte <= 0x9F) || byte == 0xAD)
            continue;
        bytes += char(byte);
    }
    return QString::fromLatin1(bytes);
}

} // namespace

// Checks that each edition's captions are drawn by the edition's own display
// font when asked for by family name, in both weights: no glyph comes from a
// fallback font and none is missing. It does not judge what the glyphs look
// like; the OCR check under tests/fonts does that.
class TestDisplayFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void familyIsFound_data();
    void familyIsFound();
    void captionIsDrawnByItsFont_data();
    void captionIsDrawnByItsFont();
    void everyKeyIsDrawnByTheFont_data();
    void everyKeyIsDrawnByTheFont();

private:
    QList<Caption> m_captions;
};

void TestDisplayFonts::initTestCase()
{
    m_captions = testdata::captionsOf(QStringLiteral(ORVANA_DISPLAY_TEXT));
    QVERIFY2(!m_captions.isEmpty(), "no captions read from " ORVANA_DISPLAY_TEXT);
    QVERIFY2(!editionFonts().isEmpty(), "no editions in " ORVANA_EDITION_LIST);
    for (const EditionFont &font : editionFonts()) {
        const bool found = std::any_of(m_captions.cbegin(), m_captions.cend(),
                                       [&](const Caption &c) { return c.edition == font.edition; });
        QVERIFY2(found, qPrintable(font.edition));
    }
}

void TestDisplayFonts::familyIsFound_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    for (const EditionFont &font : editionFonts()) {
        QTest::addRow("%s regular", qPrintable(font.family)) << font.family << int(QFont::Normal);
        QTest::addRow("%s bold", qPrintable(font.family)) << font.family << int(QFont::Bold);
    }
}

// The family must be matched exactly, not substituted, and in its own weight:
// a bold request must get the bold face, not an emboldened regular one.
void TestDisplayFonts::familyIsFound()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QVERIFY2(QFontDatabase::families().contains(family),
             qPrintable(family + QStringLiteral(" is not known to fontconfig")));
    const QFont font = displayFont(family, 12, QFont::Weight(weight));
    QCOMPARE(QFontInfo(font).family(), family);
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), family);
    QCOMPARE(raw.styleName(),
             weight == QFont::Bold ? QStringLiteral("Bold") : QStringLiteral("Regular"));
}

void TestDisplayFonts::captionIsDrawnByItsFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("weight");
    for (const Caption &caption : std::as_const(m_captions)) {
        for (double points : captionSizes) {
            for (QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
                QTest::addRow("%s %gpt %d", qPrintable(caption.name), points, int(weight))
                    << familyOf(caption.edition) << caption.bytes << points << int(weight);
            }
        }
    }
}

void TestDisplayFonts::captionIsDrawnByItsFont()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, bytes);
    QFETCH(double, points);
    QFETCH(int, weight);
    QVERIFY(!family.isEmpty());

    const QList<QGlyphRun> runs =
        glyphRunsOf(QString::fromLatin1(bytes), displayFont(family, points, QFont::Weight(weight)));
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : runs) {
        QCOMPARE(run.rawFont().familyName(), family);
        const QList<quint32> indexes = run.glyphIndexes();
        QVERIFY2(!indexes.contains(0), "a byte has no glyph in the display font");
        glyphs += indexes.size();
    }
    // The fonts do no shaping, so each stored byte is exactly one glyph.
    QCOMPARE(glyphs, bytes.size());
}

void TestDisplayFonts::everyKeyIsDrawnByTheFont_data()
{
    QTest::addColumn<QString>("family");
    for (const EditionFont &font : editionFonts())
        QTest::newRow(qPrintable(font.family)) << font.family;
}

// Typing stores whatever key was pressed, so every byte must draw in the
// display font, not only the ones today's captions happen to use.
void TestDisplayFonts::everyKeyIsDrawnByTheFont()
{
    QFETCH(QString, family);
    const QString keys = everyKey();
    const QRawFont raw = QRawFont::fromFont(displayFont(family, 12, QFont::Normal));
    QCOMPARE(raw.familyName(), family);
    for (QChar key : keys) {
        QVERIFY2(raw.supportsCharacter(key),
                 qPrintable(QStringLiteral("byte %1 has no glyph")
                                .arg(key.unicode(), 2, 16, QLatin1Char('0'))));
    }
    const QList<QGlyphRun> runs = glyphRunsOf(keys, displayFont(family, 12, QFont::Normal));
    for (const QGlyphRun &run : runs)
        QCOMPARE(run.rawFont().familyName(), family);
}

QTEST_MAIN(TestDisplayFonts)
#include "tst_displayfonts.moc"
