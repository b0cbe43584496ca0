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

// Makes a control that shows display-font text readable by assistive
// technology, without changing what it draws. A button or label gets the
// reading of its caption as its accessible name; the multi-line typing box
// gets an accessible text of our own that reads its content as it is typed.
// `caption` is the control's text as the user sees it, without the doubled
// '&' a button needs. Needs a QApplication.
void makeReadable(QWidget *control, const QString &caption, Script script);

// The same for a menu item or the menu bar's entry for a menu.
void makeReadable(QAction *action, const QString &caption, Script script);

// Makes assistive technology see a secondary window as a dialog named by its
// title. Qt sees a plain top-level widget as a nameless filler.
void presentAsDialog(QWidget *window);

// Installs the accessible interfaces of our own: for the typing box made
// readable, for menu items made readable, and for Label, which Qt does not
// know and would otherwise expose without its text. Safe to call more than
// once; needs a QApplication, and is best called before controls exist, so
// that no interface of Qt's for them is made first.
void installReadableAccessibility();

} // namespace orvana
