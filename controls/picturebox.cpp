/*
 * A framed box painting a pixmap at its content corner, whose vertical place can also be set in
 * twips.
 */
#include "controls/picturebox.h"

#include "design/twips.h"

#include <QPainter>

namespace orvana {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    setBorder(Border::Single);
}

void PictureBox::setBorder(Border border)
{
    if (border == Border::Single) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setTopTwips(float twips)
{
    m_topTwips = twips;
    // The float is stored as given while the widget moves to the pixel row the twips convert to,
    // keeping its x.
    move(x(), twipsToPixels(twips, logicalDpiY()));
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), m_picture);
}

} // namespace orvana
