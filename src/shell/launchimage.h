#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

// The launch image, read ahead (while the main window's types compile), so that the window's first
// frame draws it without reading or converting anything. Installed on the app's engine as PROVIDER; the
// window draws "image://launch/<packaged path>".
class LaunchImage : public QQuickImageProvider {
public:
    static inline const QString PROVIDER = QStringLiteral("launch");

    // The packaged picture, and the picture read ahead from it (read()).
    LaunchImage(const QString &packagedPath, const QImage &image);

    // The packaged picture at requestedSize (its own when empty), in the form the scene graph
    // draws; a null image when unreadable. Safe on any thread.
    static QImage read(const QString &packagedPath, const QSize &requestedSize = {});

    // The picture read ahead when id is its packaged path (at its own size), else the packaged
    // picture id, read now.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QString m_path;
    QImage m_image;
};
