#pragma once
// The parents' corner in a window of a phone's size, as the home screen hosts it, with the
// parts a grown-up reads and touches found by name.

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "itemfinder.h"
#include "parentscorner.h"

namespace cornerscene {

inline const char *sceneQml()
{
    return R"(
import QtQuick
import Murrin.Widgets
import Murrin.Parents
Window {
    width: 414; height: 736; visible: true
    color: "white"
    ParentsCornerScreen {
        anchors.fill: parent
        dp: Theme.dpOf(width, height)
    }
}
)";
}

// The window at the given size, the corner closed in it; null when it does not come up.
inline QQuickWindow *load(QQmlApplicationEngine *engine, int width = 414, int height = 736)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->loadData(sceneQml());
    if (engine->rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    if (window)
        window->resize(width, height);
    return window;
}

inline ParentsCorner *corner(QQuickWindow *window)
{
    return qobject_cast<ParentsCorner *>(itemfinder::find(window, QStringLiteral("parentsCorner")));
}

// The letters' rows, made between the frames after the corner's first: true once they are.
inline bool rowsMade(QQuickWindow *window, int timeoutMs = 5000)
{
    QQuickItem *rows = itemfinder::find(window, QStringLiteral("letterRows"));
    return rows &&
           QTest::qWaitFor(
               [&] {
                   window->update();
                   return rows->property("item").value<QObject *>() != nullptr;
               },
               timeoutMs) &&
           itemfinder::drawn(window);
}

// The text a figure shows: the item's own text, or that of its child named "value".
inline QString textOf(QQuickItem *item)
{
    if (!item)
        return {};
    if (QQuickItem *value = itemfinder::find(item, QStringLiteral("value")); value && value != item)
        return value->property("text").toString();
    return item->property("text").toString();
}

// Scrolls the corner's page so that item stands in the middle of the window.
inline void bringIntoView(QQuickWindow *window, QQuickItem *item)
{
    QQuickItem *page = itemfinder::find(window, QStringLiteral("cornerPage"));
    if (!page || !item)
        return;
    // Laid out as shown: the positioners place their items at the frame.
    itemfinder::drawn(window);
    auto *content = page->property("contentItem").value<QQuickItem *>();
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal most = qMax(0.0, page->property("contentHeight").toReal() - page->height());
    page->setProperty("contentY", qBound(0.0, y - page->height() / 2 + item->height() / 2, most));
    itemfinder::drawn(window);
}

// A finger taps item where it is shown, after bringing it into view.
inline void tap(QQuickWindow *window, QQuickItem *item)
{
    bringIntoView(window, item);
    itemfinder::tap(item);
}

} // namespace cornerscene
