#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "wavclip.h"

class QAudioSink;

// The click played on every tap of a chart cell. Each call is a fresh playback; clicks overlap.
class CustomSoundEffect : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    class Single {
        friend class CustomSoundEffect;
        Single() = default;
    };

public:
    static constexpr const char *CLICK_PATH = "Asset/Sound/click.wav";

    explicit CustomSoundEffect(Single);
    ~CustomSoundEffect() override;
    static CustomSoundEffect *getInstance();
    static CustomSoundEffect *create(QQmlEngine *, QJSEngine *engine);
    // Tests: drops the instance, so the next getInstance builds a fresh one.
    static void cleanForTesting();

    Q_INVOKABLE void playSound();

    // Test view: clicks still sounding, and a different clip in place of the packaged one.
    int playingCount() const { return m_playing.size(); }
    bool setClipForTesting(const QString &path);

signals:
    void playingCountChanged();

private:
    bool loadClip(const QString &path);
    void finished(QAudioSink *sink);
    void drained(QAudioSink *sink);

    WavClip m_clip;
    QList<QAudioSink *> m_playing;
    static CustomSoundEffect *s_instance;
};
