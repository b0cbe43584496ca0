/*
 * Checks the program's pictures, looked up by name through orvana::picture and
 * orvana::applicationIcon, against a table of expected sizes, colour limits and grounds, and
 * against the XPM drawings read straight from the assets directory. pictureLoads walks every pixel
 * once, counting fully transparent ones and collecting the distinct opaque colours.
 * preparedPictureIsTheXpm compares each shown pixmap with the decoded file after a pixmap round
 * trip. The icon rows compare each icon size with its handshake drawing.
 */
#include "assets/pictures.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QtTest>

namespace {

// Opaque rows may have no transparent pixel. Transparent rows need a transparent top-left pixel
// and at least one drawn pixel.
enum class Ground
{
    Opaque,
    Transparent
};
// Classic limits every opaque pixel's RGB to classicColours. Any leaves the colours free, so only
// maxColours bounds them.
enum class Colours
{
    Classic,
    Any
};

const QSet<QRgb> &classicColours()
{
    // Built once, on the first call, as a function-local static.
    static const QSet<QRgb> colours = {
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00),
        qRgb(0x80, 0x80, 0x00), qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80),
        qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0), qRgb(0x80, 0x80, 0x80),
        qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF),
        qRgb(0xFF, 0xFF, 0xFF),
    };
    return colours;
}

// Every picture the program loads, with what its users rely on.
struct Picture
{
    const char *name;
    QSize size;
    // Counts distinct opaque ARGB values; transparent pixels never count toward it.
    int maxColours;
    Colours colours;
    Ground ground;
};

// Each name is both the key orvana::picture takes and the file stem of the XPM in assets; it also
// names the data rows.
const Picture pictures[] = {
    {"photograph", {200, 138}, 256, Colours::Any, Ground::Opaque},
    {"rocket", {82, 41}, 16, Colours::Classic, Ground::Opaque},
    {"handshake-32", {32, 32}, 16, Colours::Classic, Ground::Transparent},
    {"handshake-16", {16, 16}, 16, Colours::Classic, Ground::Transparent},
    {"information-32", {32, 32}, 16, Colours::Classic, Ground::Transparent},
    {"information-16", {16, 16}, 16, Colours::Classic, Ground::Transparent},
    {"telephone", {24, 22}, 16, Colours::Classic, Ground::Opaque},
    {"email", {24, 22}, 16, Colours::Classic, Ground::Opaque},
    {"letter", {24, 22}, 16, Colours::Classic, Ground::Opaque},
    {"fax", {16, 16}, 16, Colours::Classic, Ground::Opaque},
};

QImage drawing(const QString &name)
{
    // The format is forced to XPM. A missing or unreadable file yields a null image.
    QImageReader reader(QStringLiteral(ORVANA_ASSETS_DIR "/%1.xpm").arg(name), "XPM");
    return reader.read();
}

} // namespace

// Checks that every picture the program shows is compiled into the program as
// its drawing in assets/ and has what the layout and the palette-bound drawing
// rely on: its exact size, at most its number of colours, and a transparent
// ground exactly where one is meant to be. It does not judge what the
// pictures look like.
class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void pictureLoads_data();
    void pictureLoads();
    void preparedPictureIsTheXpm_data();
    void preparedPictureIsTheXpm();
    void applicationIconHoldsEachDrawing_data();
    void applicationIconHoldsEachDrawing();
    void unknownNameGivesNoPicture();
};

void TestAssets::pictureLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("maxColours");
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<Ground>("ground");

    for (const Picture &picture : pictures) {
        QTest::newRow(picture.name) << QString::fromLatin1(picture.name) << picture.size
                                    << picture.maxColours << picture.colours << picture.ground;
    }
}

void TestAssets::pictureLoads()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, maxColours);
    QFETCH(Colours, colours);
    QFETCH(Ground, ground);

    const QPixmap pixmap = orvana::picture(name);
    QVERIFY2(!pixmap.isNull(), qPrintable(name + " is not in the program"));
    QCOMPARE(pixmap.size(), size);

    // ARGB32 gives every pixel an explicit, unpremultiplied alpha, so qAlpha and the colour lookup
    // read the same way whatever format the pixmap stores.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);

    QSet<QRgb> used;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            // Only all-or-nothing alpha is accepted, so an edge pixel at alpha 128 fails here
            // rather than counting as a colour.
            QVERIFY2(alpha == 0 || alpha == 255,
                     qPrintable(QStringLiteral("partly transparent pixel at %1,%2").arg(x).arg(y)));
            if (alpha == 0) {
                ++transparent;
                continue;
            }
            used.insert(pixel);
            if (colours == Colours::Classic) {
                // The pixel is rebuilt with qRgb, so the lookup compares colour at alpha 255, as
                // the set stores it.
                QVERIFY2(classicColours().contains(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))),
                         qPrintable(QStringLiteral("pixel at %1,%2 is %3, not a classic colour")
                                        .arg(x)
                                        .arg(y)
                                        .arg(pixel, 8, 16, QLatin1Char('0'))));
            }
        }
    }
    QVERIFY2(
        used.size() <= maxColours,
        qPrintable(
            QStringLiteral("%1 colours, at most %2 allowed").arg(used.size()).arg(maxColours)));

    if (ground == Ground::Transparent) {
        // Only the top-left corner is checked for the transparent ground.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QVERIFY2(!used.isEmpty(), "nothing is drawn on the transparent ground");
    } else {
        QCOMPARE(transparent, 0);
    }
}

void TestAssets::preparedPictureIsTheXpm_data()
{
    QTest::addColumn<QString>("name");
    for (const Picture &picture : pictures)
        QTest::newRow(picture.name) << QString::fromLatin1(picture.name);
}

// The program shows the pictures the build prepared as ready pixels; the
// pixmap must be the one decoding the XPM gives, in format and every pixel.
void TestAssets::preparedPictureIsTheXpm()
{
    QFETCH(QString, name);
    const QImage decoded = drawing(name);
    QVERIFY2(!decoded.isNull(), qPrintable(name + ".xpm does not load"));

    // The round trip through QPixmap gives the decoded drawing the format a pixmap would hold, so
    // both sides are compared as displayed.
    const QImage fromXpm = QPixmap::fromImage(decoded).toImage();
    const QImage shown = orvana::picture(name).toImage();
    QCOMPARE(shown.format(), fromXpm.format());
    QCOMPARE(shown.size(), fromXpm.size());
    // Format and size are compared first, so a mismatch there is reported on its own before the
    // pixel-by-pixel comparison.
    QCOMPARE(shown, fromXpm);
}

void TestAssets::applicationIconHoldsEachDrawing_data()
{
    QTest::addColumn<int>("extent");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void TestAssets::applicationIconHoldsEachDrawing()
{
    QFETCH(int, extent);
    const QSize size(extent, extent);
    const QIcon icon = orvana::applicationIcon();
    // The icon must hold this exact size rather than scale to it, so pixmap(size) returns that
    // entry unscaled.
    QVERIFY(icon.availableSizes().contains(size));

    // Both sides are converted to ARGB32, so a difference in stored format alone cannot fail the
    // comparison.
    const QImage drawn =
        drawing(QStringLiteral("handshake-%1").arg(extent)).convertToFormat(QImage::Format_ARGB32);
    const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, drawn);
}

void TestAssets::unknownNameGivesNoPicture()
{
    // None of these names is in the table: an empty name, a file name with its extension, a
    // resource path, a different case and an unknown word. Each must give a null pixmap.
    for (const char *name : {"", "rocket.xpm", ":/orvana/rocket", "Rocket", "nothing"})
        QVERIFY2(orvana::picture(QString::fromLatin1(name)).isNull(), name);
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
