/*
 * Overrides the clipboard and drag hooks of QPlainTextEdit: outgoing text carries two forms, and
 * incoming text is handled by what the source offers; the script set at construction picks the
 * MIME type and the reading.
 */
#include "controls/typingbox.h"

#include "accessibility/accessibility.h"
#include "controls/displaytext.h"

#include <QMimeData>
#include <QTextCursor>

#include <string_view>

namespace orvana {

namespace {

// The selected characters with each paragraph break as a line break, which
// is how the box's own text and every other program write it.
QString selectedCharacters(const QTextCursor &cursor)
{
    // Qt's selectedText marks paragraph breaks with U+2029.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

TypingBox::TypingBox(const QString &text, Script script, QWidget *parent)
    : QPlainTextEdit(text, parent), m_script(script)
{
}

QMimeData *TypingBox::createMimeDataFromSelection() const
{
    const QString selected = selectedCharacters(textCursor());
    auto *data = new QMimeData;
    data->setText(readingOf(selected, m_script));
    data->setData(displayTextMimeType(m_script), selected.toUtf8());
    return data;
}

void TypingBox::insertFromMimeData(const QMimeData *source)
{
    const QString ownType = displayTextMimeType(m_script);
    // The program's own type wins over plain text, so a copy between boxes of one script skips
    // typedForDisplay.
    if (source->hasFormat(ownType))
        insertPlainText(QString::fromUtf8(source->data(ownType)));
    else if (source->hasText())
        insertPlainText(typedForDisplay(source->text(), m_script));
    ensureCursorVisible();
}

QString displayTextMimeType(Script script)
{
    std::string_view name = "unknown";
    // With no entry for the script the type says "unknown"; with several, the last one found
    // counts.
    for (const ScriptName &entry : allScripts)
        if (entry.script == script)
            name = entry.name;
    return QStringLiteral("application/x-orvana-%1-text").arg(displayText(name));
}

} // namespace orvana
