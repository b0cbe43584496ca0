#include "accessibility/accessibletextevents.h"

#include "accessibility/accessibility.h"
#include "accessibility/accessibilityinternal.h"
#include "accessibility/updatehandler.h"
#include "accessibility/visibilitystate.h"

#include <QAccessible>
#include <QPlainTextEdit>

#include <algorithm>
#include <optional>

namespace orvana {

namespace {

// A text change as Qt reports it: in the box's bytes and byte positions.
struct ByteChange
{
    int position = 0;
    QString removed;
    QString inserted;
};

std::optional<ByteChange> byteChangeOf(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        return ByteChange{insert->changePosition(), {}, insert->textInserted()};
    }
    case QAccessible::TextRemoved: {
        const auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        return ByteChange{remove->changePosition(), remove->textRemoved(), {}};
    }
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        return ByteChange{update->changePosition(), update->textRemoved(), update->textInserted()};
    }
    default:
        return std::nullopt;
    }
}

// The box's text before the change. It is kept from the change before, as
// Qt does not say what was removed (it reports spaces in its place). If the
// kept text does not fit the change, because the text changed while no
// screen reader listened, it is rebuilt from the change, spaces and all.
QString textBefore(const QPlainTextEdit *box, const ByteChange &change, const QString &now)
{
    const QVariant kept = box->property(shownTextProperty);
    if (kept.isValid()) {
        const QString before = kept.toString();
        if (before.size() - change.removed.size() + change.inserted.size() == now.size() &&
            QStringView(before).left(change.position) == QStringView(now).left(change.position))
            return before;
    }
    return now.left(change.position) + change.removed +
           now.mid(change.position + change.inserted.size());
}

// A screen reader echoes what a key inserted only when it is one character,
// and of several insertions in a row it presents only the newest. So where
// one key adds several characters to the reading (a half letter is the letter
// and its virama), they are reported one at a time, after what the key took
// away, from the last to the first, each inserted where the change starts:
// the letter itself comes last and is the one echoed.
void reportKeyInsertion(QPlainTextEdit *box, int start, const QString &removed,
                        const QString &inserted)
{
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent removal(box, start, removed);
        passOnAccessibilityEvent(&removal);
    }
    for (qsizetype end = inserted.size(); end > 0;) {
        const qsizetype length = end >= 2 && inserted[end - 1].isLowSurrogate() ? 2 : 1;
        end -= length;
        QAccessibleTextInsertEvent insertion(box, start, inserted.mid(end, length));
        passOnAccessibilityEvent(&insertion);
    }
}

// Reports a change to a readable box's text as the change to its reading:
// where the readings before and after it first differ, and what lies between
// their common start and common end in each.
void reportReadingChange(QPlainTextEdit *box, Script script, const ByteChange &change)
{
    const QString now = box->toPlainText();
    const QString before = readingOf(textBefore(box, change, now), script);
    box->setProperty(shownTextProperty, now);
    const QString after = readingOf(now, script);

    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    if (before.size() == after.size() && start == before.size())
        return;
    const QString removed = before.mid(start, before.size() - start - end);
    const QString inserted = after.mid(start, after.size() - start - end);
    const bool oneKey = change.removed.isEmpty() && change.inserted.size() == 1;
    if (oneKey && inserted.size() > 1) {
        reportKeyInsertion(box, static_cast<int>(start), removed, inserted);
        return;
    }
    QAccessibleTextUpdateEvent reading(box, static_cast<int>(start), removed, inserted);
    passOnAccessibilityEvent(&reading);
}

// The handler itself: a text change of a readable typing box is reported in
// the reading, and every other event is handed on as it came. A control shown
// or hidden is also reported as having become visible or not: the platform
// reports only that it is showing, and a screen reader that met the control
// hidden would go on taking it for invisible.
void readableTextEvents(QAccessibleEvent *event)
{
    if (!passingOnAccessibilityEvent() && (event->type() == QAccessible::ObjectShow ||
                                           event->type() == QAccessible::ObjectHide)) {
        passOnAccessibilityEvent(event);
        reportVisibility(event->accessibleInterface(), event->type() == QAccessible::ObjectShow);
        return;
    }
    const std::optional<ByteChange> change =
        passingOnAccessibilityEvent() ? std::nullopt : byteChangeOf(event);
    auto *box = change ? qobject_cast<QPlainTextEdit *>(event->object()) : nullptr;
    const QVariant script = box ? box->property(scriptProperty) : QVariant();
    if (!script.isValid()) {
        passOnAccessibilityEvent(event);
        return;
    }
    reportReadingChange(box, static_cast<Script>(script.toInt()), *change);
}

} // namespace

void installReadableTextEvents()
{
    replaceAccessibilityUpdateHandler(readableTextEvents);
}

} // namespace orvana
