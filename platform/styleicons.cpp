#include "platform/styleicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace orvana {

namespace {

// Hands out standard icons that are read only when first drawn.
class DeferredIconStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override;

    // The icon itself, read now.
    QIcon loadedIcon(StandardPixmap which, Qt::LayoutDirection direction) const;

private:
    QIcon titleBarLogo(const QStyleOption &option) const;

    mutable QIcon m_titleBarLogo;
};

// An icon that asks the style for itself when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(const DeferredIconStyle *style, QStyle::StandardPixmap which,
                       Qt::LayoutDirection direction)
        : m_style(style), m_which(which), m_direction(direction)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Only icons the style always has are deferred; answering without reading
    // them keeps a null check from loading them.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("orvana.deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded && m_style) {
            m_icon = m_style->loadedIcon(m_which, m_direction);
            m_loaded = true;
        }
        return m_icon;
    }

    QPointer<const DeferredIconStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    bool m_loaded = false;
    QIcon m_icon;
};

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                      const QWidget *widget) const
{
    switch (which) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
    case SP_TitleBarMenuButton:
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_TitleBarShadeButton:
    case SP_TitleBarUnshadeButton:
    case SP_TitleBarContextHelpButton:
    case SP_DockWidgetCloseButton: {
        const Qt::LayoutDirection direction = option   ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        return QIcon(new DeferredIconEngine(this, which, direction));
    }
    default:
        return QProxyStyle::standardIcon(which, option, widget);
    }
}

QIcon DeferredIconStyle::loadedIcon(StandardPixmap which, Qt::LayoutDirection direction) const
{
    QStyleOption option;
    option.direction = direction;
    if (which == SP_TitleBarMenuButton)
        return titleBarLogo(option);
    return baseStyle()->standardIcon(which, &option);
}

// A document window draws its title-bar logo into a label when it is made,
// so that icon cannot wait (and it asks for it three times). The style builds
// it from a small built-in drawing and Qt's 64-pixel logo file; read here as
// the PNG it is, the file needs no plugin. Where the file is missing the
// style's own icon serves.
QIcon DeferredIconStyle::titleBarLogo(const QStyleOption &option) const
{
    if (!m_titleBarLogo.isNull())
        return m_titleBarLogo;
    QImageReader reader(QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png"), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage large = reader.read();
    if (large.isNull())
        return baseStyle()->standardIcon(SP_TitleBarMenuButton, &option);
    m_titleBarLogo.addPixmap(baseStyle()->standardPixmap(SP_TitleBarMenuButton, &option));
    m_titleBarLogo.addPixmap(QPixmap::fromImage(large));
    return m_titleBarLogo;
}

} // namespace

void deferStyleIcons()
{
    // A Windows build carries no image-format plugins, so there is nothing
    // to save there.
#ifndef Q_OS_WIN
    QApplication::setStyle(new DeferredIconStyle);
#endif
}

} // namespace orvana
