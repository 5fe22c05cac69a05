#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The learn tab's control bar: play / pause, line loop, the class video and the subtitle list.
// It shows what the playback tells it and reports taps as "controlPlay"; it changes nothing in
// the playback itself. While disabled, taps do nothing.
class ContolButtonView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The play button's state, written by the playback: stopped shows "stop.png", else "play.png".
    Q_PROPERTY(bool isStop READ isStop WRITE setIsStop NOTIFY isStopChanged)
    Q_PROPERTY(bool isLoop READ isLoop NOTIFY isLoopChanged)
    Q_PROPERTY(QUrl playBtn READ playBtn NOTIFY isStopChanged)
    Q_PROPERTY(QUrl loopBtn READ loopBtn NOTIFY isLoopChanged)
    // The class has a video (Config's hasVideo); the video button is dimmed and idle without one.
    Q_PROPERTY(bool videoEnabled READ videoEnabled NOTIFY videoEnabledChanged)
public:
    explicit ContolButtonView(QQuickItem *parent = nullptr);

    bool isStop() const { return m_isStop; }
    void setIsStop(bool stop);
    bool isLoop() const { return m_isLoop; }
    QUrl playBtn() const;
    QUrl loopBtn() const;
    bool videoEnabled() const;

    // A tap on "play", "loop", "video" or "subBtn".
    Q_INVOKABLE void tap(const QString &button);

signals:
    void controlPlay(views::As::CustomEvent *event);
    void isStopChanged();
    void isLoopChanged();
    void videoEnabledChanged();

private:
    void announce(const QString &what);

    bool m_isStop = false;
    bool m_isLoop = false;
    views::As::CustomEvent *m_event = nullptr;
};
