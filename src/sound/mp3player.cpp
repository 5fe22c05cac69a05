/*
 * Plays one sound request at a time and reports its progress, finish or failure. playMp3() clears
 * the previous sound, then load() builds either a decoded-clip or a media-pipeline playback, whose
 * signals move m_state from Loading to Playing and on to Stopped. Repeats and a change of pipeline
 * build a new playback within the same request, with m_restarting telling onLoaded() to resume
 * instead of starting afresh. Derived players step in through requestStarted(), beforeStart(),
 * startDelayMs() and soundCleaned().
 */
#include "mp3player.h"

#include <QAudioDevice>
#include <QDebug>
#include <QMediaDevices>
#include <QMetaMethod>

#include "assets.h"
#include "breadcrumbs.h"
#include "internal/soundoverrides.h"
#include "soundclips.h"
#include "soundplayback.h"

// About one tick per displayed frame.
static constexpr int TICK_MS = 16;

QString Mp3Player::loadErrorMessage()
{
    return QStringLiteral("MP3加载失败，检查路径是否正确或网络是否正常！！");
}

Mp3Player::Mp3Player(int loops, QObject *parent, Making making)
    : QObject(parent), m_loops(loops), m_making(making)
{
    m_tick.setInterval(TICK_MS);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &Mp3Player::tick);
    m_start.setSingleShot(true);
    m_start.setTimerType(Qt::PreciseTimer);
    connect(&m_start, &QTimer::timeout, this, [this] {
        if (m_sound && m_state == State::Playing)
            m_sound->play();
    });
}

Mp3Player::~Mp3Player()
{
    // The derived part is already destroyed here, so soundCleaned() runs without a subclass's
    // override.
    cleanMp3();
}

// Only stores and announces the flag; a sound already playing goes on until playMp3() or
// controlMp3() acts on it.
void Mp3Player::setMp3IsStop(bool stop)
{
    if (stop == m_mp3IsStop)
        return;
    m_mp3IsStop = stop;
    emit mp3IsStopChanged();
}

void Mp3Player::playMp3(const QString &address)
{
    playMp3(address, nullptr);
}

void Mp3Player::playMp3(const QString &address, Mp3ListenerList listeners)
{
    cleanMp3();
    if (m_mp3Url != address) {
        m_mp3Url = address;
        emit mp3UrlChanged();
    }
    // While stopped, a request still silences the old sound and remembers its address, but leaves
    // the listeners as they were.
    if (m_mp3IsStop)
        return;
    if (listeners != m_addArray)
        swapListeners(listeners);
    requestStarted();
    // Set before load(), since onLoaded() ignores a loaded signal that finds neither Loading nor a
    // restart.
    m_state = State::Loading;
    load();
}

void Mp3Player::load(bool throughMedia)
{
    // Short local sounds play from their decoded samples: no pipeline to build at the tap.
    QString file;
    if (m_making != Making::ThroughMedia && !throughMedia && !sound::overrides::mediaPlayerOnly())
        file = SoundClips::localFile(m_mp3Url);
    if (!file.isEmpty() &&
        (SoundClips::getInstance()->isUnsuitable(file) || QMediaDevices::defaultAudioOutput().isNull()))
        file.clear();
    if (!file.isEmpty()) {
        m_sound = new ClipPlayback(file, this, m_making == Making::ShortOnesHeardPart);
        m_route = Route::Clip;
    } else {
        m_sound = new MediaPlayback(platform::Assets::resolve(m_mp3Url), this);
        m_route = Route::Media;
    }
    connect(m_sound, &SoundPlayback::loaded, this, &Mp3Player::onLoaded);
    connect(m_sound, &SoundPlayback::ended, this, &Mp3Player::onEnded);
    connect(m_sound, &SoundPlayback::failed, this, &Mp3Player::onError);
    connect(m_sound, &SoundPlayback::unsuitable, this, &Mp3Player::onUnsuitable);
    m_sound->load();
}

void Mp3Player::dropSound()
{
    m_start.stop();
    if (!m_sound)
        return;
    const platform::breadcrumbs::Scope crumb("sound: dropping a media player");
    // Disconnected first: a load that completes later starts nothing.
    m_sound->disconnect(this);
    m_sound->stop();
    // Deleted later because this also runs inside the sound's own signals, as from onEnded() or
    // onError().
    m_sound->deleteLater();
    m_sound = nullptr;
    m_route = Route::None;
}

void Mp3Player::stopMp3Sound()
{
    if (m_state != State::Playing)
        return;
    m_state = State::Stopped;
    // If a repeat is still loading, its loaded signal now finds no state to act on and starts
    // nothing.
    m_restarting = false;
    m_start.stop();
    m_sound->stop();
    stopTick();
}

void Mp3Player::cleanMp3()
{
    stopTick();
    dropSound();
    m_restarting = false;
    m_state = State::Idle;
    soundCleaned();
}

void Mp3Player::controlMp3()
{
    // The flag changes first because playMp3() reads it: turning stop on silences the sound,
    // turning it off plays the same address from the beginning with the same listeners.
    setMp3IsStop(!m_mp3IsStop);
    playMp3(m_mp3Url, m_addArray);
}

void Mp3Player::swapListeners(const Mp3ListenerList &listeners)
{
    // The old connections go before new ones are made: disconnecting a progress listener clears
    // m_progressIsOpen, and a new one must be able to set it again.
    const auto old = std::exchange(m_addConnections, {});
    for (const QMetaObject::Connection &c : old)
        disconnect(c);
    m_addArray = listeners;
    if (!listeners)
        return;
    for (const Mp3Listener &entry : *listeners) {
        if (!entry.addFunction)
            continue;
        QMetaObject::Connection c;
        if (entry.type == QLatin1String(MP3_PROGRESS))
            c = connect(this, &Mp3Player::mp3Progress, this, entry.addFunction);
        else if (entry.type == QLatin1String(MP3_PLAY_FINISH))
            c = connect(this, &Mp3Player::mp3PlayFinsih, this, entry.addFunction);
        else if (entry.type == QLatin1String(MP3_LOAD_ERROR))
            c = connect(this, &Mp3Player::loadError, this, entry.addFunction);
        if (c)
            m_addConnections.append(c);
    }
}

void Mp3Player::onLoaded()
{
    if (m_state == State::Loading) {
        startPlayback();
    } else if (m_state == State::Playing && m_restarting) {
        // A resumed sound keeps m_playsDone and skips the start delay, but needs beforeStart()
        // again because its playback object is new.
        m_restarting = false;
        beforeStart(m_sound);
        m_sound->play();
    }
}

void Mp3Player::onEnded()
{
    if (m_state != State::Playing || m_restarting)
        return;
    // With m_loops at 3, the first two ends reload the sound and the third finishes the request.
    if (++m_playsDone < m_loops) {
        // Each repeat plays from a fresh load: restarting an ended pipeline in place is
        // sometimes silent with this media backend.
        m_restarting = true;
        dropSound();
        load();
    } else {
        finish();
    }
}

void Mp3Player::onUnsuitable()
{
    // The media pipeline takes the sound over, in the state the request is in.
    const bool playing = m_state == State::Playing;
    dropSound();
    // A request that was still loading goes through startPlayback() as usual; one already playing
    // resumes with its count of plays kept. load(true) keeps the clip route from being chosen
    // again.
    m_restarting = playing;
    load(true);
}

void Mp3Player::startPlayback()
{
    m_state = State::Playing;
    m_playsDone = 0;
    beforeStart(m_sound);
    // If startDelayMs() gives 80, a clip starts 80 ms from now; sounds on the media route never
    // wait.
    const int wait = m_route == Route::Clip ? startDelayMs() : 0;
    if (wait > 0)
        m_start.start(wait);
    else
        m_sound->play();
    if (m_progressIsOpen && !m_tick.isActive())
        m_tick.start();
}

void Mp3Player::onError(const QString &detail)
{
    if (!m_sound)
        return;
    qWarning().noquote() << loadErrorMessage() << m_mp3Url << detail;
    // Cleaned before the signal goes out, so a handler may request another sound without having it
    // dropped here.
    cleanMp3();
    m_loadErrorText = loadErrorMessage();
    emit loadError(m_loadErrorText);
}

void Mp3Player::tick()
{
    if (!m_sound)
        return stopTick();
    const qint64 length = m_sound->duration();
    // 500 ms of 2000 gives 0.25; a length not yet known counts as 0.
    double rate = length > 0 ? double(m_sound->position()) / double(length) : 0.0;
    if (rate >= 1) {
        rate = 1;
        stopTick();
    }
    if (rate != m_mp3ProgressRate) {
        m_mp3ProgressRate = rate;
        emit mp3ProgressRateChanged();
    }
    emit mp3Progress();
}

void Mp3Player::finish()
{
    m_state = State::Stopped;
    // The sound has played to its end: a running progress report ends at exactly 1.
    if (m_tick.isActive()) {
        stopTick();
        m_mp3ProgressRate = 1;
        emit mp3ProgressRateChanged();
        emit mp3Progress();
    }
    emit mp3PlayFinsih();
}

void Mp3Player::stopTick()
{
    m_tick.stop();
}

void Mp3Player::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&Mp3Player::mp3Progress))
        m_progressIsOpen = true;
}

void Mp3Player::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid signal means that everything was disconnected at once, progress listeners
    // included.
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&Mp3Player::mp3Progress)) {
        m_progressIsOpen = false;
        stopTick();
    }
}
