/*
 * Runs one media player for the panel out of a few flags: paused, ended, failed, held by an ad.
 * Visibility changes open or close the panel; PlayVideo() then resolves the address and either
 * loads a file or has the cache fetch it, whose ready() leads to load(). Taps, bar events and
 * player signals change the flags and call apply(), which turns them into play or pause. Turning
 * takes two steps: turn() asks for it, and onTurned() changes the layout once the screen has
 * followed. release() puts playback, turn and wake state back for closing, back and destruction.
 */
#include "videogroup.h"

#include <QAudioOutput>
#include <QGuiApplication>
#include <QLoggingCategory>

#include "assets.h"
#include "config.h"
#include "customadvertise.h"
#include "customplaymp3.h"
#include "customsoundeffect.h"
#include "decoderthreads.h"
#include "device.h"
#include "internal/videooverrides.h"
#include "memory.h"
#include "notifyingsetter.h"

Q_LOGGING_CATEGORY(lcVideo, "murrin.video")

using platform::Device;

QString &video::overrides::serverBase()
{
    static QString base;
    return base;
}

namespace {
const QString kServerVideo = QStringLiteral("murrin/ABC.flv");
} // namespace

VideoGroup::VideoGroup(QQuickItem *parent) : QQuickItem(parent)
{
    m_player = new QMediaPlayer(this);
    // Has to follow the creation of the player, which brings up the media backend that the hook
    // attaches to.
    video::boundDecoderThreads();
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    connect(m_player, &QMediaPlayer::durationChanged, this, &VideoGroup::onDuration);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &VideoGroup::onStatus);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                qCDebug(lcVideo) << "cannot play" << m_url << error << text;
                fail();
            });

    m_progress.setInterval(PROGRESS_MS);
    connect(&m_progress, &QTimer::timeout, this, &VideoGroup::tick);
    m_hideControls.setInterval(HIDE_CONTROLS_MS);
    m_hideControls.setSingleShot(true);
    connect(&m_hideControls, &QTimer::timeout, this, [this] { showControls(false); });

    connect(&m_rules, &VideoOpening::showWanted, this, &QQuickItem::setVisible);
    connect(&m_rules, &VideoOpening::refused, this, [this] { setVisible(false); });
    connect(&m_rules, &VideoOpening::adEvent, this, &VideoGroup::apply);
    connect(&m_cache, &VideoCache::ready, this, &VideoGroup::load);
    connect(&m_cache, &VideoCache::failed, this, [this](int status, const QString &error) {
        qCDebug(lcVideo) << "the server's video did not come:" << status << error;
        fail();
    });

    connect(Device::events(), &platform::DeviceEvents::orientationChanged, this, &VideoGroup::onTurned);
    // Going to the background pauses as a tap would; coming back leaves it paused.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The wantsToRun() test leaves an ended video alone: pausing it here would show the paused
        // sign next to the replay prompt.
        if (Device::isAway(state) && wantsToRun())
            pauseByChild();
    });
}

VideoGroup::~VideoGroup()
{
    // The player must not outlive the look's VideoOutput: stop, detach, clear, then go. The look
    // goes with the panel; it needs no resetting.
    m_bar = nullptr;
    // m_bar is already null, so release() skips the bar.
    m_rules.close();
    release();
    m_player->setVideoSink(nullptr);
    delete m_player;
    m_player = nullptr;
}

QUrl VideoGroup::addressOf(const QString &address)
{
    // Only the length decides: "A.flv" has 5 characters and is packaged, while "AB.flv" has 6 and
    // gives the server's video, whatever its text says.
    if (address.size() < 6)
        return platform::Assets::url(QStringLiteral("Asset/Video/") + address);
    const QString base = video::overrides::serverBase();
    return QUrl((base.isEmpty() ? Config::contentBase() : base) + kServerVideo);
}

void VideoGroup::setVideoSink(QVideoSink *sink)
{
    if (m_sink == sink)
        return;
    // Without this, the old sink's later destruction would run the handler below and take the
    // output away from the new sink.
    if (m_sink)
        m_sink->disconnect(this);
    m_sink = sink;
    m_player->setVideoSink(sink);
    if (sink) {
        // Queued: asking the sink for its size inside this signal deadlocks Qt 6.4.
        connect(
            sink, &QVideoSink::videoSizeChanged, this,
            [this] {
                // The call is queued, so the sink may be gone or replaced by now. An empty size is
                // ignored, which keeps the last known one for the layout.
                if (m_sink && !m_sink->videoSize().isEmpty() && QSizeF(m_sink->videoSize()) != m_videoSize) {
                    m_videoSize = m_sink->videoSize();
                    emit videoSizeChanged();
                }
            },
            Qt::QueuedConnection);
        // A sink that goes first takes the player's output with it.
        connect(sink, &QObject::destroyed, this, [this] {
            if (m_player)
                m_player->setVideoSink(nullptr);
        });
    }
    emit videoSinkChanged();
}

void VideoGroup::setControlVideo(ControlVideoGroup *bar)
{
    if (m_bar == bar)
        return;
    m_bar = bar;
    emit controlVideoChanged();
}

bool VideoGroup::canTurn() const
{
    return Device::canChangeOrientation();
}

// Opening and closing

void VideoGroup::componentComplete()
{
    QQuickItem::componentComplete();
    m_rules.followConfig();
    // itemChange() ignores visibility changes until the component is complete, so a panel that
    // starts visible is opened here.
    if (isVisible() && !opened())
        open();
}

void VideoGroup::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged || !isComponentComplete())
        return;
    if (value.boolValue && !opened())
        open();
    else if (!value.boolValue && opened())
        close();
}

void VideoGroup::open()
{
    // The flag stops a second opening from starting inside the signals and calls below.
    if (m_inOpening || !m_rules.admit())
        return;
    m_inOpening = true;
    emit openedChanged();
    // The ad comes before the video, so that a hold it sets already counts when PlayVideo()
    // reaches apply().
    m_rules.askForAd();
    const QString url = m_rules.videoAtOpening();
    if (!url.isEmpty())
        PlayVideo(url);
    m_inOpening = false;
}

void VideoGroup::close()
{
    m_rules.close();
    release();
    emit openedChanged();
}

void VideoGroup::release()
{
    // Comes first, so that a fetch finishing late cannot load a file into the closed panel.
    m_cache.abort();
    m_progress.stop();
    m_hideControls.stop();
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
        // The decoder freed its frames on its own threads: their pages go back to the system.
        platform::memory::giveBackSoon();
    }
    if (m_hasTurn) {
        // Closing does not wait for the screen to turn back: the banner returns now.
        turn(false);
        // turn() has just set this flag to wait for the screen. Clearing it makes onTurned()
        // ignore the orientation change when it arrives, since its work is done here.
        m_turnAsked = false;
        m_landscape = false;
        CustomAdvertise::getInstance()->setAdPosition(QStringLiteral("bottom"));
        emit landscapeChanged();
    }
    if (m_awake) {
        m_awake = false;
        Device::keepAwake(false);
    }
    // Remembered because m_url is cleared at once, while sourceChanged() waits until the other
    // state is reset.
    const bool hadSource = !m_url.isEmpty();
    m_url.clear();
    m_userPaused = m_ended = m_failed = false;
    m_durationMs = 0;
    m_lastPositionMs = -1;
    m_controlsShown = true;
    setBusy(false);
    if (m_bar) {
        m_bar->setState(ControlVideoGroup::PLAY);
        m_bar->setTimeMessage(ControlVideoGroup::timeText(0), 0);
    }
    if (hadSource)
        emit sourceChanged();
    emit picturesChanged();
}

// Playing

void VideoGroup::PlayVideo(const QString &address)
{
    if (!opened()) {
        qCWarning(lcVideo) << "PlayVideo on a closed panel:" << address;
        return;
    }
    // The flag pairs the calls: replacing a video does not ask for the screen again, and release()
    // gives it back once.
    if (!m_awake) {
        m_awake = true;
        Device::keepAwake(true);
    }
    const QUrl url = addressOf(address);
    m_cache.abort();
    m_player->stop();
    m_player->setSource(QUrl());
    m_userPaused = m_ended = m_failed = false;
    m_durationMs = 0;
    // No real position equals -1, so the first tick() is not taken for a standstill.
    m_lastPositionMs = -1;
    if (m_bar) {
        m_bar->setState(ControlVideoGroup::PLAY);
        m_bar->setTimeMessage(ControlVideoGroup::timeText(0), 0);
    }
    m_url = url;
    emit sourceChanged();
    const QUrl copy = VideoCache::copyOf(url);
    // A packaged file or this run's copy loads at once; otherwise the player stays without a
    // source until the fetch is done.
    if (url.isLocalFile() || !copy.isEmpty())
        load(url.isLocalFile() ? url : copy);
    else
        fetchServerVideo();
}

// Also runs when the cache reports ready(). apply() makes the decision to start, so a pause or an
// ad that came during the fetch still holds the video.
void VideoGroup::load(const QUrl &file)
{
    m_cache.abort();
    m_player->setSource(file);
    apply();
}

void VideoGroup::fetchServerVideo()
{
    // Must come before apply(), which sees fetching() and shows the busy sign instead of playing
    // an empty source.
    m_cache.fetch(m_url);
    setBusy(true);
    apply();
}

void VideoGroup::fail()
{
    // One fault can arrive both as an error and as InvalidMedia; the flag keeps the sound to the
    // first of them.
    if (!m_failed && opened() && !m_url.isEmpty()) {
        // Once per video: the picture stays up until the child goes back.
        m_failed = true;
        CustomPlayMp3::getStance()->playMp3(QString::fromLatin1(FAILED_SOUND));
    }
    m_failed = true;
    setBusy(false);
    apply();
}

bool VideoGroup::wantsToRun() const
{
    // Each hold counts on its own, and lifting one does not start the video while another stands:
    // resume() during an ad hold clears the pause, yet the player waits until the ad is over.
    return opened() && !m_url.isEmpty() && !m_failed && !m_userPaused && !m_rules.adHold() && !m_ended;
}

// One place decides whether the player runs, the feed ticks and the busy sign may show.
void VideoGroup::apply()
{
    if (!m_player)
        return;
    const bool run = wantsToRun();
    if (run && m_cache.fetching()) {
        // Still on its way: the busy sign stands in for the picture.
        m_progress.stop();
        setBusy(true);
        emit picturesChanged();
        return;
    }
    if (run) {
        if (m_player->playbackState() != QMediaPlayer::PlayingState)
            m_player->play();
        if (!m_progress.isActive())
            m_progress.start();
    } else {
        m_progress.stop();
        // At the end the last moments play out by themselves.
        if (!m_ended && m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        setBusy(false);
    }
    // Shows the busy sign straight away instead of leaving it to the next tick(), up to 500 ms
    // later.
    if (run && (m_player->mediaStatus() == QMediaPlayer::LoadingMedia ||
                m_player->mediaStatus() == QMediaPlayer::StalledMedia))
        setBusy(true);
    emit picturesChanged();
}

void VideoGroup::tick()
{
    // While the slider is dragged the finger sets its place, so positions from the player are held
    // back.
    if (!wantsToRun() || (m_bar && m_bar->dragging()))
        return;
    const qint64 position = m_player->position();
    // Standing still while meant to play: the video waits for data.
    setBusy(position == m_lastPositionMs || m_player->mediaStatus() == QMediaPlayer::StalledMedia);
    // Kept for the next tick: 4200 ms followed by 4200 shows the busy sign, 4200 followed by 4700
    // takes it away.
    m_lastPositionMs = position;
    if (m_durationMs <= 0)
        return;
    // The end can show here before the player reports EndOfMedia; showEnd() ignores whichever
    // comes second.
    if (position >= m_durationMs) {
        showEnd();
        return;
    }
    feedBar(int(position / 1000));
}

// The bar hears of positions only once the duration is known, and only when its total reads
// as more than "00:00": before that, any position would read as the end.
void VideoGroup::feedBar(int seconds)
{
    if (m_bar && m_durationMs >= 1000)
        m_bar->setProgress(seconds);
}

void VideoGroup::onDuration(qint64 ms)
{
    // Zero means not known yet. The same value can come from both durationChanged and onStatus(),
    // and the repeat is dropped.
    if (ms <= 0 || ms == m_durationMs)
        return;
    m_durationMs = ms;
    if (m_bar)
        m_bar->setTimeMessage(ControlVideoGroup::timeText(ms / 1000.0), ms / 1000.0);
}

void VideoGroup::onStatus(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::EndOfMedia:
        showEnd();
        break;
    case QMediaPlayer::InvalidMedia:
        fail();
        break;
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
        if (wantsToRun())
            setBusy(true);
        break;
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::LoadedMedia:
        if (m_player->duration() > 0)
            onDuration(m_player->duration());
        break;
    default:
        break;
    }
}

void VideoGroup::showEnd()
{
    // Reached from tick(), the player's status and the bar, so repeats are expected; with no
    // address there is nothing to end.
    if (m_ended || m_url.isEmpty())
        return;
    // The replay prompt takes the paused sign's place.
    m_ended = true;
    m_userPaused = false;
    if (m_bar)
        m_bar->setState(ControlVideoGroup::STOP);
    if (m_landscape) {
        m_hideControls.stop();
        showControls(true);
    }
    apply();
}

void VideoGroup::replay()
{
    m_ended = false;
    m_userPaused = false;
    m_lastPositionMs = -1;
    if (m_bar)
        m_bar->setState(ControlVideoGroup::PLAY);
    feedBar(0);
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia) {
        // An ended pipeline restarted in place may stay silent: load afresh.
        const QUrl file = m_player->source();
        // The address to reload was read from the player, not from m_url: for the server's video
        // m_url is the remote address, while the player holds the cached copy.
        m_player->setSource(QUrl());
        m_player->setSource(file);
    } else {
        // Here the end was reached by slider or by position and the pipeline has not finished, so
        // seeking back is enough.
        m_player->setPosition(0);
    }
    apply();
}

void VideoGroup::resume()
{
    m_userPaused = false;
    if (m_bar)
        m_bar->setState(ControlVideoGroup::PLAY);
    apply();
}

void VideoGroup::pauseByChild()
{
    m_userPaused = true;
    if (m_bar)
        m_bar->setState(ControlVideoGroup::STOP);
    apply();
}

void VideoGroup::seekTo(double seconds)
{
    // A seek may land on the position last seen, which the next tick() would otherwise read as
    // waiting for data.
    m_lastPositionMs = -1;
    m_player->setPosition(qint64(seconds * 1000));
}

// Touches

void VideoGroup::surfaceTapped()
{
    if (m_url.isEmpty())
        return;
    // A tap on a stopped video always sets it going again, in either orientation; the end is
    // tested first, because it needs a rewind and not just a resume.
    if (m_ended || m_userPaused) {
        if (m_ended)
            replay();
        else
            resume();
        if (m_landscape)
            showControls(false);
        return;
    }
    if (m_landscape) {
        // In landscape the picture brings the bar up or sends it away; the bar pauses.
        showControls(!m_controlsShown);
        return;
    }
    pauseByChild();
}

void VideoGroup::stopStateTapped()
{
    surfaceTapped();
}

void VideoGroup::replayTapped()
{
    // Outside the ended state surfaceTapped() could pause the video, so other taps on the prompt
    // are dropped.
    if (m_ended)
        surfaceTapped();
}

void VideoGroup::backTapped()
{
    click();
    backEvent();
}

void VideoGroup::barToggled()
{
    click();
    if (m_url.isEmpty())
        return;
    // The bar has switched its own state before this call, so playShown() tells what the child now
    // wants, not what was showing before the tap.
    if (m_bar && m_bar->playShown()) {
        if (m_ended)
            replay();
        else
            resume();
    } else {
        pauseByChild();
    }
}

void VideoGroup::barTurnTapped()
{
    click();
    // Goes by the turn last asked for, not by m_landscape, so a second tap before the screen has
    // moved takes the request back.
    turn(!m_hasTurn);
}

void VideoGroup::barEnded()
{
    showEnd();
}

// A finger on the bar keeps it up in landscape.
void VideoGroup::barPressed()
{
    m_hideControls.stop();
}

void VideoGroup::barReleased()
{
    // Starts the full 3 seconds again from the moment the finger lifts.
    if (m_landscape && m_controlsShown)
        m_hideControls.start();
}

void VideoGroup::barSlideEnded()
{
    if (!m_bar || m_url.isEmpty() || m_durationMs <= 0)
        return;
    const double value = m_bar->value();
    // The bar counts in seconds and the duration is in ms: with 90500 ms, letting go at 90.5 is
    // the end, while 90 seeks to 90000.
    if (value * 1000 >= m_durationMs) {
        // Let go at the end: stop there and offer a replay.
        m_ended = true;
        m_userPaused = false;
        // apply() does not pause once m_ended is set, so the player has to be paused here.
        m_player->pause();
        m_bar->setState(ControlVideoGroup::STOP);
        feedBar(int(value));
        apply();
        return;
    }
    // Sliding back from the end takes away the replay prompt. The bar then shows the state that
    // the pause flag gives, and apply() starts the player if nothing else holds it.
    if (m_ended) {
        m_ended = false;
        m_bar->setState(m_userPaused ? ControlVideoGroup::STOP : ControlVideoGroup::PLAY);
    }
    seekTo(value);
    feedBar(int(value));
    apply();
}

void VideoGroup::backEvent()
{
    if (m_hasTurn) {
        turn(false);
        return;
    }
    release();
    m_rules.leave();
    // Comes back in through itemChange(), which still runs close() if the rules count the panel as
    // open.
    setVisible(false);
}

// Turning

void VideoGroup::turn(bool toLandscape)
{
    if (!canTurn() || toLandscape == m_hasTurn)
        return;
    setHasTurn(toLandscape);
    m_hideControls.stop();
    // Set before the device is asked, so that an orientation signal sent during that call is
    // already accepted by onTurned().
    m_turnAsked = true;
    if (toLandscape)
        CustomAdvertise::getInstance()->handhideAllAd();
    Device::setLandscape(toLandscape);
}

void VideoGroup::onTurned()
{
    // Orientation changes the panel did not ask for leave its layout as it is.
    if (!m_turnAsked)
        return;
    m_turnAsked = false;
    // Takes the orientation the screen really has, which need not be the one asked for.
    m_landscape = Device::isLandscape();
    m_controlsShown = true;
    if (m_landscape) {
        m_hideControls.start();
    } else {
        m_hideControls.stop();
        CustomAdvertise::getInstance()->setAdPosition(QStringLiteral("bottom"));
    }
    emit landscapeChanged();
    emit picturesChanged();
}

void VideoGroup::showControls(bool on)
{
    // The timer is handled before the equality test, so showing controls that are already up still
    // gives them a fresh 3 seconds.
    if (on && m_landscape)
        m_hideControls.start();
    else
        m_hideControls.stop();
    if (m_controlsShown == on)
        return;
    m_controlsShown = on;
    emit picturesChanged();
}

void VideoGroup::setHost(Host host)
{
    if (host == this->host())
        return;
    // The cast is sound because the panel's Host values are defined from those of VideoOpening.
    m_rules.setHost(VideoOpening::Host(host));
    emit hostChanged();
}

void VideoGroup::setCanShowScreen(bool on)
{
    if (on == canShowScreen())
        return;
    m_rules.setCanShowScreen(on);
    emit canShowScreenChanged();
}

MURRIN_NOTIFYING_SETTER(VideoGroup, setBusy, m_busy, picturesChanged)
MURRIN_NOTIFYING_SETTER(VideoGroup, setHasTurn, m_hasTurn, hasTurnChanged)

void VideoGroup::click()
{
    CustomSoundEffect::getInstance()->playSound();
}
