/*
 * Turns a stored take into a stereo clip and plays it through one ClipVoice at a time. play()
 * stops the voice before it, picks a sample format the device takes, and hands over to a new
 * voice, which is let go either by its own end or by stop().
 */
#include "recordsounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>

PcmClip TakeSound::clipOf(const QByteArray &samples, QAudioFormat::SampleFormat format)
{
    PcmClip clip;
    clip.format.setSampleRate(RATE);
    clip.format.setChannelCount(2);
    clip.format.setSampleFormat(format == QAudioFormat::Int16 ? format : QAudioFormat::Float);
    // Four bytes make one mono sample: 10 bytes give 2 frames, so a Float clip is 16 bytes long.
    const qsizetype frames = samples.size() / 4;
    const char *from = samples.constData();
    clip.pcm.resize(frames * clip.format.bytesPerFrame());
    if (clip.format.sampleFormat() == QAudioFormat::Float) {
        auto *out = reinterpret_cast<float *>(clip.pcm.data());
        for (qsizetype i = 0; i < frames; ++i) {
            const float v = qFromBigEndian<float>(from + 4 * i);
            out[2 * i] = v;
            out[2 * i + 1] = v;
        }
    } else {
        auto *out = reinterpret_cast<qint16 *>(clip.pcm.data());
        for (qsizetype i = 0; i < frames; ++i) {
            // Held to -1 to 1 before scaling, since 1.5 would give 49151, more than a qint16
            // holds.
            const float v = std::clamp(qFromBigEndian<float>(from + 4 * i), -1.0f, 1.0f);
            const auto s = qint16(std::lround(v * 32767.0f));
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
    }
    return clip;
}

TakeSound::TakeSound(QObject *parent) : QObject(parent)
{
}

TakeSound::~TakeSound()
{
    stop();
}

bool TakeSound::play(const QByteArray &samples)
{
    stop();
    if (samples.size() < 4)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    // The empty clip is made only for its format, which the device is asked about.
    m_format = device.isFormatSupported(clipOf({}, QAudioFormat::Float).format) ? QAudioFormat::Float
                                                                                : QAudioFormat::Int16;
    auto *voice = new ClipVoice(std::make_shared<const PcmClip>(clipOf(samples, m_format)), this);
    m_voice = voice;
    connect(voice, &ClipVoice::ended, this, [this, voice] {
        // Played out: the voice goes once it has let its sink go (it holds the whole take).
        m_voice = nullptr;
        // With m_voice already empty, a play() called from playedOut leaves this voice to finish
        // its tail.
        voice->disconnect(this);
        QTimer::singleShot(ClipVoice::TAIL_MS, voice, &QObject::deleteLater);
        emit playedOut();
    });
    if (!m_voice->start()) {
        stop();
        return false;
    }
    return true;
}

void TakeSound::stop()
{
    if (!m_voice)
        return;
    // Disconnected first, so that a stopped take cannot report playedOut.
    m_voice->disconnect(this);
    m_voice->stop();
    // Not now: stop() may come from the voice's own signal.
    m_voice->deleteLater();
    m_voice = nullptr;
}

bool TakeSound::playing() const
{
    return m_voice && m_voice->isSounding();
}
