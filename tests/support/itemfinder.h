#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Finding items of a live scene by objectName and touching them where a finger would.
namespace itemfinder {

inline QQuickItem *find(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = find(child, name))
            return found;
    return nullptr;
}

inline QQuickItem *find(QQuickWindow *window, const QString &name)
{
    return window ? find(window->contentItem(), name) : nullptr;
}

// Made, visible, with every ancestor visible and not faded out.
inline bool shown(const QQuickItem *item)
{
    if (!item)
        return false;
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0.0)
            return false;
    return true;
}

// The item's centre in window coordinates.
inline QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

inline void tap(QQuickItem *item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centreOf(item));
}

inline void press(QQuickItem *item)
{
    QTest::mousePress(item->window(), Qt::LeftButton, {}, centreOf(item));
}

inline void release(QQuickItem *item)
{
    QTest::mouseRelease(item->window(), Qt::LeftButton, {}, centreOf(item));
}

// One frame drawn: items stand where they are shown (positioners and popups lay out at the
// frame), so a finger lands where a person would see them.
inline bool drawn(QQuickWindow *window, int timeoutMs = 2000)
{
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    return frames.wait(timeoutMs);
}

// A finger pressed at from, moved to to in steps, and lifted there; delayMs before each event
// (QTest's default when -1).
inline void drag(QQuickWindow *window, QPoint from, QPoint to, int steps = 5, int delayMs = -1)
{
    QTest::mousePress(window, Qt::LeftButton, {}, from, delayMs);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, from + (to - from) * i / steps, delayMs);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, delayMs);
}

} // namespace itemfinder
