/*
 * Presents the typing box to assistive technology in reading positions. Every offset given to or
 * taken from a screen reader passes through a ReadingMap that converts between reading offsets and
 * the box's byte positions. map() brings the map up to date with the box's text at each call, so a
 * method fetches it once and uses it for all its conversions. Text edited through the interface
 * arrives as Unicode and is typed into the box as display-font keys by typedForDisplay().
 */
#include "accessibility/accessibletypingbox.h"

#include "accessibility/accessibility.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace orvana {

namespace {

// Negative values are clamped to 0 first; cast to size_t unclamped they would wrap to a huge
// position.
int toReading(const ReadingMap &map, int position)
{
    return static_cast<int>(map.toReading(static_cast<std::size_t>(std::max(position, 0))));
}

int toText(const ReadingMap &map, int offset)
{
    return static_cast<int>(map.toText(static_cast<std::size_t>(std::max(offset, 0))));
}

} // namespace

ReadableTypingBox::ReadableTypingBox(QPlainTextEdit *box, Script script)
    : CaptionedWidget(box, QAccessible::EditableText), m_script(script), m_map(script)
{
}

void *ReadableTypingBox::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return CaptionedWidget::interface_cast(type);
}

QAccessible::State ReadableTypingBox::state() const
{
    // The widget's state is kept, and the text flags are added; readOnly and editable are always
    // opposites.
    QAccessible::State state = CaptionedWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    return state;
}

QString ReadableTypingBox::text(QAccessible::Text kind) const
{
    // The value is the whole reading, not the bytes Qt would report.
    if (kind == QAccessible::Value)
        return QString::fromStdU16String(map().reading());
    return CaptionedWidget::text(kind);
}

void ReadableTypingBox::selection(int index, int *start, int *end) const
{
    *start = 0;
    *end = 0;
    const QTextCursor cursor = box()->textCursor();
    // There is at most one selection, at index 0; with none, both ends are 0.
    if (index != 0 || !cursor.hasSelection())
        return;
    const ReadingMap &positions = map();
    *start = toReading(positions, cursor.selectionStart());
    *end = toReading(positions, cursor.selectionEnd());
}

int ReadableTypingBox::selectionCount() const
{
    return box()->textCursor().hasSelection() ? 1 : 0;
}

// Adding a selection replaces the single one rather than adding a second.
void ReadableTypingBox::addSelection(int start, int end)
{
    setSelection(0, start, end);
}

void ReadableTypingBox::removeSelection(int index)
{
    if (index != 0)
        return;
    QTextCursor cursor = box()->textCursor();
    cursor.clearSelection();
    box()->setTextCursor(cursor);
}

void ReadableTypingBox::setSelection(int index, int start, int end)
{
    if (index != 0)
        return;
    const ReadingMap &positions = map();
    QTextCursor cursor = box()->textCursor();
    // The anchor goes to the start and the cursor to the end, so a start beyond the end makes a
    // backward selection.
    cursor.setPosition(toText(positions, start));
    cursor.setPosition(toText(positions, end), QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
}

int ReadableTypingBox::cursorPosition() const
{
    return toReading(map(), box()->textCursor().position());
}

void ReadableTypingBox::setCursorPosition(int position)
{
    QTextCursor cursor = box()->textCursor();
    cursor.setPosition(toText(map(), position));
    box()->setTextCursor(cursor);
}

QString ReadableTypingBox::text(int startOffset, int endOffset) const
{
    const std::u16string_view reading = map().reading();
    // Out-of-range offsets give an empty string rather than a clamped one; for example, 2 to 5 on
    // a four-character reading gives nothing.
    if (startOffset < 0 || endOffset < startOffset ||
        static_cast<std::size_t>(endOffset) > reading.size())
        return {};
    return QStringView(reading).mid(startOffset, endOffset - startOffset).toString();
}

int ReadableTypingBox::characterCount() const
{
    return static_cast<int>(map().reading().size());
}

QRect ReadableTypingBox::characterRect(int offset) const
{
    QTextCursor cursor(box()->document());
    cursor.setPosition(toText(map(), offset));
    QRect rect = box()->cursorRect(cursor);
    // cursorRect() is in viewport coordinates, so the caret's rect is moved to global ones for the
    // screen reader.
    rect.moveTopLeft(box()->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

int ReadableTypingBox::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    // A point outside the visible viewport has no offset, reported as -1.
    if (!box()->viewport()->rect().contains(local))
        return -1;
    return toReading(map(), box()->cursorForPosition(local).position());
}

void ReadableTypingBox::scrollToSubstring(int startIndex, int)
{
    setCursorPosition(startIndex);
    box()->ensureCursorVisible();
}

// No text attributes are kept, so a single empty run covers the whole reading.
QString ReadableTypingBox::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ReadableTypingBox::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void ReadableTypingBox::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void ReadableTypingBox::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Offsets are checked against the reading's length, and a read-only box accepts no edit.
    if (box()->isReadOnly() || startOffset < 0 || endOffset < startOffset ||
        endOffset > characterCount())
        return;
    const ReadingMap &positions = map();
    QTextCursor cursor(box()->document());
    cursor.setPosition(toText(positions, startOffset));
    cursor.setPosition(toText(positions, endOffset), QTextCursor::KeepAnchor);
    // Deleting passes an empty string here, which removes the bytes under the range; inserted text
    // is converted so the box keeps holding display-font keys.
    cursor.insertText(typedForDisplay(text, m_script));
}

std::optional<int> ReadableTypingBox::nextReadingPosition(int position, bool forward) const
{
    const ReadingMap &positions = map();
    // Forward, the step is to the text position of the next reading place; back, to the text
    // position of the place holding the byte just before.
    const int place = toReading(positions, position);
    int next = position;
    if (forward && static_cast<std::size_t>(place) < positions.reading().size())
        next = toText(positions, place + 1);
    else if (!forward && position > 0)
        next = toText(positions, toReading(positions, position - 1));
    // A step that does not move past the starting position, such as a forward step at the end of
    // the reading, gives no position.
    if (forward ? next <= position : next >= position)
        return std::nullopt;
    return next;
}

QPlainTextEdit *ReadableTypingBox::box() const
{
    return static_cast<QPlainTextEdit *>(widget());
}

// Brought up to date with the box's text at each question: a screen reader
// asks many questions of the same text in a row, and after a change the map
// reads again only around it.
const ReadingMap &ReadableTypingBox::map() const
{
    // m_map is mutable so that const queries can refresh it; the returned reference is good only
    // until the next call, which may change the map.
    const QString text = box()->toPlainText();
    m_map.setText(
        std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
    return m_map;
}

} // namespace orvana
