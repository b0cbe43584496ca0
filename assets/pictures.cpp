/*
 * Finds a prepared picture by name and wraps its pixels in an image of stride width times four,
 * one 32-bit value per pixel, before converting it to a pixmap.
 */
#include "assets/pictures.h"

#include "assets/preparedpictures.h"

#include <QImage>

namespace orvana {

QPixmap picture(const QString &name)
{
    const QByteArray key = name.toLatin1();
    // Linear scan comparing the name's Latin-1 bytes with each entry's C string; the first match
    // wins.
    for (std::size_t i = 0; i < preparedPictureCount; ++i) {
        const PreparedPicture &prepared = preparedPictures[i];
        if (key != prepared.name)
            continue;
        // The image only wraps the pixels compiled into the program.
        const QImage image(reinterpret_cast<const uchar *>(prepared.pixels), prepared.width,
                           prepared.height, prepared.width * 4,
                           prepared.opaque ? QImage::Format_RGB32
                                           : QImage::Format_ARGB32_Premultiplied);
        return QPixmap::fromImage(image);
    }
    return {};
}

QIcon applicationIcon()
{
    QIcon icon;
    icon.addPixmap(picture(QStringLiteral("handshake-32")));
    icon.addPixmap(picture(QStringLiteral("handshake-16")));
    return icon;
}

} // namespace orvana
