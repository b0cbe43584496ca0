/*
 * Tests how a TypingBox moves text through the clipboard: copy and cut must offer the Unicode
 * reading as plain text together with the box's own characters under the script's display-text
 * MIME type, paste between boxes of one script must take those characters back exactly, and plain
 * Unicode pasted in must become display-font keys. Each test builds a box with no parent, sets a
 * selection through a QTextCursor, calls copy, cut or paste, and compares the clipboard or the
 * box's text. cleanup empties the clipboard after each run, so that one test's offer never reaches
 * another test's paste.
 */
#include "accessibility/accessibility.h"
#include "controls/typingbox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>

using namespace orvana;

// Lets Script values sit in QTest data columns and come out through QFETCH.
Q_DECLARE_METATYPE(orvana::Script)

// What leaves the typing box for other programs is the script as Unicode, and
// what comes in from them is typed with the display font's keys; between two
// boxes of the same script the characters travel unchanged.
class TestTypingBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void copyOffersTheReading_data();
    void copyOffersTheReading();
    void cutLeavesTheRestAndOffersTheReading();
    void pasteBetweenBoxesKeepsEveryCharacter();
    void pastedUnicodeIsTyped_data();
    void pastedUnicodeIsTyped();
    void anotherScriptsCharactersAreReadNotTaken();
};

namespace {

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Every character the box holds; toPlainText() would give a no-break space
// (a key of every layout) as a plain one.
QString heldText(const TypingBox &box)
{
    // The raw text separates paragraphs with U+2029; turning it into '\n' lets the result be
    // compared with expected strings written with "\n".
    return box.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

void TestTypingBox::cleanup()
{
    QApplication::clipboard()->clear();
}

void TestTypingBox::copyOffersTheReading_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("reading");

    // 0 to 11 covers both words and the line end between them: 5 + 1 + 5 characters.
    QTest::newRow("two lines") << Script::Devanagari << QStringLiteral("Baart\nihndI") << 0 << 11
                               << fromUtf8("भारत\nहिन्दी");
    // Position 6 is just after "Baart ", so the selection is only "ihndI".
    QTest::newRow("one word of two") << Script::Devanagari << QStringLiteral("Baart ihndI") << 6
                                     << 11 << fromUtf8("हिन्दी");
    QTest::newRow("gurmukhi") << Script::Gurmukhi << QStringLiteral("pMjabI") << 0 << 6
                              << fromUtf8("ਪੰਜਾਬੀ");
    QTest::newRow("gujarati") << Script::Gujarati << QStringLiteral("gaujratI") << 0 << 8
                              << fromUtf8("ગુજરાતી");
    // The Gurmukhi word is six code units, so 0 to 12 selects everything; the Gurmukhi characters
    // come through the Devanagari reading unchanged.
    QTest::newRow("kept characters stay") << Script::Devanagari << fromUtf8("Baart ਪੰਜਾਬੀ") << 0
                                          << 12 << fromUtf8("भारत ਪੰਜਾਬੀ");
}

void TestTypingBox::copyOffersTheReading()
{
    QFETCH(Script, script);
    QFETCH(QString, bytes);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, reading);

    TypingBox box(bytes, script, nullptr);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.copy();

    const QMimeData *offered = QApplication::clipboard()->mimeData();
    QVERIFY(offered);
    QCOMPARE(offered->text(), reading);
    // The display-text entry holds exactly the selected characters as UTF-8, so for "one word of
    // two" it is bytes.mid(6, 5), which is "ihndI".
    QCOMPARE(QString::fromUtf8(offered->data(displayTextMimeType(script))), bytes.mid(from, to - from));
    // Copying must leave the box's own text untouched.
    QCOMPARE(box.toPlainText(), bytes);
}

void TestTypingBox::cutLeavesTheRestAndOffersTheReading()
{
    TypingBox box(QStringLiteral("Baart ihndI"), Script::Devanagari, nullptr);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.cut();

    // The cut took positions 0 to 6, "Baart" together with its space, so the clipboard reading
    // keeps that trailing space.
    QCOMPARE(box.toPlainText(), QStringLiteral("ihndI"));
    QCOMPARE(QApplication::clipboard()->text(), fromUtf8("भारत "));
}

void TestTypingBox::pasteBetweenBoxesKeepsEveryCharacter()
{
    // Every byte a line can hold, in an order no typist would use: its
    // reading merges and reorders, so typing the reading again would not give
    // these bytes back.
    QString bytes;
    // QChar(byte) gives the code points U+0020 to U+00FF, 224 characters, and these include the
    // no-break space that heldText keeps.
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        bytes += QChar(byte);
    bytes += QStringLiteral("\nBaart");

    TypingBox source(bytes, Script::Devanagari, nullptr);
    source.selectAll();
    source.copy();
    // Retyping the reading must differ from the bytes, so the equality checked below can only come
    // from the display-text entry, not from typing the reading again.
    QVERIFY(typedForDisplay(QApplication::clipboard()->text(), Script::Devanagari) != bytes);

    TypingBox target(QStringLiteral("[]"), Script::Devanagari, nullptr);
    QTextCursor cursor = target.textCursor();
    // Position 1 lies between the brackets, so the result also shows that nothing before or after
    // the paste was lost.
    cursor.setPosition(1);
    target.setTextCursor(cursor);
    target.paste();
    QCOMPARE(heldText(target), QLatin1Char('[') + bytes + QLatin1Char(']'));
}

void TestTypingBox::pastedUnicodeIsTyped_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typed");

    const auto row = [](const char *name, Script script, const char *pasted, const QString &typed) {
        QTest::newRow(name) << script << fromUtf8(pasted) << typed;
    };
    row("half letter and stem", Script::Devanagari, "भारत", QStringLiteral("Baart"));
    row("short i before its cluster", Script::Devanagari, "हिन्दी", QStringLiteral("ihndI"));
    row("nukta letter", Script::Devanagari, "क़लम", QStringLiteral("\xCBlama"));
    row("two lines", Script::Devanagari, "भारत\nहिन्दी", QStringLiteral("Baart\nihndI"));
    // Latin letters are already keys of the font, so they pass through as they are.
    row("latin letters are keys", Script::Devanagari, "Baart", QStringLiteral("Baart"));
    row("another script is kept", Script::Devanagari, "भारत ਪੰਜਾਬੀ abc",
        fromUtf8("Baart ਪੰਜਾਬੀ abc"));
    row("gurmukhi", Script::Gurmukhi, "ਪੰਜਾਬੀ", QStringLiteral("pMjabI"));
    row("gujarati", Script::Gujarati, "ગુજરાતી ભારત", QStringLiteral("gaujratI Baart"));
}

void TestTypingBox::pastedUnicodeIsTyped()
{
    QFETCH(Script, script);
    QFETCH(QString, pasted);
    QFETCH(QString, typed);

    // setText offers only plain text, with no display-text entry, so the paste has to type the
    // Unicode.
    QApplication::clipboard()->setText(pasted);
    // An empty box, so its whole text afterwards is the typed paste.
    TypingBox box(QString(), script, nullptr);
    box.paste();
    QCOMPARE(box.toPlainText(), typed);
}

void TestTypingBox::anotherScriptsCharactersAreReadNotTaken()
{
    // The Gurmukhi box's characters are keys of another font: the Devanagari
    // box takes the reading it offers, never those keys.
    TypingBox gurmukhi(QStringLiteral("pMjabI"), Script::Gurmukhi, nullptr);
    gurmukhi.selectAll();
    gurmukhi.copy();

    TypingBox devanagari(QString(), Script::Devanagari, nullptr);
    devanagari.paste();
    // The expected text is the Gurmukhi reading itself, just as another script's characters are
    // kept in the row "another script is kept".
    QCOMPARE(devanagari.toPlainText(), fromUtf8("ਪੰਜਾਬੀ"));
}

// Runs the tests under an application object, which the clipboard and widgets need.
QTEST_MAIN(TestTypingBox)
#include "tst_typingbox.moc"
