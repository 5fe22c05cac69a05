#pragma once
// Pictures of a live window for a person to look at.

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

namespace screenshots {

// Lets animations run for ms; false when the window is no longer on screen.
inline bool settle(QQuickWindow *window, int ms)
{
    QTest::qWait(ms);
    return window->isExposed();
}

// Writes the window's picture to dir/name.png.
inline bool save(QQuickWindow *window, const QString &dir, const QString &name)
{
    const QImage image = window->grabWindow();
    if (image.isNull()) {
        qCritical() << "no picture of" << name;
        return false;
    }
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        qCritical() << "cannot write" << path;
        return false;
    }
    qInfo().noquote() << "wrote" << path;
    return true;
}

} // namespace screenshots
