#pragma once

#include "accessibility/accessibilityinternal.h"
#include "reading/readingmap.h"
#include "reading/script.h"

#include <QAccessible>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace orvana {

// The typing box as a screen reader sees it: its content is the reading of
// the bytes typed, in reading positions, named by its caption. Text edited
// through it is Unicode, typed into the box with the display font's keys.
class ReadableTypingBox : public CaptionedWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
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

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

    // The box's position one character of the reading after or before the
    // given one (positions inside a syllable have no place of their own, so
    // a syllable is stepped over whole); none past either end.
    std::optional<int> nextReadingPosition(int position, bool forward) const;

private:
    QPlainTextEdit *box() const;
    const ReadingMap &map() const;

    Script m_script;
    mutable ReadingMap m_map;
};

} // namespace orvana
