/*
 * Draws a caption as lines broken at blanks and emits clicked on a left release inside it.
 * setText, changeEvent and lines keep m_keptLines in step: a new text or font drops it, and lines
 * breaks the text again when it is missing or was made for another content width, so paintEvent
 * breaks lines only after something changed.
 */
#include "controls/label.h"

#include "controls/linebreaking.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace orvana {

Label::Label(QWidget *parent) : QFrame(parent)
{
    setBorder(Border::None);
    setBackground(Background::Opaque);
}

void Label::setText(const QString &text)
{
    // The same text keeps the kept lines and skips a repaint.
    if (text == m_text)
        return;
    m_text = text;
    m_keptLines.reset();
    update();
}

void Label::setBorder(Border border)
{
    if (border == Border::Single) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void Label::setBackground(Background background)
{
    setAutoFillBackground(background == Background::Opaque);
}

QStringList Label::lines() const
{
    const int width = contentsRect().width();
    if (!m_keptLines || m_keptLines->width != width)
        m_keptLines = KeptLines{width, breakText(width)};
    return m_keptLines->lines;
}

QStringList Label::breakText(int width) const
{
    const QFontMetricsF metrics(font());
    return breakAtBlanks(m_text, width,
                         [&metrics](const QString &line) { return metrics.horizontalAdvance(line); });
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_keptLines.reset();
    QFrame::changeEvent(event);
}

void Label::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);

    QPainter painter(this);
    const QRect box = contentsRect();
    painter.setClipRect(box);
    painter.setFont(font());

    // Lines are drawn one by one at a baseline, not through the toolkit's
    // formatted-text path, which gives some characters special meaning.
    const QFontMetricsF metrics(font());
    const QColor disabledShadow = palette().color(QPalette::Light);
    const QColor textColour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    qreal baseline = box.top() + metrics.ascent();
    for (const QString &line : lines()) {
        // Stops at the first line whose top lies below the content box; a line partly inside is
        // still drawn and clipped.
        if (baseline - metrics.ascent() >= box.bottom() + 1)
            break;
        if (!isEnabled()) {
            // A disabled caption gets a copy in the Light colour one pixel down and right, drawn
            // under the text.
            painter.setPen(disabledShadow);
            painter.drawText(QPointF(box.left() + 1, baseline + 1), line);
        }
        painter.setPen(textColour);
        painter.drawText(QPointF(box.left(), baseline), line);
        baseline += metrics.lineSpacing();
    }
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the label before release does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

} // namespace orvana
