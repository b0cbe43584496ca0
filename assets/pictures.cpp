#include "pictures.h"

#include <QImageReader>

namespace orvana {

QPixmap picture(const QString &resourcePath)
{
    QImageReader reader(resourcePath, "XPM");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

QIcon applicationIcon()
{
    QIcon icon;
    icon.addPixmap(picture(QStringLiteral(":/orvana/handshake-32")));
    icon.addPixmap(picture(QStringLiteral(":/orvana/handshake-16")));
    return icon;
}

} // namespace orvana
