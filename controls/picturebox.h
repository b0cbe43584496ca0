#pragma once

#include "controls/label.h"

#include <QFrame>
#include <QPixmap>

namespace orvana {

// A box that shows a bitmap from its top-left corner, at the bitmap's own
// size, clipped to the box and never stretched.
//
// Its top edge can be kept in twips as a single-precision number, so a value
// that has been stored reads back exactly, whatever pixel it lands on.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setBorder(Border border);
    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    float topTwips() const { return m_topTwips; }
    void setTopTwips(float twips);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    float m_topTwips = 0.0f;
};

} // namespace orvana
