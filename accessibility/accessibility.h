#pragma once

#include "reading/script.h"

#include <QString>

class QAction;
class QWidget;

namespace orvana {

// What a screen reader says for display-font text held in a string: the
// reading of its bytes (each Latin-1 character is one byte). Characters beyond
// Latin-1 are no display-font bytes and are kept as they are.
QString readingOf(const QString &displayText, Script script);

// Unicode text as a display-font text of the script: the display font's keys
// for what its layout draws (typeDisplayText), and everything else kept as
// it is. Latin letters are kept, and so are the keys they already were.
QString typedForDisplay(const QString &text, Script script);

// The caption label's class (the platform's Label, which Qt does not know):
// assistive technology sees a widget of this class as static text named by
// its caption, read from its "text" property.
inline constexpr char captionLabelClass[] = "orvana::Label";

// The picture box's class: assistive technology sees one that shows a
// picture as an image, named only where a caption names it, and one that
// holds controls as the panel it is.
inline constexpr char pictureBoxClass[] = "orvana::PictureBox";

// Makes a control that shows display-font text readable by assistive
// technology, without changing what it draws. A button or label gets the
// reading of its caption as its accessible name; the multi-line typing box
// gets an accessible text of our own that reads its content as it is typed,
// and a caret that steps by the reading (stepCaretByReading).
// `caption` is the control's text as the user sees it, without the doubled
// '&' a button needs. Needs a QApplication.
void makeReadable(QWidget *control, const QString &caption, Script script);

// The same for a menu item or the menu bar's entry for a menu.
void makeReadable(QAction *action, const QString &caption, Script script);

// Names a control by its caption (a label beside a box, the caption line
// under a picture; both children of one parent, each with an object name):
// assistive technology hears the caption's reading as the control's name, and
// finds each of the two from the other. Call it once the caption has been
// made readable.
void nameByCaption(QWidget *control, QWidget *caption);

// Marks a label that appears in answer to what the user did, so that a
// screen reader announces it when it is shown.
void makeNotice(QWidget *label);

// Makes assistive technology see a secondary window as a dialog named by its
// title. Qt sees a plain top-level widget as a nameless filler.
void presentAsDialog(QWidget *window);

// Installs the accessible interfaces of our own (for the typing box and menu
// items made readable, for dialogs and for caption labels) and the handler
// that reports typing in a readable box as its reading. The program calls it
// once at start, after creating its QApplication and before any window
// exists; until then controls made readable are read as Qt reads them. A
// second call does nothing.
void installReadableAccessibility();

} // namespace orvana
