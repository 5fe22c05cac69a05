#include "soundplayback.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>

#include "clipvoice.h"
#include "soundclips.h"

MediaPlayback::MediaPlayback(const QUrl &source, QObject *parent) : SoundPlayback(parent), m_source(source)
{
}

MediaPlayback::~MediaPlayback()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
        // The decoder leaves the pipeline while the player is whole: the media backend's own
        // teardown removes it after its player part is gone and then calls into that part.
        m_player->setSource(QUrl());
    }
    // The player reads the file until it is gone: the file goes after it.
    delete m_player;
    delete m_file;
}

void MediaPlayback::load()
{
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(m_player);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
        case QMediaPlayer::LoadedMedia:
            emit loaded();
            break;
        case QMediaPlayer::EndOfMedia:
            emit ended();
            break;
        case QMediaPlayer::InvalidMedia:
            emit failed(QStringLiteral("invalid media"));
            break;
        default:
            break;
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &detail) { emit failed(detail); });
    // A local sound goes in as an opened file. The pipeline then gets its bytes from this thread's
    // event loop, so its decoder cannot announce the stream while setSource is still busy with the
    // pipeline: the media backend seeks inside setSource, and that seek and the decoder's
    // announcement take the same two pipeline locks in opposite order.
    if (m_source.isLocalFile()) {
        auto *file = new QFile(m_source.toLocalFile());
        if (file->open(QIODevice::ReadOnly)) {
            m_file = file;
            m_player->setSourceDevice(m_file, m_source);
            return;
        }
        delete file;
    }
    m_player->setSource(m_source);
}

void MediaPlayback::play()
{
    // Rewinds first, so that a play after a stop or an end starts from the beginning.
    m_player->setPosition(0);
    m_player->play();
}

void MediaPlayback::stop()
{
    if (m_player)
        m_player->stop();
}

qint64 MediaPlayback::position() const
{
    return m_player ? m_player->position() : 0;
}

qint64 MediaPlayback::duration() const
{
    return m_player ? m_player->duration() : 0;
}

void MediaPlayback::setVolume(float volume)
{
    if (m_output)
        m_output->setVolume(volume);
}

ClipPlayback::ClipPlayback(const QString &file, QObject *parent, bool heardPartOnly)
    : SoundPlayback(parent), m_file(file), m_heardPartOnly(heardPartOnly)
{
}

ClipPlayback::~ClipPlayback() = default;

void ClipPlayback::load()
{
    SoundClips *clips = SoundClips::getInstance();
    if (clips->find(m_file)) {
        // Loaded at once, but told from the event loop, as every load is.
        QTimer::singleShot(0, this, &ClipPlayback::take);
        return;
    }
    // SoundClips is shared and its signals go to every listener, so each handler compares the file
    // and skips the answers meant for other sounds.
    connect(clips, &SoundClips::ready, this, [this](const QString &file) {
        if (file == m_file)
            take();
    });
    connect(clips, &SoundClips::failed, this, [this](const QString &file, const QString &detail) {
        if (file == m_file)
            emit failed(detail);
    });
    connect(clips, &SoundClips::unsuitable, this, [this](const QString &file) {
        if (file == m_file)
            emit unsuitable();
    });
    clips->request(m_file);
}

void ClipPlayback::take()
{
    if (m_voice)
        return;
    SoundClips *clips = SoundClips::getInstance();
    clips->disconnect(this);
    const SoundClips::Clip clip = clips->find(m_file);
    if (!clip)
        return emit failed(QStringLiteral("decoded sound went missing"));
    m_voice =
        new ClipVoice(m_heardPartOnly ? std::make_shared<const PcmClip>(clip->heardPart()) : clip, this);
    connect(m_voice, &ClipVoice::ended, this, &SoundPlayback::ended);
    emit loaded();
}

void ClipPlayback::play()
{
    // Told from the event loop, so that play() has returned to its caller before the owner reacts
    // by switching to another way of playing.
    if (!m_voice->start(m_volume))
        QTimer::singleShot(0, this, &SoundPlayback::unsuitable);
}

void ClipPlayback::stop()
{
    if (m_voice)
        m_voice->stop();
}

qint64 ClipPlayback::position() const
{
    return m_voice ? m_voice->positionMs() : 0;
}

qint64 ClipPlayback::duration() const
{
    return m_voice ? m_voice->durationMs() : 0;
}

void ClipPlayback::setVolume(float volume)
{
    // Takes effect from the next start: the clip is handed over whole.
    m_volume = volume;
}
