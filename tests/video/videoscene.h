#pragma once
// The video panel's own tests: a window holding the real panel over a screen stand-in.

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "composition.h"
#include "ibackclean.h"
#include "itemfinder.h"
#include "videofixture.h"
#include "videogroup.h"

// The screen below the panel, as the lesson screen is: its back key goes to the panel while the
// panel shows, else the screen itself leaves.
class ScreenStandIn : public QQuickItem, public IBackClean {
    Q_OBJECT
    Q_INTERFACES(IBackClean)
    Q_PROPERTY(VideoGroup *videoUi MEMBER videoUi)
    Q_PROPERTY(int taps MEMBER taps)
public:
    using QQuickItem::QQuickItem;
    VideoGroup *videoUi = nullptr;
    int leaves = 0;
    int taps = 0;
    void backClean() override
    {
        if (videoUi && videoUi->isVisible())
            videoUi->backEvent();
        else
            ++leaves;
    }
};

namespace videofixture {

// The window: a screen stand-in with the panel over it, at a phone's size.
inline QByteArray windowQml(const char *host, int width = 414, int height = 736)
{
    return QStringLiteral(R"(
import QtQuick
import Murrin.Video
import VideoTest
Window {
    width: %2; height: %3; visible: true; color: "white"
    ScreenStandIn {
        id: screen
        objectName: "screen"
        anchors.fill: parent
        videoUi: panel
        Rectangle {
            anchors.fill: parent
            color: "#BFE6FA"
            MouseArea { objectName: "below"; anchors.fill: parent; onClicked: screen.taps = screen.taps + 1 }
        }
        VideoPanel { id: panel; objectName: "videoUi"; anchors.fill: parent; host: VideoGroup.%1 }
    }
}
)")
        .arg(QLatin1String(host))
        .arg(width)
        .arg(height)
        .toUtf8();
}

// A window holding the real panel over the screen stand-in, built anew for each case.
class Scene {
public:
    ~Scene() { close(); }
    bool open(const char *host = "Lesson", int width = 414, int height = 736)
    {
        close();
        m_engine = new QQmlApplicationEngine;
        murrin::Composition::prepareEngine(m_engine);
        m_engine->loadData(windowQml(host, width, height));
        if (m_engine->rootObjects().isEmpty())
            return false;
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        return m_window && QTest::qWaitForWindowExposed(m_window) && panel() && panel()->videoSink();
    }
    void close()
    {
        delete m_engine;
        m_engine = nullptr;
        m_window = nullptr;
    }
    QQuickWindow *window() const { return m_window; }
    QQuickItem *item(const QString &name) const { return itemfinder::find(m_window, name); }
    VideoGroup *panel() const { return qobject_cast<VideoGroup *>(item(QStringLiteral("videoUi"))); }
    ScreenStandIn *screen() const { return qobject_cast<ScreenStandIn *>(item(QStringLiteral("screen"))); }

private:
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
};

} // namespace videofixture
