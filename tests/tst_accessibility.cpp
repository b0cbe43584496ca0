#include "info/contactframe.h"
#include "info/versionwindow.h"
#include "platform/label.h"
#include "testdata.h"
#include "testsupport.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace orvana;

namespace {

struct Caption
{
    QByteArray bytes;
    QString reading;
};

// The caption file's rows, by edition/window/control.
QHash<QString, Caption> captionFile()
{
    QHash<QString, Caption> captions;
    for (const QStringList &row :
         testdata::rowsOf(QStringLiteral(ORVANA_TEST_DATA "/display-text.tsv")))
        captions.insert(row.mid(0, 3).join(u'/'), {testdata::bytesOf(row[3]), row[4]});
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

} // namespace

// What assistive technology reads from the windows, offscreen: display-font
// captions read as their Unicode reading while the controls keep drawing the
// same bytes, English captions as they are, and the typing box as what was
// typed in it.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void controlsReadAsTheirCaptions_data();
    void controlsReadAsTheirCaptions();
    void englishControlsKeepTheirText();
    void menuReadsAsItsCaptions_data();
    void menuReadsAsItsCaptions();
    void typingBoxReadsWhatWasTyped_data();
    void typingBoxReadsWhatWasTyped();

private:
    testsupport::Program &start(const QString &edition)
    {
        m_program = std::make_unique<testsupport::Program>(testsupport::editionNamed(edition));
        return *m_program;
    }

    std::unique_ptr<testsupport::Program> m_program;
};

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
        {"orvana", "lblPrompt", QAccessible::StaticText},
        {"orvana", "Label4", QAccessible::StaticText},
        {"frmVersion", "Command1", QAccessible::Button},
        {"MDIhow_to_get", "lblHow_to_get", QAccessible::StaticText},
        {"MDIhow_to_get", "cmdChield_out", QAccessible::Button},
    };
    for (const char *edition : {"devanagari", "gurmukhi", "gujarati"}) {
        for (const auto &control : controls) {
            QTest::addRow("%s/%s/%s", edition, control.window, control.control)
                << QString::fromLatin1(edition) << QString::fromLatin1(control.window)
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
    const ControlSet &controls = window == u"orvana" ? program.windows.orvana().controls()
                                 : window == u"frmVersion"
                                     ? program.windows.frmVersion().controls()
                                     : program.windows.MDIhow_to_get().panelControls();
    QWidget *widget = controls.get<QWidget>(control.toStdString());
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
    const ControlSet &main = program.windows.orvana().controls();
    const ControlSet &panel = program.windows.MDIhow_to_get().panelControls();
    // English labels and labels in the default control font.
    for (Label *label : {main.get<Label>("lblMessage"), main.get<Label>("Label5"),
                         panel.get<Label>("Label1"), panel.get<Label>("Label2")}) {
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(nameOf(label), label->text());
        QVERIFY(label->accessibleName().isEmpty());
    }
    auto *speed = main.get<QLineEdit>("txtSpeed");
    QCOMPARE(interfaceOf(speed)->text(QAccessible::Value), speed->text());
    QVERIFY(speed->accessibleName().isEmpty());
}

void TestAccessibility::menuReadsAsItsCaptions_data()
{
    QTest::addColumn<QString>("edition");
    for (const char *edition : {"devanagari", "gurmukhi", "gujarati"})
        QTest::newRow(edition) << QString::fromLatin1(edition);
}

// Read the way a screen reader walks the menus: from the menu bar to its
// entry, and from the menu to its items.
void TestAccessibility::menuReadsAsItsCaptions()
{
    QFETCH(QString, edition);
    MainWindow &main = start(edition).windows.orvana();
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
    auto *box = program.windows.orvana().controls().get<QPlainTextEdit>("txtHindi");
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
