#pragma once

#include "reading/script.h"

#include <QPlainTextEdit>
#include <QString>

namespace orvana {

// The multi-line typing box. It holds display-font text, one byte per
// character, and that is what it draws; but text leaving it for another
// program is its reading, and Unicode text coming in is typed with the
// display font's keys, so the script travels as the script.
//
// Copy, cut and drag offer the selection's reading as plain text, and its
// characters as they are under a type of the program's own for the script
// (displayTextMimeType). Paste and drop use that type where it is offered,
// character for character, so nothing is lost between two typing boxes of
// the same script. Other text is typed as typeDisplayText types it: what the
// display font draws becomes its keys, and what it cannot draw (another
// script, Latin letters, which are keys already) is kept as it came.
class TypingBox : public QPlainTextEdit
{
public:
    TypingBox(const QString &text, Script script, QWidget *parent);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    Script m_script;
};

// The MIME type under which a typing box offers its text as display-font
// characters, one for each script: "application/x-orvana-devanagari-text" and
// so on.
QString displayTextMimeType(Script script);

} // namespace orvana
