#include "platform/accessibility.h"

#include "platform/label.h"
#include "reading/displayreading.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace orvana {

namespace {

// Dynamic properties that record what makeReadable() prepared; the factory
// looks for them when an interface is first asked for.
constexpr char readingProperty[] = "orvanaReading";
constexpr char scriptProperty[] = "orvanaReadingScript";

QString readingOfBytes(QStringView latin1, Script script)
{
    const QByteArray bytes = latin1.toLatin1();
    return QString::fromStdU16String(readDisplayText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), script));
}

// Positions in the typing box's text (one character per byte) and in its
// reading. Only where the text splits cleanly, so that its two parts read as
// the whole does, is there a position in the reading; a position inside a
// syllable maps to the clean split before it. Finding the clean splits takes
// time quadratic in the text's length, which is fine for a typing box.
class Positions
{
public:
    Positions() : m_toReading{0} {}

    Positions(const QString &text, Script script) : m_reading(readingOf(text, script))
    {
        m_toReading.reserve(static_cast<std::size_t>(text.size()) + 1);
        int offset = 0;
        for (qsizetype position = 0; position <= text.size(); ++position) {
            const QString before = readingOf(text.left(position), script);
            if (m_reading.startsWith(before))
                offset = std::max(offset, static_cast<int>(before.size()));
            m_toReading.push_back(offset);
        }
    }

    const QString &reading() const { return m_reading; }

    int toReading(int position) const
    {
        const int last = static_cast<int>(m_toReading.size()) - 1;
        return m_toReading[static_cast<std::size_t>(std::clamp(position, 0, last))];
    }

    // The first text position that reads at or past the offset.
    int toText(int offset) const
    {
        const auto found = std::lower_bound(m_toReading.begin(), m_toReading.end(), offset);
        return static_cast<int>(std::min(found - m_toReading.begin(),
                                         static_cast<std::ptrdiff_t>(m_toReading.size() - 1)));
    }

private:
    QString m_reading;
    std::vector<int> m_toReading;
};

// The typing box as a screen reader sees it: its content is the reading of
// the bytes typed, in reading positions. It offers no editing through the
// accessibility layer; the user types with the keyboard, as before.
class ReadableTypingBox : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    ReadableTypingBox(QPlainTextEdit *box, Script script)
        : QAccessibleWidget(box, QAccessible::EditableText), m_script(script)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return positions().reading();
        return QAccessibleWidget::text(kind);
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = 0;
        *end = 0;
        const QTextCursor cursor = box()->textCursor();
        if (index != 0 || !cursor.hasSelection())
            return;
        const Positions &map = positions();
        *start = map.toReading(cursor.selectionStart());
        *end = map.toReading(cursor.selectionEnd());
    }

    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }

    void addSelection(int start, int end) override { setSelection(0, start, end); }

    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }

    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        const Positions &map = positions();
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(map.toText(start));
        cursor.setPosition(map.toText(end), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }

    int cursorPosition() const override
    {
        return positions().toReading(box()->textCursor().position());
    }

    void setCursorPosition(int position) override
    {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(positions().toText(position));
        box()->setTextCursor(cursor);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString &reading = positions().reading();
        if (startOffset < 0 || endOffset < startOffset || endOffset > reading.size())
            return {};
        return reading.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(positions().reading().size()); }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(positions().toText(offset));
        QRect rect = box()->cursorRect(cursor);
        rect.moveTopLeft(box()->viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(local))
            return -1;
        return positions().toReading(box()->cursorForPosition(local).position());
    }

    void scrollToSubstring(int startIndex, int) override
    {
        setCursorPosition(startIndex);
        box()->ensureCursorVisible();
    }

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QPlainTextEdit *box() const { return static_cast<QPlainTextEdit *>(widget()); }

    // Made again only when the text has changed: a screen reader asks for
    // many positions of the same text in a row.
    const Positions &positions() const
    {
        const QString text = box()->toPlainText();
        if (m_positionsText != text) {
            m_positions = Positions(text, m_script);
            m_positionsText = text;
        }
        return m_positions;
    }

    Script m_script;
    mutable std::optional<QString> m_positionsText;
    mutable Positions m_positions;
};

// A Label is static text named by its caption: Qt takes it for a plain frame
// and would give it no name at all. A display-font label's accessible name,
// set by makeReadable(), takes the caption's place.
class ReadableLabel : public QAccessibleWidget
{
public:
    explicit ReadableLabel(Label *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<Label *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// A menu item, or the menu bar's entry for a menu, named by its reading.
// Qt's own menu item takes its name from the action's text, which is the
// display-font bytes, and offers no way to set another; the menus ask for an
// action's interface before making theirs, so this one is used instead.
class ReadableMenuItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit ReadableMenuItem(QAction *action) : m_action(action) {}

    bool isValid() const override { return m_action && owner(); }
    QObject *object() const override { return m_action; }

    QWindow *window() const override
    {
        QWidget *widget = owner();
        return widget ? widget->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner());
    }

    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && m_action->menu()
                   ? QAccessible::queryAccessibleInterface(m_action->menu())
                   : nullptr;
    }

    int childCount() const override { return m_action->menu() ? 1 : 0; }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return m_action->property(readingProperty).toString();
        if (kind == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }

    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        QWidget *widget = owner();
        QRect geometry;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            geometry = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            geometry = bar->actionGeometry(m_action);
        if (geometry.isNull())
            return {};
        return QRect(widget->mapToGlobal(geometry.topLeft()), geometry.size());
    }

    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        QWidget *widget = owner();
        state.invisible = !m_action->isVisible() || !widget || !widget->isVisible();
        state.disabled = !m_action->isEnabled();
        state.focusable = m_action->isEnabled();
        state.hasPopup = m_action->menu() != nullptr;
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        QAction *active = nullptr;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            active = menu->activeAction();
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            active = bar->activeAction();
        state.focused = active == m_action;
        state.hotTracked = state.focused;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action->isEnabled())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name))
            return;
        if (auto *bar = qobject_cast<QMenuBar *>(owner()); bar && m_action->menu())
            bar->setActiveAction(m_action);
        else
            m_action->trigger();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The menu or menu bar the action is shown in.
    QWidget *owner() const
    {
        if (!m_action)
            return nullptr;
        for (QObject *object : m_action->associatedObjects()) {
            if (qobject_cast<QMenu *>(object) || qobject_cast<QMenuBar *>(object))
                return static_cast<QWidget *>(object);
        }
        return nullptr;
    }

    QPointer<QAction> m_action;
};

QAccessibleInterface *readableInterface(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(Label::staticMetaObject.className()))
        return new ReadableLabel(static_cast<Label *>(object));
    if (className == u"QPlainTextEdit") {
        const QVariant script = object->property(scriptProperty);
        if (script.isValid())
            return new ReadableTypingBox(static_cast<QPlainTextEdit *>(object),
                                         static_cast<Script>(script.toInt()));
    }
    if (className == u"QAction" && object->property(readingProperty).isValid())
        return new ReadableMenuItem(static_cast<QAction *>(object));
    return nullptr;
}

// An interface Qt made for the object before it was marked readable stays in
// Qt's cache; dropping it lets the next query make ours.
template <typename Ours> void dropOtherInterface(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (interface && !dynamic_cast<Ours *>(interface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
}

} // namespace

QString readingOf(const QString &displayText, Script script)
{
    QString reading;
    reading.reserve(displayText.size());
    qsizetype runStart = 0;
    for (qsizetype index = 0; index <= displayText.size(); ++index) {
        const bool atEnd = index == displayText.size();
        if (!atEnd && displayText[index].unicode() <= 0xFF)
            continue;
        reading += readingOfBytes(QStringView(displayText).mid(runStart, index - runStart), script);
        if (!atEnd)
            reading += displayText[index];
        runStart = index + 1;
    }
    return reading;
}

void makeReadable(QWidget *control, const QString &caption, Script script)
{
    installReadableAccessibility();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        box->setProperty(scriptProperty, static_cast<int>(script));
        dropOtherInterface<ReadableTypingBox>(box);
        return;
    }
    // A one-line text box holds a value, not a caption; none shows
    // display-font text, so it is left as Qt makes it.
    if (qobject_cast<QAbstractButton *>(control) || qobject_cast<Label *>(control))
        control->setAccessibleName(readingOf(caption, script));
}

void makeReadable(QAction *action, const QString &caption, Script script)
{
    installReadableAccessibility();
    const QString reading = readingOf(caption, script);
    action->setProperty(readingProperty, reading);
    dropOtherInterface<ReadableMenuItem>(action);
    if (QMenu *menu = action->menu())
        menu->setAccessibleName(reading);
}

void installReadableAccessibility()
{
    static bool installed = false;
    if (installed || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installed = true;
    QAccessible::installFactory(readableInterface);
}

} // namespace orvana
