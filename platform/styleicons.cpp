#include "platform/styleicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <optional>

namespace orvana {

// A Windows build carries no image-format plugins, so there is nothing to
// save there and the style stays as it is.
#ifndef Q_OS_WIN
namespace {

// Hands out standard icons that are read only when first drawn.
class DeferredIconStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override;

    // The icon itself, read now.
    QIcon loadedIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const;
};

// An icon that asks the style for itself when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(const DeferredIconStyle *style, QStyle::StandardPixmap which,
                       const QStyleOption *option, const QWidget *widget)
        : m_style(style), m_which(which), m_widget(widget)
    {
        if (option)
            m_option = *option;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    // `size` is in device pixels here, while QIcon::pixmap() takes the size
    // before scaling.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("orvana.deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded && m_style) {
            m_icon = m_style->loadedIcon(m_which, m_option ? &*m_option : nullptr, m_widget);
            m_loaded = true;
        }
        return m_icon;
    }

    QPointer<const DeferredIconStyle> m_style;
    QStyle::StandardPixmap m_which;
    // What the icon was asked for with, handed to the style when it is read;
    // a widget gone by then is asked for as none.
    std::optional<QStyleOption> m_option;
    QPointer<const QWidget> m_widget;
    bool m_loaded = false;
    QIcon m_icon;
};

// The document window's title-bar logo as the style makes it, from a small
// built-in drawing and Qt's 64-pixel logo file, but with the file read only
// when a size the small drawing cannot serve is asked for. A document window
// draws its logo into a label when it is made, at the small size, so the
// file would otherwise be read at every start. Read here as the PNG it is,
// the file needs no plugin; where it is missing the style's own icon serves.
class TitleBarLogoEngine : public QIconEngine
{
public:
    TitleBarLogoEngine(const QStyle *base, const QStyleOption *option, const QWidget *widget)
        : m_base(base), m_widget(widget)
    {
        if (option)
            m_option = *option;
        m_small.addPixmap(base->standardPixmap(QStyle::SP_TitleBarMenuButton, option, widget));
        m_smallArea = area(m_small.availableSizes().value(0));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        iconFor(rect.size() * painter->device()->devicePixelRatio())
            .paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(size).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return iconFor(size).pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return full().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("orvana.titlebarlogo"); }
    QIconEngine *clone() const override { return new TitleBarLogoEngine(*this); }

private:
    static qint64 area(const QSize &size) { return qint64(size.width()) * size.height(); }

    // An icon of several pixmaps serves a size in device pixels from the
    // smallest pixmap that covers it, so the small drawing alone gives the
    // same pixels up to its own area.
    const QIcon &iconFor(const QSize &devicePixels)
    {
        return area(devicePixels) <= m_smallArea ? m_small : full();
    }

    const QIcon &full()
    {
        if (m_full.isNull()) {
            QImageReader reader(QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png"),
                                "png");
            reader.setAutoDetectImageFormat(false);
            const QImage large = reader.read();
            if (large.isNull()) {
                m_full = m_base ? m_base->standardIcon(QStyle::SP_TitleBarMenuButton,
                                                       m_option ? &*m_option : nullptr, m_widget)
                                : m_small;
            } else {
                m_full = m_small;
                m_full.addPixmap(QPixmap::fromImage(large));
            }
        }
        return m_full;
    }

    QPointer<const QStyle> m_base; // an icon may outlive the style
    std::optional<QStyleOption> m_option;
    QPointer<const QWidget> m_widget;
    QIcon m_small;
    qint64 m_smallArea;
    QIcon m_full;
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
    case SP_DockWidgetCloseButton:
        return QIcon(new DeferredIconEngine(this, which, option, widget));
    default:
        return QProxyStyle::standardIcon(which, option, widget);
    }
}

QIcon DeferredIconStyle::loadedIcon(StandardPixmap which, const QStyleOption *option,
                                    const QWidget *widget) const
{
    if (which == SP_TitleBarMenuButton)
        return QIcon(new TitleBarLogoEngine(baseStyle(), option, widget));
    return baseStyle()->standardIcon(which, option, widget);
}

} // namespace
#endif

void deferStyleIcons()
{
#ifndef Q_OS_WIN
    QApplication::setStyle(new DeferredIconStyle);
#endif
}

} // namespace orvana
