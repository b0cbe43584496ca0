#include "accessibility/accessibletypingbox.h"

#include "reading/displayreading.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace orvana {

// Positions in the typing box's text (one character per byte, or a
// character beyond Latin-1 kept as it is) and in its reading. Only where the
// text splits cleanly, so that its two parts read as the whole does, is there
// a position in the reading; a position inside a syllable maps to the clean
// split before it. The reader finds the splits as it reads, so the map costs
// one reading of the text.
class ReadableTypingBox::Positions
{
public:
    Positions(const QString &text, Script script)
    {
        m_toReading.resize(static_cast<std::size_t>(text.size()) + 1);
        qsizetype runStart = 0;
        for (qsizetype index = 0; index <= text.size(); ++index) {
            const bool atEnd = index == text.size();
            if (!atEnd && text[index].unicode() <= 0xFF)
                continue;
            addBytes(QStringView(text).mid(runStart, index - runStart), runStart, script);
            if (!atEnd) {
                m_reading += text[index];
                m_toReading[static_cast<std::size_t>(index) + 1] = readingSize();
            }
            runStart = index + 1;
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
    int readingSize() const { return static_cast<int>(m_reading.size()); }

    // A run of display-font bytes from `start` in the text: each position
    // maps to the last split at or before it.
    void addBytes(QStringView latin1, qsizetype start, Script script)
    {
        const QByteArray bytes = latin1.toLatin1();
        const int base = readingSize();
        std::size_t filled = 0;
        int offset = base;
        const auto atSplit = [&](const ReadingSplit &split) {
            for (; filled < split.byte; ++filled)
                m_toReading[static_cast<std::size_t>(start) + filled] = offset;
            offset = base + static_cast<int>(split.offset);
        };
        m_reading += QString::fromStdU16String(readDisplayTextInSplits(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), script,
            atSplit));
        m_toReading[static_cast<std::size_t>(start) + filled] = offset;
    }

    QString m_reading;
    std::vector<int> m_toReading;
};

ReadableTypingBox::ReadableTypingBox(QPlainTextEdit *box, Script script)
    : QAccessibleWidget(box, QAccessible::EditableText), m_script(script)
{
}

// Defined here, where Positions is complete, so that the header need not
// show it.
ReadableTypingBox::~ReadableTypingBox() = default;

void *ReadableTypingBox::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReadableTypingBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    return state;
}

QString ReadableTypingBox::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return positions().reading();
    return QAccessibleWidget::text(kind);
}

void ReadableTypingBox::selection(int index, int *start, int *end) const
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

int ReadableTypingBox::selectionCount() const
{
    return box()->textCursor().hasSelection() ? 1 : 0;
}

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
    const Positions &map = positions();
    QTextCursor cursor = box()->textCursor();
    cursor.setPosition(map.toText(start));
    cursor.setPosition(map.toText(end), QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
}

int ReadableTypingBox::cursorPosition() const
{
    return positions().toReading(box()->textCursor().position());
}

void ReadableTypingBox::setCursorPosition(int position)
{
    QTextCursor cursor = box()->textCursor();
    cursor.setPosition(positions().toText(position));
    box()->setTextCursor(cursor);
}

QString ReadableTypingBox::text(int startOffset, int endOffset) const
{
    const QString &reading = positions().reading();
    if (startOffset < 0 || endOffset < startOffset || endOffset > reading.size())
        return {};
    return reading.mid(startOffset, endOffset - startOffset);
}

int ReadableTypingBox::characterCount() const
{
    return static_cast<int>(positions().reading().size());
}

QRect ReadableTypingBox::characterRect(int offset) const
{
    QTextCursor cursor(box()->document());
    cursor.setPosition(positions().toText(offset));
    QRect rect = box()->cursorRect(cursor);
    rect.moveTopLeft(box()->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

int ReadableTypingBox::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    if (!box()->viewport()->rect().contains(local))
        return -1;
    return positions().toReading(box()->cursorForPosition(local).position());
}

void ReadableTypingBox::scrollToSubstring(int startIndex, int)
{
    setCursorPosition(startIndex);
    box()->ensureCursorVisible();
}

QString ReadableTypingBox::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QPlainTextEdit *ReadableTypingBox::box() const
{
    return static_cast<QPlainTextEdit *>(widget());
}

// Made again only when the text has changed: a screen reader asks for many
// positions of the same text in a row.
const ReadableTypingBox::Positions &ReadableTypingBox::positions() const
{
    const QString text = box()->toPlainText();
    if (m_positionsText != text) {
        m_positions = std::make_unique<Positions>(text, m_script);
        m_positionsText = text;
    }
    return *m_positions;
}

} // namespace orvana
