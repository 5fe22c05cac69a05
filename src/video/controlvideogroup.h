#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "videoslider.h"

// The video panel's control bar: a play/stop area, the seek slider, the time text and the turn
// button. It keeps the time text in step with the slider, switches its own play/stop look and
// reports every action of the child as an event; it never touches the video itself.
class ControlVideoGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The look's slider.
    Q_PROPERTY(VideoSlider *slide READ slide WRITE setSlide NOTIFY slideChanged)
    // The total time as shown, "00:00" at start.
    Q_PROPERTY(QString allTime READ allTime NOTIFY timesChanged)
    // The current time as shown.
    Q_PROPERTY(QString localTime READ localTime NOTIFY timesChanged)
    // The time label: current and total time.
    Q_PROPERTY(QString videoTime READ videoTime NOTIFY timesChanged)
    // Shadows the view state: "play" (playBtn shows, the video runs) or "stop" (stopBtn shows).
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY barStateChanged)
    Q_PROPERTY(bool playShown READ playShown NOTIFY barStateChanged)
    // The turn button shows (only where the screen can turn).
    Q_PROPERTY(bool turnVisible READ turnVisible WRITE setTurnVisible NOTIFY turnVisibleChanged)
    // The video has come to its end: the bar stands at the full length, however the last
    // position fell (the panel's replay prompt drives it).
    Q_PROPERTY(bool ended READ ended WRITE setEnded NOTIFY endedChanged)
public:
    static inline const QString PLAY = QStringLiteral("play");
    static inline const QString STOP = QStringLiteral("stop");

    explicit ControlVideoGroup(QQuickItem *parent = nullptr);

    // Minutes and seconds, each cut to a whole number and written with two digits at least:
    // 75 -> "01:15", 6000 -> "100:00".
    static QString timeText(double seconds);

    VideoSlider *slide() const { return m_slide; }
    void setSlide(VideoSlider *slider);
    QString allTime() const { return m_allTime; }
    QString localTime() const { return m_localTime; }
    QString videoTime() const { return m_videoTime; }
    QString state() const { return m_playShown ? PLAY : STOP; }
    bool playShown() const { return m_playShown; }
    bool turnVisible() const { return m_turnVisible; }
    void setTurnVisible(bool visible);
    bool ended() const { return m_ended; }
    // On: slider at its maximum, the time reading the total as current and total ("00:31 /
    // 00:31"), no end announcement. Positions given later are shown as they come.
    void setEnded(bool ended);
    // The slider's value and whether a finger drags it.
    double value() const { return m_slide ? m_slide->value() : 0; }
    bool dragging() const { return m_slide && m_slide->pressed(); }

    // The total time text and the duration in seconds (the slider's maximum).
    Q_INVOKABLE void setTimeMessage(const QString &total, double duration);
    // The position in whole seconds: slider, current time (which may announce the end) and label.
    Q_INVOKABLE void setProgress(int seconds);
    // "play" or "stop"; any other text changes nothing.
    Q_INVOKABLE void setState(const QString &state);

    // The look's touches: the play/stop area, the turn button, a finger on and off the bar.
    Q_INVOKABLE void playStopTap();
    Q_INVOKABLE void turnTap();
    Q_INVOKABLE void pressBar();
    Q_INVOKABLE void releaseBar();

signals:
    // The play/stop area was tapped; the bar has switched its state already.
    void controlVideoEvent();
    void turnVideoEvent();
    void slideChangeStarEvent();
    void slideChangeEndEvent();
    // The current time was given a text equal to the total time.
    void videoEndEvent();
    // A finger came down on the bar / was lifted.
    void touchDown();
    void touchUp();
    void slideChanged();
    void timesChanged();
    void barStateChanged();
    void turnVisibleChanged();
    void endedChanged();

private:
    void setLocalTime(const QString &text, bool checkEnd);
    void setVideoTime(const QString &text);
    void showFullLength();

    QPointer<VideoSlider> m_slide;
    QString m_allTime = QStringLiteral("00:00");
    QString m_localTime = QStringLiteral("00:00");
    QString m_videoTime = QStringLiteral("00:00 / 00:00");
    bool m_playShown = true;
    bool m_turnVisible = false;
    bool m_ended = false;
};
