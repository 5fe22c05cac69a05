#pragma once
// A child speaking into the microphone test feed, and a take's samples as the recorder keeps
// them (32-bit big-endian floats, after the recorder's gain).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "custommic.h"
#include "microphonetestfeed.h"

namespace micvoice {

inline float gained(float v)
{
    return std::clamp(v * float(CustomMic::GAIN / 50.0), -1.0f, 1.0f);
}

inline QByteArray bigEndian(const QList<float> &values)
{
    QByteArray out(values.size() * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < values.size(); ++i)
        qToBigEndian<float>(values[i], out.data() + 4 * i);
    return out;
}

inline QList<float> fromBigEndian(const QByteArray &bytes)
{
    QList<float> out(bytes.size() / 4);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = qFromBigEndian<float>(bytes.constData() + 4 * i);
    return out;
}

// A child speaking into the test feed: a tone, delivered as the device does, one batch of
// 100 ms every 100 ms while it speaks.
class Voice : public QObject {
public:
    static constexpr int RATE = 44100;
    static constexpr int BATCH = RATE / 10;

    explicit Voice(double frequency = 440, float amplitude = 0.5f)
        : m_frequency(frequency), m_amplitude(amplitude)
    {
        m_timer.setInterval(100);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { pushBatch(); });
    }
    // Starts speaking with a first batch at once.
    void start()
    {
        pushBatch();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    // One batch now; what the feed took (a feed that is not running takes nothing).
    void pushBatch()
    {
        QList<float> batch(BATCH);
        for (int i = 0; i < BATCH; ++i)
            batch[i] = m_amplitude * float(std::sin(2 * M_PI * m_frequency * double(m_offset + i) / RATE));
        if (platform::MicrophoneTestFeed *feed = platform::MicrophoneTestFeed::current();
            feed && feed->running()) {
            feed->push(batch);
            m_heard += batch;
        }
        m_offset += BATCH;
    }
    // The samples the feed delivered, as the recorder keeps them.
    QByteArray expectedTake() const
    {
        QList<float> g(m_heard.size());
        for (qsizetype i = 0; i < m_heard.size(); ++i)
            g[i] = gained(m_heard[i]);
        return bigEndian(g);
    }
    qsizetype samplesHeard() const { return m_heard.size(); }
    void forget() { m_heard.clear(); }

private:
    double m_frequency;
    float m_amplitude;
    qint64 m_offset = 0;
    QList<float> m_heard;
    QTimer m_timer;
};

} // namespace micvoice
