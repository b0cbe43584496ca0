#include "controls/label.h"

#include "controls/linebreaking.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include <vector>

namespace orvana {

Label::Label(QWidget *parent) : QFrame(parent)
{
    setBorder(Border::None);
    setBackground(Background::Opaque);
}

void Label::setText(const QString &text)
{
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
    // Where a line may end is first guessed from the characters' own
    // advances, which need no shaping; each break is then measured as a
    // line. Shaping every word of a long caption as well cost more than
    // drawing it, and so does shaping whole a caption that plainly needs
    // several lines. The font reads the glyph each time it is asked for an
    // advance, so it is asked once for each character a caption uses.
    QHash<QChar, qreal> advances;
    std::vector<qreal> advanceBefore(m_text.size() + 1, 0.0);
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        auto advance = advances.constFind(c);
        if (advance == advances.cend())
            advance = advances.insert(c, metrics.horizontalAdvance(c));
        advanceBefore[i + 1] = advanceBefore[i] + *advance;
    }
    return breakAtBlanks(
        m_text, width, [&metrics](const QString &line) { return metrics.horizontalAdvance(line); },
        [&advanceBefore](qsizetype from, qsizetype to) {
            return advanceBefore[to] - advanceBefore[from];
        });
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
        if (baseline - metrics.ascent() >= box.bottom() + 1)
            break;
        if (!isEnabled()) {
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

} // namespace orvana
