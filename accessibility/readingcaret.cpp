/*
 * Filters key presses on a plain text box so that a bare or Shift-held Left or Right moves the
 * caret to the next reading position reported by the box's ReadableTypingBox accessible interface.
 * Shift keeps the anchor and so extends the selection. Other keys and modifiers, a selection
 * without Shift, a missing interface or an empty answer all fall through to the box's own
 * handling.
 */
#include "accessibility/readingcaret.h"

#include "accessibility/accessibletypingbox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <optional>

namespace orvana {

namespace {

class ReadingCaret : public QObject
{
public:
    // Parented to the box, so the filter is deleted along with it.
    explicit ReadingCaret(QPlainTextEdit *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool forward = key->key() == Qt::Key_Right;
        if (!forward && key->key() != Qt::Key_Left)
            return false;
        // Only Shift and the keypad flag are allowed, since arrows on the number pad carry that
        // flag.
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
            return false;
        auto *interface = dynamic_cast<ReadableTypingBox *>(QAccessible::queryAccessibleInterface(m_box));
        if (!interface)
            return false;
        QTextCursor cursor = m_box->textCursor();
        const bool extending = key->modifiers() & Qt::ShiftModifier;
        // Without Shift a selection collapses to its start or end first.
        if (cursor.hasSelection() && !extending)
            return false;
        const std::optional<int> next = interface->nextReadingPosition(cursor.position(), forward);
        if (!next)
            return false;
        cursor.setPosition(*next, extending ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        m_box->setTextCursor(cursor);
        // Returning true consumes the key, so the box does not move the caret a second time by its
        // own rule.
        return true;
    }

private:
    QPlainTextEdit *m_box;
};

} // namespace

void stepCaretByReading(QPlainTextEdit *box)
{
    box->installEventFilter(new ReadingCaret(box));
}

} // namespace orvana
