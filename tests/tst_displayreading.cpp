#include "reading/displayreading.h"
#include "testdata.h"

#include <QHash>
#include <QStringList>
#include <QTest>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace orvana;

Q_DECLARE_METATYPE(orvana::Script)

namespace {

std::optional<Script> scriptNamed(const QString &name)
{
    for (const orvana::ScriptName &entry : orvana::allScripts) {
        if (name == QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())))
            return entry.script;
    }
    return std::nullopt;
}

// What each byte with a key stands for, as the layout module reads the key
// layouts for the fonts and the reader's tables.
QHash<int, QString> keysOf(Script script)
{
    const std::string_view scriptName = orvana::allScripts[static_cast<int>(script)].name;
    const QLatin1StringView name(scriptName.data(), qsizetype(scriptName.size()));
    QHash<int, QString> keys;
    for (const QStringList &row : testdata::rowsOf(QStringLiteral(ORVANA_LAYOUT_KEYS))) {
        if (row[0] == name)
            keys.insert(row[1].toInt(nullptr, 16), row[2]);
    }
    return keys;
}

QString read(const QByteArray &bytes, Script script)
{
    return QString::fromStdU16String(
        readDisplayText(std::string_view(bytes.constData(), bytes.size()), script));
}

bool isWellFormed(const QString &text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index].isHighSurrogate() && index + 1 < text.size() &&
            text[index + 1].isLowSurrogate())
            ++index;
        else if (text[index].isSurrogate())
            return false;
    }
    return true;
}

} // namespace

// The reader of display-font text: every caption of the three editions, words
// typed in each script, and any bytes at all.
class TestDisplayReading : public QObject
{
    Q_OBJECT

private slots:
    void readsCaptionsAndTypedWords_data();
    void readsCaptionsAndTypedWords();
    void readsEachByteAsItsKey_data();
    void readsEachByteAsItsKey();
    void readsAnyBytes_data();
    void readsAnyBytes();
    void splitsWhereThePartsReadApart_data();
    void splitsWhereThePartsReadApart();
    void appendsToTextAsItStands_data();
    void appendsToTextAsItStands();
};

namespace {

// Every caption of the three editions, read as the caption file says.
void addCaptionRows()
{
    for (const testdata::Caption &caption :
         testdata::captionsOf(QStringLiteral(ORVANA_TEST_DATA "/display-text.tsv"))) {
        const auto script = scriptNamed(caption.edition);
        QVERIFY2(script, qPrintable(caption.name));
        QTest::newRow(qPrintable(caption.name)) << *script << caption.bytes << caption.reading;
    }
}

// Words typed in each script, each showing one rule of the reading.
void addTypedWordRows()
{
    const auto row = [](const char *name, Script script, const char *bytes, const char *reading) {
        QTest::newRow(name) << script << QByteArray(bytes) << QString::fromUtf8(reading);
    };
    // Half letters completed by the stem key, and the AA sign after it.
    row("devanagari half + stem", Script::Devanagari, "Baart", "भारत");
    row("devanagari short i before a half", Script::Devanagari, "ihmaalaya", "हिमालय");
    // The short-i sign goes after the whole cluster it was typed before.
    row("devanagari short i before a conjunct", Script::Devanagari, "isqait", "स्थिति");
    // The reph goes before its syllable, past the short-i sign that moved in.
    row("devanagari reph after short i", Script::Devanagari, "kIit-", "कीर्ति");
    row("devanagari reph after a sign", Script::Devanagari, "Qama-", "धर्म");
    row("devanagari ra-phala", Script::Devanagari, "ga`ama", "ग्राम");
    row("devanagari half before a full letter", Script::Devanagari, "samaaPt", "समाप्त");
    row("devanagari nukta after its consonant", Script::Devanagari, "pZ,", "पढ़");
    row("devanagari nukta after the vowel sign", Script::Devanagari, "pZI,", "पढ़ी");
    // A nukta after a half letter is that letter's, before its virama, whatever
    // follows the half letter.
    row("devanagari nukta on a half letter", Script::Devanagari, "\xA5,yaala", "ख़्याल");
    row("devanagari nukta on a half letter after short i", Script::Devanagari, "iF,lap", "फ़्लिप");
    row("devanagari nukta on a half letter under a reph", Script::Devanagari, "F,la-", "र्फ़्ल");
    row("devanagari nukta on a half letter the stem completes", Script::Devanagari, "F,a", "फ़");
    // The reading is NFC: the letters NFC composes with their nukta are composed,
    // and a nukta typed after the virama goes before it.
    row("devanagari NNNA composed", Script::Devanagari, "\xE0,", "\u0929");
    row("devanagari eyelash RA typed after the virama", Script::Devanagari, "r|,yaa", "\u0931्या");
    row("devanagari A + AA", Script::Devanagari, "Aama", "आम");
    row("devanagari A + AA + E", Script::Devanagari, "Aaor", "ओर");
    row("devanagari AA + E on a full letter", Script::Devanagari, "kao", "को");
    row("devanagari AA + AI", Script::Devanagari, "kaO", "कौ");
    row("devanagari E on a completed half", Script::Devanagari, "nao", "ने");
    row("devanagari precomposed KRI", Script::Devanagari, "\xCCpa", "कृपा");
    row("devanagari half at the end", Script::Devanagari, "P", "प्");
    row("devanagari short i with nothing after it", Script::Devanagari, "i ", "ि ");
    row("devanagari reph with nothing before it", Script::Devanagari, "-k", "र्क");
    row("gurmukhi full letters", Script::Gurmukhi, "pMjab", "ਪੰਜਾਬ");
    row("gurmukhi signs", Script::Gurmukhi, "gurmuKI", "ਗੁਰਮੁਖੀ");
    row("gurmukhi short i", Script::Gurmukhi, "iks", "ਕਿਸ");
    row("gurmukhi short i after a subjoined letter", Script::Gurmukhi, "ikRpa", "ਕ੍ਰਿਪਾ");
    row("gurmukhi precomposed KRI", Script::Gurmukhi, "\xCCpa", "ਕ੍ਰਿਪਾ");
    row("gurmukhi short i on its carrier", Script::Gurmukhi, "i\xA2", "ਇ");
    row("gurmukhi U on its carrier", Script::Gurmukhi, "\xA3u", "ਉ");
    row("gurmukhi A + AU", Script::Gurmukhi, "A\xDDr", "ਔਰ");
    row("gujarati half + stem", Script::Gujarati, "saaqa", "સાથ");
    row("gujarati full JA", Script::Gujarati, "gaujrat", "ગુજરાત");
    row("gujarati A + E is E", Script::Gujarati, "Ao", "એ");
    row("gujarati A + AA + E", Script::Gujarati, "Aao", "ઓ");
    row("gujarati reph after short i", Script::Gujarati, "kIit-", "કીર્તિ");
    row("gujarati conjunct", Script::Gujarati, "kmaPyaUTr", "કમપ્યૂટર");
}

} // namespace

void TestDisplayReading::readsCaptionsAndTypedWords_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reading");
    addCaptionRows();
    addTypedWordRows();
}

void TestDisplayReading::readsCaptionsAndTypedWords()
{
    QFETCH(Script, script);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reading);
    QCOMPARE(read(bytes, script), reading);
}

void TestDisplayReading::readsEachByteAsItsKey_data()
{
    QTest::addColumn<Script>("script");
    for (const orvana::ScriptName &entry : orvana::allScripts)
        QTest::newRow(std::string(entry.name).c_str()) << entry.script;
}

// Alone, a byte has nothing to reorder or join with: it reads as its key's
// text, and a byte with no key as its Latin-1 character.
void TestDisplayReading::readsEachByteAsItsKey()
{
    QFETCH(Script, script);
    const QHash<int, QString> keys = keysOf(script);
    QVERIFY(keys.size() > 150);
    for (int byte = 0; byte < 256; ++byte) {
        const QString expected = keys.value(byte, QString(QChar(byte)));
        QVERIFY2(read(QByteArray(1, char(byte)), script) == expected,
                 qPrintable(QStringLiteral("byte %1").arg(byte, 2, 16, QChar(u'0'))));
    }
}

void TestDisplayReading::readsAnyBytes_data()
{
    readsEachByteAsItsKey_data();
}

// Random bytes: the reading is well-formed UTF-16, keeps every byte that has
// no key, in order, and reads each word on its own: what comes before a space
// never changes how the text after it reads.
void TestDisplayReading::readsAnyBytes()
{
    QFETCH(Script, script);
    const QHash<int, QString> keys = keysOf(script);
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> byteOf(0, 255);
    std::uniform_int_distribution<int> lengthOf(0, 24);
    for (int round = 0; round < 3000; ++round) {
        QByteArray first;
        QByteArray second;
        for (int count = lengthOf(random); count > 0; --count)
            first += char(byteOf(random));
        for (int count = lengthOf(random); count > 0; --count)
            second += char(byteOf(random));
        const QByteArray whole = first + ' ' + second;
        const QString reading = read(whole, script);
        QVERIFY2(isWellFormed(reading), whole.toHex().constData());
        QVERIFY2(reading == read(first, script) + u' ' + read(second, script),
                 whole.toHex().constData());

        qsizetype from = 0;
        for (char byte : whole) {
            if (keys.contains(static_cast<unsigned char>(byte)))
                continue;
            from = reading.indexOf(QChar(static_cast<unsigned char>(byte)), from);
            QVERIFY2(from >= 0, whole.toHex().constData());
            ++from;
        }
    }
}

void TestDisplayReading::splitsWhereThePartsReadApart_data()
{
    readsEachByteAsItsKey_data();
}

// Random bytes, from the keys that reorder and join most: the reading found
// with its splits is the reading, and at each split the bytes before and
// after read on their own as the reading before and after its offset.
void TestDisplayReading::splitsWhereThePartsReadApart()
{
    QFETCH(Script, script);
    const QList<int> bytes = keysOf(script).keys();
    std::mt19937 random(20240614u);
    std::uniform_int_distribution<qsizetype> byteOf(0, bytes.size() - 1);
    std::uniform_int_distribution<int> lengthOf(0, 30);
    // Words where a split inside a cluster would move the short-i sign or the
    // reph: a nukta on a half letter keeps the half letter joined.
    const std::string words[] = {"iF,lap", "F,la-", "i\xA5,yaa", "isqait kIit-"};
    qsizetype splits = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int count = lengthOf(random); count > 0; --count)
            text += char(bytes[byteOf(random)]);
        if (round < int(std::size(words)))
            text = words[round];
        std::vector<ReadingSplit> found;
        const std::u16string reading = readDisplayTextInSplits(
            text, script, [&](const ReadingSplit &split) { found.push_back(split); });
        const QByteArray hex = QByteArray::fromStdString(text).toHex();
        QCOMPARE(reading, readDisplayText(text, script));
        QCOMPARE(found.front().byte, std::size_t(0));
        QCOMPARE(found.back().byte, text.size());
        QCOMPARE(found.back().offset, reading.size());
        for (std::size_t index = 0; index < found.size(); ++index) {
            const ReadingSplit &split = found[index];
            QVERIFY2(index == 0 || found[index - 1].byte < split.byte, hex.constData());
            QVERIFY2(readDisplayText(text.substr(0, split.byte), script) ==
                         reading.substr(0, split.offset),
                     hex.constData());
            QVERIFY2(readDisplayText(text.substr(split.byte), script) ==
                         reading.substr(split.offset),
                     hex.constData());
        }
        splits += qsizetype(found.size());
    }
    // Syllables are short: most of the random text splits somewhere.
    QVERIFY(splits > 3000 * 5);
}

void TestDisplayReading::appendsToTextAsItStands_data()
{
    readsEachByteAsItsKey_data();
}

// Reading into a buffer that holds text already appends the reading of the
// bytes on their own: nothing joins or composes with the text before them,
// which stays as it was, even a letter the first piece would join (A before
// the AA sign) or compose with (NA before the nukta).
void TestDisplayReading::appendsToTextAsItStands()
{
    QFETCH(Script, script);
    const QList<int> bytes = keysOf(script).keys();
    std::mt19937 random(20240615u);
    std::uniform_int_distribution<qsizetype> byteOf(0, bytes.size() - 1);
    std::uniform_int_distribution<int> lengthOf(0, 12);
    const std::u16string befores[] = {u"",       u"x",      u"\u0905",      u"\u0928",
                                      u"\u0A05", u"\u0A3E", u"\u0AA8\u0ACD"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int count = lengthOf(random); count > 0; --count)
            text += char(bytes[byteOf(random)]);
        const std::u16string &before = befores[round % std::size(befores)];
        std::u16string reading = before;
        readDisplayText(text, script, reading);
        QVERIFY2(reading == before + readDisplayText(text, script),
                 QByteArray::fromStdString(text).toHex().constData());
    }
}

QTEST_APPLESS_MAIN(TestDisplayReading)
#include "tst_displayreading.moc"
