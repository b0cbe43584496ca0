#pragma once

#include "reading/readingmap.h"
#include "reading/script.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class QPlainTextEdit;

namespace orvana {

// The typing box as a screen reader sees it: its content is the reading of
// the bytes typed, in reading positions. It offers no editing through the
// accessibility layer; the user types with the keyboard, as before.
class ReadableTypingBox : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    ReadableTypingBox(QPlainTextEdit *box, Script script);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int index, int *start, int *end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QPlainTextEdit *box() const;
    const ReadingMap &map() const;

    mutable ReadingMap m_map;
};

} // namespace orvana
