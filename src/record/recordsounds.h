#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "clipvoice.h"
#include "mp3player.h"
#include "pcmclip.h"

// A line's model voice, played once from its file, with a progress report on every frame.
class ModelSound final : public Mp3Player {
public:
    explicit ModelSound(QObject *parent = nullptr) : Mp3Player(1, parent) {}
};

// The tab's own spoken cue, played from its decoded samples so that it is heard at once.
class CueSound final : public Mp3Player {
public:
    explicit CueSound(QObject *parent = nullptr) : Mp3Player(1, parent, Making::ShortOnesDecoded) {}
};

// Plays a take on the default output, once, from its start: a generated stereo sound made from
// the stored samples (clipOf) and played by a ClipVoice, the one path every sound the app holds
// as samples takes to the sink, with its rules for the sink's life and for the end of a sound.
class TakeSound : public QObject {
    Q_OBJECT
public:
    static constexpr int RATE = 44100;

    explicit TakeSound(QObject *parent = nullptr);
    ~TakeSound() override;

    // A take's samples (mono, 32-bit big-endian floats, as the recorder keeps them; a trailing
    // part of a sample is left out) as a clip: two channels at RATE frames per second, each frame
    // the next sample on both, as Float or, for a device that refuses Float, as Int16.
    static PcmClip clipOf(const QByteArray &samples, QAudioFormat::SampleFormat format);

    // False when there is no output device or nothing to play.
    bool play(const QByteArray &samples);
    // Silences at once.
    void stop();
    // The take is sounding (it has not ended and was not stopped).
    bool playing() const;
    // The sample format the device took (test view).
    QAudioFormat::SampleFormat sampleFormat() const { return m_format; }

signals:
    // The sound server has played the whole take.
    void playedOut();

private:
    QPointer<ClipVoice> m_voice;
    QAudioFormat::SampleFormat m_format = QAudioFormat::Unknown;
};
