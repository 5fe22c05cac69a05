#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QAudioOutput;
class QFile;
class QMediaPlayer;
class ClipVoice;

// The sound behind one play request: it loads, plays from its beginning, stops, and tells its
// end. The players keep every rule; this only makes the sound.
class SoundPlayback : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void load() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // Milliseconds; the length is 0 while unknown.
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual void setVolume(float volume) = 0;

signals:
    // May come again after a stop; the player knows when it asked for one.
    void loaded();
    void ended();
    void failed(const QString &detail);
    // The sound cannot be played this way (too long for a clip, no sink for it): the player
    // plays it through the media pipeline instead.
    void unsuitable();
};

// Through Qt's media pipeline: any address, any length.
class MediaPlayback : public SoundPlayback {
    Q_OBJECT
public:
    MediaPlayback(const QUrl &source, QObject *parent);
    ~MediaPlayback() override;
    void load() override;
    void play() override;
    void stop() override;
    qint64 position() const override;
    qint64 duration() const override;
    void setVolume(float volume) override;

private:
    const QUrl m_source;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QFile *m_file = nullptr;
};

// A short local sound, decoded once and played straight into an audio sink: whole, or only from
// its first sound to its last.
class ClipPlayback : public SoundPlayback {
    Q_OBJECT
public:
    ClipPlayback(const QString &file, QObject *parent, bool heardPartOnly = false);
    ~ClipPlayback() override;
    void load() override;
    void play() override;
    void stop() override;
    qint64 position() const override;
    qint64 duration() const override;
    void setVolume(float volume) override;

private:
    void take();

    const QString m_file;
    const bool m_heardPartOnly;
    ClipVoice *m_voice = nullptr;
    float m_volume = 1;
};
