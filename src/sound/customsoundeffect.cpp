#include "customsoundeffect.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QDebug>
#include <QMediaDevices>
#include <QTimer>

#include "assets.h"

// However the device behaves, a click is over this long after its clip would have ended.
static constexpr int WATCHDOG_MARGIN_MS = 2000;

CustomSoundEffect::CustomSoundEffect(murrin::Single<CustomSoundEffect>)
{
    loadClip(platform::Assets::path(QString::fromLatin1(CLICK_PATH)));
}

CustomSoundEffect::~CustomSoundEffect()
{
    for (QAudioSink *sink : std::exchange(m_playing, {})) {
        sink->disconnect(this);
        sink->stop();
        delete sink;
    }
}

bool CustomSoundEffect::loadClip(const QString &path)
{
    m_clip = WavClip::fromFile(path);
    if (!m_clip.isValid())
        qWarning().noquote() << "click sound unusable:" << path << m_clip.error;
    return m_clip.isValid();
}

bool CustomSoundEffect::setClip(const QString &path)
{
    return loadClip(path);
}

void CustomSoundEffect::playSound()
{
    // The clip may be packaged after the first tap of a development build.
    if (!m_clip.isValid() && !loadClip(platform::Assets::path(QString::fromLatin1(CLICK_PATH))))
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;

    auto *sink = new QAudioSink(device, m_clip.format, this);
    auto *source = new QBuffer(sink);
    source->setData(m_clip.pcm);
    source->open(QIODevice::ReadOnly);
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (state == QAudio::IdleState)
            drained(sink);
        else if (state == QAudio::StoppedState)
            finished(sink);
    });
    QTimer::singleShot(int(m_clip.durationMs()) + WATCHDOG_MARGIN_MS, sink, [this, sink] { finished(sink); });
    m_playing.append(sink);
    emit playingCountChanged();
    sink->start(source);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState)
        QTimer::singleShot(0, sink, [this, sink] { finished(sink); });
}

void CustomSoundEffect::drained(QAudioSink *sink)
{
    // Everything is handed to the device; let what it still holds play out before closing.
    const qint64 heldMs = m_clip.format.durationForBytes(sink->bufferSize()) / 1000;
    QTimer::singleShot(int(heldMs) + 50, sink, [this, sink] { finished(sink); });
}

void CustomSoundEffect::finished(QAudioSink *sink)
{
    if (!m_playing.removeOne(sink))
        return;
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
    emit playingCountChanged();
}
