#include "assets/pictures.h"

#include "assets/preparedpictures.h"

#include <QImage>
#include <QImageReader>

#include <cstring>

namespace orvana {

namespace {

constexpr char resourcePrefix[] = ":/orvana/";

const PreparedPicture *preparedPicture(const QString &resourcePath)
{
    if (!resourcePath.startsWith(QLatin1StringView(resourcePrefix)))
        return nullptr;
    const QByteArray name = resourcePath.mid(std::strlen(resourcePrefix)).toLatin1();
    for (std::size_t i = 0; i < preparedPictureCount; ++i) {
        if (name == preparedPictures[i].name)
            return &preparedPictures[i];
    }
    return nullptr;
}

} // namespace

QPixmap picture(const QString &resourcePath)
{
    if (const PreparedPicture *prepared = preparedPicture(resourcePath)) {
        // The image only wraps the pixels compiled into the program.
        const QImage image(reinterpret_cast<const uchar *>(prepared->pixels), prepared->width,
                           prepared->height, prepared->width * 4,
                           prepared->opaque ? QImage::Format_RGB32
                                            : QImage::Format_ARGB32_Premultiplied);
        return QPixmap::fromImage(image);
    }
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
