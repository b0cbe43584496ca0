#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QPair>

namespace orvana {

// Dynamic properties that record what makeReadable() prepared. The factory
// looks for them when an interface is first asked for, and a readable menu
// item takes its name from the reading each time it is asked, so that a
// caption made readable again is read anew.
inline constexpr char readingProperty[] = "orvanaReading";
inline constexpr char scriptProperty[] = "orvanaReadingScript";

// The typing box's text when its last change was reported, kept so that the
// next change can be reported as what it removed from the reading.
inline constexpr char shownTextProperty[] = "orvanaShownText";

// Marks a top-level window that presentAsDialog() made a dialog.
inline constexpr char dialogProperty[] = "orvanaDialog";

// Set by nameByCaption(): on a control, the object name of the caption that
// names it; on the caption, that of the control it names. Both are children
// of one parent.
inline constexpr char captionProperty[] = "orvanaCaption";
inline constexpr char captionForProperty[] = "orvanaCaptionFor";

// Marks a label that makeNotice() made a notice.
inline constexpr char noticeProperty[] = "orvanaNotice";

// A widget's interface that also reports the relations nameByCaption() made
// for it: the caption it is labelled by, or the control it is the label for.
class CaptionedWidget : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
};

} // namespace orvana
