#include "clipvoice.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>

#include "breadcrumbs.h"
#include "internal/soundoverrides.h"

// The sink's target latency: small, since the data is queued at the server anyway.
static constexpr qint64 SINK_LATENCY_US = 40000;
// However the server behaves, a clip is over this long after it should have ended.
static constexpr qint64 WATCHDOG_MARGIN_MS = 2000;
// How often a clip longer than AHEAD_BYTES is topped up.
static constexpr int FEED_MS = 100;

ClipVoice::ClipVoice(Clip clip, QObject *parent) : QObject(parent), m_clip(std::move(clip))
{
    m_watch.setSingleShot(true);
    m_watch.setTimerType(Qt::PreciseTimer);
    connect(&m_watch, &QTimer::timeout, this, &ClipVoice::check);
    m_feed.setInterval(FEED_MS);
    connect(&m_feed, &QTimer::timeout, this, [this] {
        if (!feed())
            stop();
    });
}

ClipVoice::~ClipVoice()
{
    release();
}

bool ClipVoice::start(float volume)
{
    const platform::breadcrumbs::Scope crumb("sound: starting a clip's audio sink");
    release();
    m_ended = false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !m_clip || !m_clip->isValid())
        return false;
    // Not a child: a sink is only ever deleted from the event loop, since its destructor runs
    // one of its own.
    m_sink = new QAudioSink(device, m_clip->format);
    const qint64 bytes = m_clip->pcm.size();
    m_sink->setBufferSize(std::min<qint64>(m_clip->format.bytesForDuration(SINK_LATENCY_US), bytes));
    m_sink->setVolume(volume);
    QIODevice *io = m_sink->start();
    if (!io || m_sink->error() != QAudio::NoError) {
        release();
        return false;
    }
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state != QAudio::IdleState || m_ended || !m_clock.isValid())
            return;
        // The server has read everything written: the stream ran dry, at the end or (a long
        // clip after a stall) before it.
        if (m_written < m_clip->pcm.size()) {
            if (!feed())
                stop();
            return;
        }
        end();
    });
    m_io = io;
    m_written = 0;
    m_clock.start();
    if (!feed()) {
        release();
        return false;
    }
    if (m_written < bytes)
        m_feed.start();
    m_watch.start(int(m_clip->durationMs()) + 5);
    return true;
}

// Hands the server what it may hold ahead of what has played; false when the sink refused it.
bool ClipVoice::feed()
{
    const QByteArray &pcm = m_clip->pcm;
    const qint64 frame = m_clip->format.bytesPerFrame();
    const qint64 setting = sound::overrides::clipAheadBytes();
    const qint64 ahead = std::max(frame, (setting > 0 ? setting : AHEAD_BYTES) / frame * frame);
    const qint64 played =
        std::min<qint64>(m_clip->format.bytesForDuration(m_sink->processedUSecs()), m_written);
    const qint64 n = std::min(pcm.size() - m_written, ahead - (m_written - played));
    if (n > 0) {
        const qint64 written = m_io->write(pcm.constData() + m_written, n);
        if (written <= 0)
            return false;
        m_written += written;
    }
    if (m_written >= pcm.size())
        m_feed.stop();
    return true;
}

void ClipVoice::stop()
{
    m_watch.stop();
    m_feed.stop();
    release();
}

qint64 ClipVoice::positionMs() const
{
    if (m_ended)
        return durationMs();
    if (!m_sink)
        return 0;
    return std::min(m_sink->processedUSecs() / 1000, durationMs());
}

void ClipVoice::check()
{
    if (!m_sink || m_ended)
        return;
    const qint64 left = m_clip->durationUs() - m_sink->processedUSecs();
    if (left <= 0 || m_clock.elapsed() > m_clip->durationMs() + WATCHDOG_MARGIN_MS)
        return end();
    m_watch.start(int(std::clamp<qint64>(left / 1000, 5, 100)));
}

void ClipVoice::end()
{
    m_ended = true;
    m_watch.stop();
    m_feed.stop();
    QTimer::singleShot(TAIL_MS, this, [this] {
        if (m_ended)
            release();
    });
    emit ended();
}

void ClipVoice::release()
{
    if (!m_sink)
        return;
    const platform::breadcrumbs::Scope crumb("sound: stopping a clip's audio sink");
    m_sink->disconnect(this);
    m_sink->stop();
    m_sink->deleteLater();
    m_sink = nullptr;
    m_io = nullptr;
    m_feed.stop();
    m_clock.invalidate();
}
