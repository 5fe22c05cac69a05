#include "launchimage.h"

#include <QImageReader>
#include <QLoggingCategory>

#include "assets.h"

Q_LOGGING_CATEGORY(lcLaunch, "murrin.shell.launch")

LaunchImage::LaunchImage(const QString &packagedPath, const QImage &image)
    : QQuickImageProvider(QQuickImageProvider::Image), m_path(packagedPath), m_image(image)
{
}

QImage LaunchImage::read(const QString &packagedPath, const QSize &requestedSize)
{
    // Launch images are PNG files: no other format's plugin is loaded to ask.
    QImageReader reader(platform::Assets::path(packagedPath), "png");
    reader.setAutoDetectImageFormat(false);
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        reader.setScaledSize(requestedSize);
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcLaunch) << "launch image unreadable:" << packagedPath << reader.errorString();
        return image;
    }
    // Already in the form the scene graph draws, so the first frame converts nothing.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QImage LaunchImage::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const bool natural = requestedSize.width() <= 0 || requestedSize.height() <= 0;
    const QImage image = id == m_path && natural ? m_image : read(id, requestedSize);
    if (size)
        *size = image.size();
    return image;
}
