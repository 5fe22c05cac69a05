/*
 * Plays a recorded take, held as big-endian 32-bit float mono samples, on the default audio
 * output. play builds a sink that pulls stereo frames from a TakeFeed, which converts them as they
 * are read. When the feed runs empty, idle waits for the device's buffer to play out, then
 * playedOut is emitted. play, stop and the destructor all go through release, so at most one sound
 * exists at a time.
 */
#include "recordsounds.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>

// Any format but Int16 is treated as Float. Each 4-byte sample makes one frame, and leftover bytes
// are dropped: 10 bytes give 2 frames.
TakeFeed::TakeFeed(const QByteArray &samples, QAudioFormat::SampleFormat format, QObject *parent)
    : QIODevice(parent), m_samples(samples),
      m_format(format == QAudioFormat::Int16 ? format : QAudioFormat::Float),
      m_frameBytes(formatOf(m_format).bytesPerFrame()), m_frames(samples.size() / 4)
{
}

QAudioFormat TakeFeed::formatOf(QAudioFormat::SampleFormat format)
{
    QAudioFormat f;
    f.setSampleRate(RATE);
    f.setChannelCount(2);
    f.setSampleFormat(format);
    return f;
}

qint64 TakeFeed::bytesAvailable() const
{
    return framesLeft() * m_frameBytes + QIODevice::bytesAvailable();
}

qint64 TakeFeed::readData(char *data, qint64 maxSize)
{
    // Only whole frames are handed over: a request for 30 bytes in Float, at 8 bytes a frame,
    // yields at most 3 frames, or 24 bytes.
    const qint64 frames = std::min({maxSize / m_frameBytes, MAX_FRAMES, framesLeft()});
    const char *from = m_samples.constData() + 4 * m_next;
    if (m_format == QAudioFormat::Float) {
        auto *out = reinterpret_cast<float *>(data);
        for (qint64 i = 0; i < frames; ++i) {
            const float v = qFromBigEndian<float>(from + 4 * i);
            out[2 * i] = v;
            out[2 * i + 1] = v;
        }
    } else {
        auto *out = reinterpret_cast<qint16 *>(data);
        for (qint64 i = 0; i < frames; ++i) {
            // Clamped first, since a sample beyond full scale would not fit in 16 bits; 1.5
            // becomes 32767.
            const float v = std::clamp(qFromBigEndian<float>(from + 4 * i), -1.0f, 1.0f);
            const auto s = qint16(std::lround(v * 32767.0f));
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
    }
    m_next += frames;
    return frames * m_frameBytes;
}

TakeSound::TakeSound(QObject *parent) : QObject(parent)
{
}

TakeSound::~TakeSound()
{
    release();
}

bool TakeSound::play(const QByteArray &samples)
{
    release();
    if (samples.size() < 4)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    m_format = device.isFormatSupported(TakeFeed::formatOf(QAudioFormat::Float)) ? QAudioFormat::Float
                                                                                 : QAudioFormat::Int16;
    m_sink = new QAudioSink(device, TakeFeed::formatOf(m_format), this);
    // The sink owns the feed, so deleting the sink deletes both.
    m_feed = new TakeFeed(samples, m_format, m_sink);
    m_feed->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState)
            idle();
    });
    m_sink->start(m_feed);
    if (m_sink->error() != QAudio::NoError && m_sink->state() == QAudio::StoppedState) {
        release();
        return false;
    }
    return true;
}

void TakeSound::stop()
{
    release();
}

void TakeSound::idle()
{
    // The sink also goes idle when it is merely starved, so frames left mean the take is not over.
    // A drain already running is not restarted.
    if (!m_feed || m_feed->framesLeft() > 0 || m_drain)
        return;
    // Everything is handed over; what the device still holds plays out before the sink closes.
    const qint64 heldMs = TakeFeed::formatOf(m_format).durationForBytes(m_sink->bufferSize()) / 1000;
    m_drain = new QTimer(this);
    m_drain->setSingleShot(true);
    connect(m_drain, &QTimer::timeout, this, [this] {
        // Released before the signal, so a receiver can call play at once.
        release();
        emit playedOut();
    });
    m_drain->start(int(heldMs) + 50);
}

void TakeSound::release()
{
    // Dropping a pending drain means a stopped or replaced take never emits playedOut.
    delete m_drain;
    m_drain = nullptr;
    if (!m_sink)
        return;
    // Disconnected first, so that stopping the sink cannot call back into idle.
    m_sink->disconnect(this);
    m_sink->stop();
    m_sink->deleteLater();
    m_sink = nullptr;
    m_feed = nullptr;
}
