#pragma once
// Pictures of a live window for a person to look at.

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QStringList>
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

// The folder the pictures go to: the first argument, else the given one; made when missing.
inline QString folder(int argc, char *argv[], const QString &fallback)
{
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback;
    QDir().mkpath(dir);
    return dir;
}

// Runs shoot(model) at each of the four phones (every one, also after a failure); the exit code.
template <class Shoot> int atEveryPhone(Shoot shoot)
{
    bool ok = true;
    for (const QString model :
         {QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("x"), QStringLiteral("pad")})
        ok = shoot(model) && ok;
    return ok ? 0 : 1;
}

} // namespace screenshots
