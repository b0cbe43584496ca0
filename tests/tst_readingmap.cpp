#include "reading/displayreading.h"
#include "reading/readingmap.h"
#include "testdata.h"

#include <QList>
#include <QTest>

#include <random>
#include <string>

using namespace orvana;

Q_DECLARE_METATYPE(orvana::Script)

namespace {

std::u16string_view viewOf(const QString &text)
{
    return std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
}

// What the typing box's text reads as, worked out plainly: each run of
// display-font bytes read on its own, each other character as itself.
QString readingOf(const QString &text, Script script)
{
    QString reading;
    std::string bytes;
    for (const QChar c : text + QChar(0x2029)) {
        if (c.unicode() <= 0xFF) {
            bytes += char(c.unicode());
            continue;
        }
        reading += QString::fromStdU16String(readDisplayText(bytes, script));
        bytes.clear();
        reading += c;
    }
    reading.chop(1);
    return reading;
}

QList<int> placesOf(const ReadingMap &map)
{
    QList<int> places;
    for (std::size_t position = 0; position <= map.text().size(); ++position)
        places << int(map.toReading(position));
    return places;
}

} // namespace

// The map between the typing box's text and its reading, kept up to date as
// the text changes.
class TestReadingMap : public QObject
{
    Q_OBJECT

private slots:
    void placesPositions_data();
    void placesPositions();
    void followsEdits_data();
    void followsEdits();
};

void TestReadingMap::placesPositions_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QList<int>>("places");

    // A position inside a syllable falls at the syllable's start.
    QTest::newRow("half letters and stems")
        << Script::Devanagari << QStringLiteral("Baart") << QStringLiteral("भारत")
        << QList<int>{0, 0, 0, 2, 3, 4};
    QTest::newRow("short i typed before its letter")
        << Script::Devanagari << QStringLiteral("ihmaalaya") << QStringLiteral("हिमालय")
        << QList<int>{0, 0, 2, 2, 2, 4, 4, 5, 5, 6};
    QTest::newRow("reph typed after its syllable")
        << Script::Devanagari << QStringLiteral("kIit-") << QStringLiteral("कीर्ति")
        << QList<int>{0, 0, 2, 2, 2, 6};
    // A line break and a character kept as it is split the text on both sides.
    QTest::newRow("line break") << Script::Devanagari << QStringLiteral("Baa\nk")
                                << QStringLiteral("भा\nक") << QList<int>{0, 0, 0, 2, 3, 4};
    QTest::newRow("kept character") << Script::Gurmukhi << QStringLiteral("k\u0915ik")
                                    << QStringLiteral("ਕ\u0915ਕਿ") << QList<int>{0, 1, 2, 2, 4};
}

void TestReadingMap::placesPositions()
{
    QFETCH(Script, script);
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QFETCH(QList<int>, places);
    ReadingMap map(script);
    map.setText(viewOf(text));
    QCOMPARE(QString::fromStdU16String(map.reading()), reading);
    QCOMPARE(placesOf(map), places);
}

void TestReadingMap::followsEdits_data()
{
    QTest::addColumn<Script>("script");
    for (const ScriptName &entry : allScripts)
        QTest::newRow(std::string(entry.name).c_str()) << entry.script;
}

// Random edits of random text (every byte with a key, line breaks, kept
// characters): after each, the map reads as the text does, each place it
// gives is a clean split of the text, and it is the map made afresh.
void TestReadingMap::followsEdits()
{
    QFETCH(Script, script);
    const std::string name(allScripts[static_cast<std::size_t>(script)].name);
    QString pool = QStringLiteral("\n\u0915\u200D");
    for (const QStringList &row : testdata::rowsOf(QStringLiteral(ORVANA_LAYOUT_KEYS))) {
        if (row[0] == QLatin1StringView(name.data(), qsizetype(name.size())))
            pool += QChar(row[1].toInt(nullptr, 16));
    }
    std::mt19937 random(20240615u);
    const auto number = [&](qsizetype from, qsizetype to) {
        return std::uniform_int_distribution<qsizetype>(from, to)(random);
    };
    const auto pieceOf = [&](qsizetype length) {
        QString piece;
        while (piece.size() < length)
            piece += pool[number(0, pool.size() - 1)];
        return piece;
    };
    ReadingMap map(script);
    QString text;
    for (int round = 0; round < 2000; ++round) {
        if (round % 100 == 0)
            text = pieceOf(number(0, 40));
        const qsizetype at = number(0, text.size());
        const qsizetype removed = number(0, std::min<qsizetype>(3, text.size() - at));
        text.replace(at, removed, pieceOf(number(0, 3)));
        map.setText(viewOf(text));

        const QString reading = QString::fromStdU16String(map.reading());
        QCOMPARE(reading, readingOf(text, script));
        for (std::size_t position = 0; position <= std::size_t(text.size()); ++position) {
            const std::size_t place = map.toReading(position);
            const auto split = qsizetype(map.toText(place));
            QVERIFY2(split <= qsizetype(position) && map.toReading(std::size_t(split)) == place,
                     qPrintable(text));
            QVERIFY2(readingOf(text.left(split), script) == reading.left(qsizetype(place)),
                     qPrintable(text));
        }
        ReadingMap afresh(script);
        afresh.setText(viewOf(text));
        QCOMPARE(placesOf(map), placesOf(afresh));
    }
}

QTEST_APPLESS_MAIN(TestReadingMap)
#include "tst_readingmap.moc"
