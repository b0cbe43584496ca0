#include "text/utf8.h"

#include <QString>
#include <QTest>

#include <string>

using namespace orvana::text;

// orvana-text's UTF-8 against Qt's: the encoder takes shortcuts for the
// scripts' blocks, so every character is checked, not a sample.
class TestUtf8 : public QObject
{
    Q_OBJECT

private slots:
    void encodesEveryCharacterAsQtDoes();
    void decodesWhatItEncodes();
};

namespace {

// Every character of the basic plane but the surrogates, then a few beyond
// it as surrogate pairs, one after another.
std::u16string everyCharacter()
{
    std::u16string text;
    for (char32_t code = 0; code < 0x10000; ++code) {
        if (code < 0xD800 || code > 0xDFFF)
            text += static_cast<char16_t>(code);
    }
    for (const char32_t code : {0x10000u, 0x1F600u, 0x10FFFFu}) {
        const char32_t offset = code - 0x10000;
        text += static_cast<char16_t>(0xD800 + (offset >> 10));
        text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
    return text;
}

} // namespace

// One character at a time, so that a wrong length shows where it is, and
// all at once, so that each character is written after any other kind.
void TestUtf8::encodesEveryCharacterAsQtDoes()
{
    const std::u16string text = everyCharacter();
    for (std::size_t index = 0; index < text.size(); ++index) {
        const std::size_t length = text[index] >= 0xD800 && text[index] <= 0xDBFF ? 2 : 1;
        const std::u16string_view character = std::u16string_view(text).substr(index, length);
        std::string out = "x";
        appendUtf8(character, out);
        // Qt drops a byte order mark at the start of a text: none is.
        const QByteArray expected =
            QString::fromStdU16String(u"x" + std::u16string(character)).toUtf8();
        QVERIFY2(out == expected.toStdString(), qPrintable(QString::number(text[index], 16)));
        index += length - 1;
    }
    std::string out = "x";
    appendUtf8(text, out);
    QCOMPARE(QByteArray::fromStdString(out), QString::fromStdU16String(u"x" + text).toUtf8());
}

void TestUtf8::decodesWhatItEncodes()
{
    const std::u16string text = everyCharacter();
    std::string bytes;
    appendUtf8(text, bytes);
    std::u16string decoded;
    QVERIFY(!appendUtf16(bytes, decoded));
    QVERIFY(decoded == text);
    QCOMPARE(characterCount(text), std::size_t(0x10000 - 0x800 + 3));
}

QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
