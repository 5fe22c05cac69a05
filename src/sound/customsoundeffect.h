#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "singleinstance.h"

#include "pcmclip.h"

class ClipVoice;

// The click played on every tap of a chart cell. Each call is a fresh playback; clicks overlap.
class CustomSoundEffect : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char *CLICK_PATH = "Asset/Sound/click.wav";

    explicit CustomSoundEffect(murrin::Single<CustomSoundEffect>);
    ~CustomSoundEffect() override;
    static CustomSoundEffect *getInstance() { return murrin::SingleInstance<CustomSoundEffect>::get(); }
    static CustomSoundEffect *create(QQmlEngine *, QJSEngine *engine)
    {
        return murrin::SingleInstance<CustomSoundEffect>::qml(engine);
    }

    Q_INVOKABLE void playSound();

    // Clicks still sounding.
    int playingCount() const { return m_playing.size(); }
    // Milliseconds until every click sounding now has ended (at most MAX_QUIET_MS); 0 when none is.
    int quietInMs() const;
    static constexpr int MAX_QUIET_MS = 250;
    // Plays another WAV file from now on; false when it is unusable.
    bool setClip(const QString &path);

signals:
    void playingCountChanged();

private:
    bool loadClip(const QString &path);
    void finished(ClipVoice *voice);

    std::shared_ptr<const PcmClip> m_clip;
    QList<ClipVoice *> m_playing;
};
