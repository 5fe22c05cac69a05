#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

// The launch image, read ahead: made while the main window's types compile, it reads the packaged
// picture at once, so that the window's first frame draws it without reading or converting
// anything. Installed on the app's engine as PROVIDER; the window draws
// "image://launch/<packaged path>".
class LaunchImage : public QQuickImageProvider {
public:
    static inline const QString PROVIDER = QStringLiteral("launch");

    explicit LaunchImage(const QString &packagedPath);

    // The picture read ahead when id is its packaged path (at its own size), else the packaged
    // picture id, read now.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    static QImage read(const QString &packagedPath, const QSize &requestedSize);

    QString m_path;
    QImage m_image;
};
