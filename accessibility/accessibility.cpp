#include "accessibility/accessibility.h"

#include "accessibility/accessibilityinternal.h"
#include "accessibility/accessiblemenuitem.h"
#include "accessibility/accessibletextevents.h"
#include "accessibility/accessibletypingbox.h"
#include "accessibility/readingcaret.h"
#include "reading/displayreading.h"
#include "reading/displaytyping.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include <cstddef>
#include <string_view>

namespace orvana {

namespace {

QString readingOfBytes(QStringView latin1, Script script)
{
    const QByteArray bytes = latin1.toLatin1();
    return QString::fromStdU16String(readDisplayText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), script));
}

// A caption label is static text named by its caption: Qt takes it for a
// plain frame and would give it no name at all. A display-font label's
// accessible name, set by makeReadable(), takes the caption's place. A notice
// is announced when it is shown, which a screen reader does for a
// notification.
class ReadableLabel : public CaptionedWidget
{
public:
    explicit ReadableLabel(QWidget *label) : CaptionedWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return widget()->property(noticeProperty).toBool() ? QAccessible::Notification
                                                            : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->property("text").toString();
        return QAccessibleWidget::text(kind);
    }
};

// A picture box that shows a picture is an image, named by its caption where
// it has one and nameless where it is decoration; Qt would take it for a
// plain frame. One that holds controls is a panel.
class ReadablePicture : public CaptionedWidget
{
public:
    explicit ReadablePicture(QWidget *box) : CaptionedWidget(box, QAccessible::Graphic) {}

    QAccessible::Role role() const override
    {
        return widget()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                   ? QAccessible::Pane
                   : QAccessible::Graphic;
    }
};

// A window marked by presentAsDialog(): a dialog, named by its title.
class DialogWindow : public QAccessibleWidget
{
public:
    explicit DialogWindow(QWidget *window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *readableInterface(const QString &className, QObject *object)
{
    if (object->isWidgetType() && object->property(dialogProperty).toBool())
        return new DialogWindow(static_cast<QWidget *>(object));
    if (className == QLatin1StringView(captionLabelClass))
        return new ReadableLabel(static_cast<QWidget *>(object));
    if (className == QLatin1StringView(pictureBoxClass))
        return new ReadablePicture(static_cast<QWidget *>(object));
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

// The sibling a property names. The name, not a pointer, is kept, so that a
// sibling already destroyed is simply not found.
QWidget *siblingNamedIn(const QWidget *widget, const char *property)
{
    const QString name = widget->property(property).toString();
    QWidget *parent = widget->parentWidget();
    if (name.isEmpty() || !parent)
        return nullptr;
    return parent->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
CaptionedWidget::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    if (QWidget *caption = siblingNamedIn(widget(), captionProperty);
        caption && (match & QAccessible::Label))
        found.append({QAccessible::queryAccessibleInterface(caption), QAccessible::Label});
    if (QWidget *control = siblingNamedIn(widget(), captionForProperty);
        control && (match & QAccessible::Labelled))
        found.append({QAccessible::queryAccessibleInterface(control), QAccessible::Labelled});
    return found;
}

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

QString typedForDisplay(const QString &text, Script script)
{
    QString typed;
    typed.reserve(text.size());
    const std::u16string_view unicode(QStringView(text).utf16(),
                                      static_cast<std::size_t>(text.size()));
    for (const TypedRun &run : typeDisplayText(unicode, script)) {
        if (run.kind == TypedRun::Kind::DisplayBytes)
            typed += QString::fromLatin1(run.bytes.data(), static_cast<qsizetype>(run.bytes.size()));
        else
            typed += QString::fromStdU16String(run.text);
    }
    return typed;
}

void makeReadable(QWidget *control, const QString &caption, Script script)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        box->setProperty(scriptProperty, static_cast<int>(script));
        box->setProperty(shownTextProperty, box->toPlainText());
        dropOtherInterface<ReadableTypingBox>(box);
        stepCaretByReading(box);
        return;
    }
    // A one-line text box holds a value, not a caption; none shows
    // display-font text, so it is left as Qt makes it.
    if (qobject_cast<QAbstractButton *>(control) || control->inherits(captionLabelClass))
        control->setAccessibleName(readingOf(caption, script));
}

void makeReadable(QAction *action, const QString &caption, Script script)
{
    const QString reading = readingOf(caption, script);
    action->setProperty(readingProperty, reading);
    dropOtherInterface<ReadableMenuItem>(action);
    if (QMenu *menu = action->menu())
        menu->setAccessibleName(reading);
}

void nameByCaption(QWidget *control, QWidget *caption)
{
    const QString reading = caption->accessibleName();
    control->setAccessibleName(reading.isEmpty() ? caption->property("text").toString() : reading);
    control->setProperty(captionProperty, caption->objectName());
    caption->setProperty(captionForProperty, control->objectName());
}

void makeNotice(QWidget *label)
{
    label->setProperty(noticeProperty, true);
}

void presentAsDialog(QWidget *window)
{
    window->setProperty(dialogProperty, true);
    dropOtherInterface<DialogWindow>(window);
}

void installReadableAccessibility()
{
    static bool installed = false;
    if (installed || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installed = true;
    QAccessible::installFactory(readableInterface);
    installReadableTextEvents();
}

} // namespace orvana
