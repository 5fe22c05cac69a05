#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>

#include "mp3player.h"

class QAudioSink;
class QTimer;

// A line's model voice, played once from its file, with a progress report on every frame.
class ModelSound final : public Mp3Player {
public:
    explicit ModelSound(QObject *parent = nullptr) : Mp3Player(1, parent) {}
};

// A take as a stereo stream for an audio sink: each request is answered with up to MAX_FRAMES
// frames, each frame the next stored sample (mono, 32-bit big-endian float) on both channels,
// in the sink's sample format. When the take is used up nothing more is supplied.
class TakeFeed : public QIODevice {
    Q_OBJECT
public:
    static constexpr int RATE = 44100;
    static constexpr qint64 MAX_FRAMES = 8192;

    // Float, or Int16 for a device that refuses Float.
    TakeFeed(const QByteArray &samples, QAudioFormat::SampleFormat format, QObject *parent = nullptr);
    static QAudioFormat formatOf(QAudioFormat::SampleFormat format);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    qint64 framesLeft() const { return m_frames - m_next; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_samples;
    QAudioFormat::SampleFormat m_format;
    int m_frameBytes;
    qint64 m_frames;
    qint64 m_next = 0;
};

// Plays a take on the default output, once, from its start.
class TakeSound : public QObject {
    Q_OBJECT
public:
    explicit TakeSound(QObject *parent = nullptr);
    ~TakeSound() override;

    // False when there is no output device or nothing to play.
    bool play(const QByteArray &samples);
    void stop();
    // The sink is open (the take is sounding or still draining).
    bool playing() const { return m_sink != nullptr; }
    // The sample format the device took (test view).
    QAudioFormat::SampleFormat sampleFormat() const { return m_format; }

signals:
    // Everything was handed to the device and has had time to sound.
    void playedOut();

private:
    void idle();
    void release();

    QAudioSink *m_sink = nullptr;
    TakeFeed *m_feed = nullptr;
    QTimer *m_drain = nullptr;
    QAudioFormat::SampleFormat m_format = QAudioFormat::Unknown;
};
