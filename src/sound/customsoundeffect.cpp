/*
 * Plays one shared decoded clip through a new ClipVoice per tap, so that taps can overlap.
 * playSound adds the voice to m_playing, finished takes it out when it has ended or could not
 * start, and quietInMs reads the list to tell how long the clicks still last.
 */
#include "customsoundeffect.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

#include "assets.h"
#include "clipvoice.h"

CustomSoundEffect::CustomSoundEffect(murrin::Single<CustomSoundEffect>)
{
    loadClip(platform::Assets::path(QString::fromLatin1(CLICK_PATH)));
}

CustomSoundEffect::~CustomSoundEffect()
{
    for (ClipVoice *voice : std::exchange(m_playing, {})) {
        voice->disconnect(this);
        delete voice;
    }
}

bool CustomSoundEffect::loadClip(const QString &path)
{
    auto clip = std::make_shared<PcmClip>(PcmClip::fromWavFile(path));
    if (!clip->isValid()) {
        qWarning().noquote() << "click sound unusable:" << path << clip->error;
        // The previous clip goes too, so the next playSound tries the standard click again.
        m_clip.reset();
        return false;
    }
    m_clip = std::move(clip);
    return true;
}

bool CustomSoundEffect::setClip(const QString &path)
{
    return loadClip(path);
}

void CustomSoundEffect::playSound()
{
    // The clip may be packaged after the first tap of a development build.
    if (!m_clip && !loadClip(platform::Assets::path(QString::fromLatin1(CLICK_PATH))))
        return;
    auto *voice = new ClipVoice(m_clip, this);
    connect(voice, &ClipVoice::ended, this, [this, voice] { finished(voice); });
    m_playing.append(voice);
    emit playingCountChanged();
    // A failed start is cleared from the event loop, so the count drops only after playSound has
    // returned.
    if (!voice->start())
        QTimer::singleShot(0, voice, [this, voice] { finished(voice); });
}

int CustomSoundEffect::quietInMs() const
{
    qint64 left = 0;
    for (const ClipVoice *voice : m_playing) {
        if (voice->isSounding())
            left = std::max(left, voice->durationMs() - voice->positionMs());
    }
    // The longest remainder counts, since clicks overlap: 80 and 120 ms left give 120, while 400
    // is cut to 250.
    return int(std::min<qint64>(left, MAX_QUIET_MS));
}

void CustomSoundEffect::finished(ClipVoice *voice)
{
    if (!m_playing.removeOne(voice))
        return;
    voice->disconnect(this);
    // The voice keeps its sink open for the device's tail, then goes.
    QTimer::singleShot(1000, voice, &QObject::deleteLater);
    emit playingCountChanged();
}
