#include "accessibility/accessibletextevents.h"

#include "accessibility/accessibility.h"
#include "accessibility/accessibilityinternal.h"
#include "accessibility/updatehandler.h"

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
    QAccessibleTextUpdateEvent reading(box, static_cast<int>(start),
                                       before.mid(start, before.size() - start - end),
                                       after.mid(start, after.size() - start - end));
    passOnAccessibilityEvent(&reading);
}

// The handler itself: a text change of a readable typing box is reported in
// the reading, and every other event is handed on as it came.
void readableTextEvents(QAccessibleEvent *event)
{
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
