#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "controls/label.h"
#include "testdata.h"
#include "testsupport.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <initializer_list>
#include <vector>

using namespace orvana;

namespace {

using testdata::Caption;

// The caption file's rows, by edition/window/control.
QHash<QString, Caption> captionFile()
{
    QHash<QString, Caption> captions;
    for (const Caption &caption :
         testdata::captionsOf(QStringLiteral(ORVANA_TEST_DATA "/display-text.tsv")))
        captions.insert(caption.name, caption);
    return captions;
}

const Caption &caption(const QString &key)
{
    static const QHash<QString, Caption> captions = captionFile();
    if (!captions.contains(key))
        qFatal("No caption %s in the caption file", qPrintable(key));
    return *captions.find(key);
}

QAccessibleInterface *interfaceOf(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("No accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QString nameOf(QObject *object)
{
    return interfaceOf(object)->text(QAccessible::Name);
}

// How a push button or menu item is given its caption: '&' doubled so that
// it shows rather than marking an access key.
QString buttonText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).replace(u'&', QStringLiteral("&&"));
}

// A text event as it reaches the platform, which would tell a screen reader.
struct TextEvent
{
    QObject *object = nullptr;
    QAccessible::Event type = QAccessible::InvalidEvent;
    int position = 0;
    QString removed;
    QString inserted;
};

struct Heard
{
    std::vector<TextEvent> text;
    std::vector<QAccessibleEvent *> all;
};

Heard &heard()
{
    static Heard events;
    return events;
}

// Stands where the platform would be: installed before the program's
// handler, it is the one the program's hands every event on to.
void hear(QAccessibleEvent *event)
{
    heard().all.push_back(event);
    TextEvent text{event->object(), event->type(), 0, {}, {}};
    if (event->type() == QAccessible::TextInserted) {
        const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        text.position = insert->changePosition();
        text.inserted = insert->textInserted();
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        text.position = remove->changePosition();
        text.removed = remove->textRemoved();
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        text.position = update->changePosition();
        text.removed = update->textRemoved();
        text.inserted = update->textInserted();
    } else {
        return;
    }
    heard().text.push_back(text);
}

bool hasLatinLetter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

// Hands an event to the update handlers installed, as Qt does when
// assistive technology is active. Offscreen it never is, and no public call
// makes it so, so Qt drops every event before any handler sees it.
void dispatch(QAccessibleEvent *event)
{
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(installed);
    QVERIFY(installed);
    installed(event);
}

// Reports each change to a multi-line box's text as Qt does when assistive
// technology is active: at the change's position, the text inserted (up to
// the document's end) and as many spaces as characters were removed.
void reportChangesAsQtDoes(QPlainTextEdit *box)
{
    QTextDocument *document = box->document();
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [box, document](int from, int removed, int added) {
                         QTextCursor cursor(document);
                         cursor.setPosition(from);
                         cursor.setPosition(std::min(document->characterCount() - 1, from + added),
                                            QTextCursor::KeepAnchor);
                         const QString inserted = cursor.selectedText();
                         const QString spaces(removed, u' ');
                         if (removed == 0) {
                             QAccessibleTextInsertEvent event(box, from, inserted);
                             dispatch(&event);
                         } else if (added == 0) {
                             QAccessibleTextRemoveEvent event(box, from, spaces);
                             dispatch(&event);
                         } else {
                             QAccessibleTextUpdateEvent event(box, from, spaces, inserted);
                             dispatch(&event);
                         }
                     });
}

// What lies between the common start and the common end of two texts, in the
// first and in the second.
std::pair<QString, QString> changeBetween(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return {before.mid(start, before.size() - start - end), after.mid(start, after.size() - start - end)};
}

// Types keys into a control: '\b' is Backspace, '\a' selects everything,
// '\n' is Return.
void typeKeys(QWidget *control, const QByteArray &keys)
{
    for (const char key : keys) {
        if (key == '\b')
            QTest::keyClick(control, Qt::Key_Backspace);
        else if (key == '\a')
            QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        else if (key == '\n')
            QTest::keyClick(control, Qt::Key_Return);
        else
            QTest::keyClick(control, key);
    }
}

} // namespace

// What assistive technology reads from the windows, offscreen: display-font
// captions read as their Unicode reading while the controls keep drawing the
// same bytes, English captions as they are, and the typing box as what was
// typed in it.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsReadAsTheirCaptions_data();
    void controlsReadAsTheirCaptions();
    void englishControlsKeepTheirText();
    void controlsAreNamedByTheirCaptions_data();
    void controlsAreNamedByTheirCaptions();
    void menuReadsAsItsCaptions_data();
    void menuReadsAsItsCaptions();
    void typingBoxReadsWhatWasTyped_data();
    void typingBoxReadsWhatWasTyped();
    void typingEchoesTheReading_data();
    void typingEchoesTheReading();
    void otherEventsPassUnchanged();
    void caretStepsByReading();
    void editingTheReadingTypesKeys();

private:
    testsupport::Program &start(const QString &edition)
    {
        m_program = std::make_unique<testsupport::Program>(testsupport::editionNamed(edition));
        return *m_program;
    }

    std::unique_ptr<testsupport::Program> m_program;
};

void TestAccessibility::initTestCase()
{
    // No program has started yet, so the program's handler is installed
    // after this one and forwards to it.
    QVERIFY(!QAccessible::installUpdateHandler(hear));
}

void TestAccessibility::init()
{
    heard() = {};
}

void TestAccessibility::cleanup()
{
    m_program.reset();
}

void TestAccessibility::controlsReadAsTheirCaptions_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");

    const struct
    {
        const char *window;
        const char *control;
        QAccessible::Role role;
    } controls[] = {
        {"orvana", "cmdStart", QAccessible::Button},
        {"orvana", "cmdLaunch", QAccessible::Button},
        {"orvana", "cmdQuit", QAccessible::Button},
        {"orvana", "lblPrompt", QAccessible::Notification},
        {"orvana", "Label4", QAccessible::StaticText},
        {"frmVersion", "Command1", QAccessible::Button},
        {"MDIhow_to_get", "lblHow_to_get", QAccessible::StaticText},
        {"MDIhow_to_get", "cmdChield_out", QAccessible::Button},
    };
    for (const EditionEntry &entry : allEditions) {
        const std::string edition(entry.name);
        for (const auto &control : controls) {
            QTest::addRow("%s/%s/%s", edition.c_str(), control.window, control.control)
                << QString::fromStdString(edition) << QString::fromLatin1(control.window)
                << QString::fromLatin1(control.control) << int(control.role);
        }
    }
}

void TestAccessibility::controlsReadAsTheirCaptions()
{
    QFETCH(QString, edition);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);

    testsupport::Program &program = start(edition);
    QWidget *widget = testsupport::windowControl(program.windows, window, control);
    const Caption &expected = caption(edition + u'/' + window + u'/' + control);

    QCOMPARE(nameOf(widget), expected.reading);
    QCOMPARE(int(interfaceOf(widget)->role()), role);
    if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), buttonText(expected.bytes));
    else
        QCOMPARE(qobject_cast<Label *>(widget)->text(), QString::fromLatin1(expected.bytes));
}

void TestAccessibility::englishControlsKeepTheirText()
{
    testsupport::Program &program = start(QStringLiteral("devanagari"));
    const QWidget &main = program.windows.mainWindow();
    const QWidget &panel = testsupport::contactPanelOf(program.windows.MDIhow_to_get());
    using testsupport::controlOf;
    // English labels and labels in the default control font.
    for (Label *label : {controlOf<Label>(main, "lblMessage"), controlOf<Label>(main, "Label5"),
                         controlOf<Label>(panel, "Label1"), controlOf<Label>(panel, "Label2")}) {
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(nameOf(label), label->text());
        QVERIFY(label->accessibleName().isEmpty());
    }
    auto *speed = controlOf<QLineEdit>(main, "txtSpeed");
    QCOMPARE(interfaceOf(speed)->text(QAccessible::Value), speed->text());
}

// The boxes and the photograph are named by the captions beside or under
// them, and each is found from the other; pictures are images, and those
// that are decoration have no name.
void TestAccessibility::controlsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<QString>("edition");
    for (const EditionEntry &entry : allEditions) {
        const std::string edition(entry.name);
        QTest::newRow(edition.c_str()) << QString::fromStdString(edition);
    }
}

void TestAccessibility::controlsAreNamedByTheirCaptions()
{
    QFETCH(QString, edition);

    testsupport::Program &program = start(edition);
    const QWidget &main = program.windows.mainWindow();
    const struct
    {
        const char *control;
        const char *caption;
        QAccessible::Role role;
    } named[] = {
        {"txtHindi", "Label3", QAccessible::EditableText},
        {"txtSpeed", "Label4", QAccessible::EditableText},
        {"Picture1", "lblName", QAccessible::Graphic},
    };
    for (const auto &entry : named) {
        QWidget *control = testsupport::controlOf<QWidget>(main, entry.control);
        QWidget *label = testsupport::controlOf<QWidget>(main, entry.caption);
        const QString reading = nameOf(label);
        QVERIFY(!reading.isEmpty() && !hasLatinLetter(reading));
        QCOMPARE(nameOf(control), reading);
        QCOMPARE(int(interfaceOf(control)->role()), int(entry.role));
        const auto captionFor = interfaceOf(label)->relations(QAccessible::Labelled);
        QCOMPARE(captionFor.size(), 1);
        QCOMPARE(captionFor[0].first->object(), control);
        // Qt's own one-line box knows only its own kind of label.
        if (qobject_cast<QLineEdit *>(control))
            continue;
        const auto labelledBy = interfaceOf(control)->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy[0].first->object(), label);
    }

    const QWidget &panel = testsupport::contactPanelOf(program.windows.MDIhow_to_get());
    for (QWidget *decoration :
         {testsupport::controlOf<QWidget>(main, "imgRocket"),
          testsupport::controlOf<QWidget>(panel, "Picture2"),
          testsupport::controlOf<QWidget>(panel, "Picture5")}) {
        QCOMPARE(int(interfaceOf(decoration)->role()), int(QAccessible::Graphic));
        QVERIFY(nameOf(decoration).isEmpty());
    }
    QCOMPARE(int(interfaceOf(const_cast<QWidget *>(&panel))->role()), int(QAccessible::Pane));
    QCOMPARE(int(interfaceOf(&program.windows.MDIhow_to_get())->role()), int(QAccessible::Dialog));
}

void TestAccessibility::menuReadsAsItsCaptions_data()
{
    QTest::addColumn<QString>("edition");
    for (const EditionEntry &entry : allEditions) {
        const std::string edition(entry.name);
        QTest::newRow(edition.c_str()) << QString::fromStdString(edition);
    }
}

// Read the way a screen reader walks the menus: from the menu bar to its
// entry, and from the menu to its items.
void TestAccessibility::menuReadsAsItsCaptions()
{
    QFETCH(QString, edition);
    MainWindow &main = start(edition).windows.mainWindow();
    auto *info = main.findChild<QMenu *>(QStringLiteral("Info"));
    QVERIFY(info);
    const Caption &infoCaption = caption(edition + QStringLiteral("/menu/Info"));
    const Caption &version = caption(edition + QStringLiteral("/menu/version"));
    const Caption &howToGet = caption(edition + QStringLiteral("/menu/how_to_get"));

    QAccessibleInterface *bar = interfaceOf(main.menuBar());
    QCOMPARE(bar->childCount(), 1);
    QAccessibleInterface *entry = bar->child(0);
    QCOMPARE(entry->text(QAccessible::Name), infoCaption.reading);
    QCOMPARE(int(entry->role()), int(QAccessible::MenuItem));
    QCOMPARE(bar->indexOfChild(entry), 0);
    QCOMPARE(nameOf(info), infoCaption.reading);

    QAccessibleInterface *menu = interfaceOf(info);
    QCOMPARE(menu->childCount(), 3);
    QCOMPARE(menu->child(0)->text(QAccessible::Name), version.reading);
    QCOMPARE(int(menu->child(1)->role()), int(QAccessible::Separator));
    QCOMPARE(menu->child(2)->text(QAccessible::Name), howToGet.reading);
    QCOMPARE(menu->child(0)->parent()->object(), info);

    QCOMPARE(info->title(), buttonText(infoCaption.bytes));
    QCOMPARE(info->actions().at(0)->text(), buttonText(version.bytes));
    QCOMPARE(info->actions().at(2)->text(), buttonText(howToGet.bytes));
}

void TestAccessibility::typingBoxReadsWhatWasTyped_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QString>("reading");

    QTest::newRow("devanagari") << QStringLiteral("devanagari") << QByteArray("ihmaalaya")
                                << QStringLiteral("हिमालय");
    QTest::newRow("devanagari, two lines")
        << QStringLiteral("devanagari") << QByteArray("Baart\nkIit-")
        << QStringLiteral("भारत\nकीर्ति");
    QTest::newRow("gurmukhi") << QStringLiteral("gurmukhi") << QByteArray("pMjab")
                              << QStringLiteral("ਪੰਜਾਬ");
    QTest::newRow("gujarati") << QStringLiteral("gujarati") << QByteArray("saaqa")
                              << QStringLiteral("સાથ");
}

void TestAccessibility::typingBoxReadsWhatWasTyped()
{
    QFETCH(QString, edition);
    QFETCH(QByteArray, typed);
    QFETCH(QString, reading);

    testsupport::Program &program = start(edition);
    auto *box = testsupport::controlOf<QPlainTextEdit>(program.windows.mainWindow(), "txtHindi");
    box->setFocus();
    const QList<QByteArray> lines = typed.split('\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QString::fromLatin1(lines[line]));
    }
    QCOMPARE(box->toPlainText(), QString::fromLatin1(typed));

    QAccessibleInterface *interface = interfaceOf(box);
    QCOMPARE(int(interface->role()), int(QAccessible::EditableText));
    QCOMPARE(interface->text(QAccessible::Value), reading);
    QAccessibleTextInterface *text = interface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), reading.size());
    QCOMPARE(text->text(0, text->characterCount()), reading);
    QCOMPARE(text->cursorPosition(), reading.size());

    // A line break splits the text cleanly: the reading's position after it
    // is the position after it in the box.
    if (const qsizetype lineBreak = typed.indexOf('\n'); lineBreak >= 0) {
        const int afterBreak = static_cast<int>(reading.indexOf(u'\n')) + 1;
        text->setCursorPosition(afterBreak);
        QCOMPARE(box->textCursor().position(), lineBreak + 1);
        QCOMPARE(text->cursorPosition(), afterBreak);
    }

    // Selecting everything through the text interface selects every byte.
    text->setSelection(0, 0, text->characterCount());
    QCOMPARE(box->textCursor().selectedText().size(), typed.size());
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, reading.size());
}

// Keys typed into the typing box, the reading they end with, and the last
// key's change to it. A stem key that completes a half letter only takes the
// half letter's virama away; a reph typed last goes into the middle.
void TestAccessibility::typingEchoesTheReading_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("lastRemoved");
    QTest::addColumn<QString>("lastInserted");

    QTest::newRow("devanagari") << QStringLiteral("devanagari") << QByteArray("Baart")
                                << QStringLiteral("भारत") << QString() << QStringLiteral("त");
    QTest::newRow("devanagari, sign typed before its letter")
        << QStringLiteral("devanagari") << QByteArray("ihmaalaya") << QStringLiteral("हिमालय")
        << QStringLiteral("्") << QString();
    QTest::newRow("devanagari, reph typed after its syllable")
        << QStringLiteral("devanagari") << QByteArray("kIit-") << QStringLiteral("कीर्ति")
        << QString() << QStringLiteral("र्");
    QTest::newRow("devanagari, backspace")
        << QStringLiteral("devanagari") << QByteArray("Baart\b") << QStringLiteral("भार")
        << QStringLiteral("त") << QString();
    QTest::newRow("devanagari, typed over a selection")
        << QStringLiteral("devanagari") << QByteArray("Baart\ak") << QStringLiteral("क")
        << QStringLiteral("भारत") << QStringLiteral("क");
    QTest::newRow("devanagari, second line")
        << QStringLiteral("devanagari") << QByteArray("Baart\nk") << QStringLiteral("भारत\nक")
        << QString() << QStringLiteral("क");
    QTest::newRow("devanagari, half letter first")
        << QStringLiteral("devanagari") << QByteArray("B") << QStringLiteral("भ्") << QString()
        << QStringLiteral("भ्");
    QTest::newRow("gurmukhi") << QStringLiteral("gurmukhi") << QByteArray("pMjab")
                              << QStringLiteral("ਪੰਜਾਬ") << QString() << QStringLiteral("ਬ");
    QTest::newRow("gujarati") << QStringLiteral("gujarati") << QByteArray("saaqa")
                              << QStringLiteral("સાથ") << QStringLiteral("્") << QString();
}

// Every change typed is heard as a change to the reading: applied one after
// the other to the reading before, the changes give the box's reading after
// each key, and none of them carries the Latin letters typed.
void TestAccessibility::typingEchoesTheReading()
{
    QFETCH(QString, edition);
    QFETCH(QByteArray, keys);
    QFETCH(QString, reading);
    QFETCH(QString, lastRemoved);
    QFETCH(QString, lastInserted);

    testsupport::Program &program = start(edition);
    auto *box = testsupport::controlOf<QPlainTextEdit>(program.windows.mainWindow(), "txtHindi");
    reportChangesAsQtDoes(box);
    box->setFocus();
    QAccessibleInterface *interface = interfaceOf(box);
    QString echoed = interface->text(QAccessible::Value);
    for (qsizetype index = 0; index < keys.size(); ++index) {
        heard() = {};
        typeKeys(box, keys.mid(index, 1));
        const QString before = echoed;
        QString newestInsertion;
        for (const TextEvent &event : heard().text) {
            QCOMPARE(event.object, box);
            QVERIFY2(!hasLatinLetter(event.removed + event.inserted),
                     qPrintable(event.removed + u'|' + event.inserted));
            // A screen reader echoes an insertion of one character only, so
            // what one key adds arrives a character at a time.
            QVERIFY2(event.inserted.size() <= 1, qPrintable(event.inserted));
            QCOMPARE(echoed.mid(event.position, event.removed.size()), event.removed);
            echoed.replace(event.position, event.removed.size(), event.inserted);
            if (!event.inserted.isEmpty())
                newestInsertion = event.inserted;
        }
        QCOMPARE(echoed, interface->text(QAccessible::Value));
        const auto [removed, inserted] = changeBetween(before, echoed);
        // Of several insertions in a row a screen reader presents the newest:
        // that must be the letter the key added, not its virama.
        QCOMPARE(newestInsertion, inserted.left(1));
        if (index == keys.size() - 1) {
            QCOMPARE(removed, lastRemoved);
            QCOMPARE(inserted, lastInserted);
        }
    }
    QCOMPARE(echoed, reading);
    QVERIFY(!heard().text.empty());
}

// Events for other controls, for a multi-line box that is not readable, and
// the box's events that are not about its text, are handed on as they came.
void TestAccessibility::otherEventsPassUnchanged()
{
    testsupport::Program &program = start(QStringLiteral("devanagari"));
    const QWidget &main = program.windows.mainWindow();
    auto *speed = testsupport::controlOf<QLineEdit>(main, "txtSpeed");
    auto *box = testsupport::controlOf<QPlainTextEdit>(main, "txtHindi");
    QPlainTextEdit plainBox;
    plainBox.setPlainText(QStringLiteral("Baart"));

    QAccessibleTextInsertEvent speedInsert(speed, 0, QStringLiteral("k"));
    QAccessibleTextRemoveEvent speedRemove(speed, 0, QStringLiteral("k"));
    QAccessibleTextInsertEvent plainInsert(&plainBox, 4, QStringLiteral("t"));
    QAccessibleTextCursorEvent caret(box, 0);
    QAccessibleEvent focus(box, QAccessible::Focus);
    QAccessibleValueChangeEvent value(speed, 12);
    for (QAccessibleEvent *event : std::initializer_list<QAccessibleEvent *>{
             &speedInsert, &speedRemove, &plainInsert, &caret, &focus, &value}) {
        heard() = {};
        dispatch(event);
        QCOMPARE(heard().all, std::vector<QAccessibleEvent *>{event});
    }
    QCOMPARE(speedInsert.textInserted(), QStringLiteral("k"));
    QCOMPARE(plainInsert.textInserted(), QStringLiteral("t"));
}

// Each arrow press moves the caret one character of the reading, so that a
// screen reader speaks every letter once; bytes inside a syllable have no
// place of their own to stop at.
void TestAccessibility::caretStepsByReading()
{
    testsupport::Program &program = start(QStringLiteral("devanagari"));
    auto *box = testsupport::controlOf<QPlainTextEdit>(program.windows.mainWindow(), "txtHindi");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Baart ihndI")); // भारत हिन्दी
    QAccessibleTextInterface *text = interfaceOf(box)->textInterface();

    QTest::keyClick(box, Qt::Key_Home);
    const auto placesAfterPresses = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        std::vector<int> places;
        for (int press = 0; press < 7; ++press) {
            QTest::keyClick(box, key, modifiers);
            places.push_back(text->cursorPosition());
        }
        return places;
    };
    QCOMPARE(placesAfterPresses(Qt::Key_Right, Qt::NoModifier),
             (std::vector<int>{2, 3, 4, 5, 7, 11, 11}));
    QCOMPARE(placesAfterPresses(Qt::Key_Left, Qt::NoModifier),
             (std::vector<int>{7, 5, 4, 3, 2, 0, 0}));

    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(7, 11));
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("ndI"));
}

// What a screen reader's user edits is Unicode at reading positions; the box
// gets the keys that type it.
void TestAccessibility::editingTheReadingTypesKeys()
{
    testsupport::Program &program = start(QStringLiteral("devanagari"));
    auto *box = testsupport::controlOf<QPlainTextEdit>(program.windows.mainWindow(), "txtHindi");
    box->setPlainText(QStringLiteral("Baart"));
    QAccessibleEditableTextInterface *edit = interfaceOf(box)->editableTextInterface();
    QVERIFY(edit);

    edit->insertText(4, QString::fromUtf8(" हिन्दी"));
    QCOMPARE(box->toPlainText(), QStringLiteral("Baart ihndI"));
    edit->deleteText(0, 5);
    QCOMPARE(box->toPlainText(), QStringLiteral("ihndI"));
    edit->replaceText(0, 6, QString::fromUtf8("भारत"));
    QCOMPARE(box->toPlainText(), QStringLiteral("Baart"));
    edit->deleteText(3, 99);
    QCOMPARE(box->toPlainText(), QStringLiteral("Baart"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
