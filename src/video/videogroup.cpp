/*
 * Runs a video panel: it opens and closes with the item's visibility, finds or fetches the video,
 * and ties the player to the control bar, full-screen ads and screen turns. PlayVideo() loads a
 * bundled file at once or downloads the server's video into the cache first. Taps, ads, errors and
 * the end of the video change a few flags and then call apply(), which compares them with the
 * player and starts or pauses it. While the video runs, a timer feeds positions to the bar, and
 * the bar's signals come back here as pauses, seeks and turns. A turn has two steps: turn() asks
 * the device, and onTurned() changes the layout once the screen reports it.
 */
#include "videogroup.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

#include "alerts.h"
#include "assets.h"
#include "config.h"
#include "customadvertise.h"
#include "customsoundeffect.h"
#include "device.h"
#include "internal/videooverrides.h"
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
const QString kNoNetwork = QStringLiteral("网络连接失败！");
// The server's video is fetched again in each run, then kept for the run: the address it came from.
QUrl &fetchedFrom()
{
    static QUrl url;
    return url;
}
// Touch targets and the bar never get smaller than this (dp).
constexpr double kBarLeast = 56;
constexpr double kBackLeast = 64;
} // namespace

VideoGroup::VideoGroup(QQuickItem *parent) : QQuickItem(parent)
{
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    connect(m_player, &QMediaPlayer::durationChanged, this, &VideoGroup::onDuration);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &VideoGroup::onStatus);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                // No message: the display stays empty until the child goes back.
                qCDebug(lcVideo) << "cannot play" << m_url << error << text;
                m_failed = true;
                apply();
            });

    m_progress.setInterval(PROGRESS_MS);
    connect(&m_progress, &QTimer::timeout, this, &VideoGroup::tick);
    m_hideControls.setInterval(HIDE_CONTROLS_MS);
    m_hideControls.setSingleShot(true);
    connect(&m_hideControls, &QTimer::timeout, this, [this] { showControls(false); });

    connect(Device::events(), &platform::DeviceEvents::orientationChanged, this, &VideoGroup::onTurned);
    // Going to the background pauses as a tap would; coming back leaves it paused.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // While an ad holds the video wantsToRun() is false, so going away then does not count as
        // a pause by the child, and the end of the ad can still resume the video.
        if (Device::isAway(state) && wantsToRun())
            pauseByChild();
    });
}

VideoGroup::~VideoGroup()
{
    // The player must not outlive the look's VideoOutput: stop, detach, clear, then go. The look
    // goes with the panel; it needs no resetting.
    m_bar = nullptr;
    // The bar pointer is already cleared here, so release() leaves the bar's state and texts
    // alone.
    listenToAds(false);
    release();
    m_player->setVideoSink(nullptr);
    delete m_player;
    // apply() and the sink's destroyed handler test this pointer, so it must not keep the deleted
    // player's address.
    m_player = nullptr;
}

QUrl VideoGroup::addressOf(const QString &address)
{
    // Only the length decides: "1.mp4" has five characters and names a bundled file, while
    // "12.mp4" has six and gives the server's one video, whatever the text says.
    if (address.size() < 6)
        return platform::Assets::url(QStringLiteral("Asset/Video/") + address);
    const QString base = video::overrides::serverBase();
    // The two parts are joined as they are, so the base has to end with a slash.
    return QUrl((base.isEmpty() ? Config::contentBase() : base) + kServerVideo);
}

QString VideoGroup::cachedServerVideo()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/video/ABC.flv");
}

void VideoGroup::setVideoSink(QVideoSink *sink)
{
    if (m_sink == sink)
        return;
    // Without this, the old sink's later destruction would still run the handler below and take
    // the output away from the new sink.
    if (m_sink)
        m_sink->disconnect(this);
    m_sink = sink;
    m_player->setVideoSink(sink);
    if (sink) {
        // Queued: asking the sink for its size inside this signal deadlocks Qt 6.4.
        connect(
            sink, &QVideoSink::videoSizeChanged, this,
            [this] {
                // The call is queued, so the sink may have gone or been replaced by now; hence
                // m_sink is asked, not the captured pointer. An empty size is skipped and the last
                // known shape stays.
                if (m_sink && !m_sink->videoSize().isEmpty()) {
                    m_videoSize = m_sink->videoSize();
                    emit layoutChanged();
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
    if (m_bar)
        m_bar->disconnect(this);
    m_bar = bar;
    if (bar) {
        bar->setTurnVisible(canTurn());
        connect(bar, &ControlVideoGroup::controlVideoEvent, this, &VideoGroup::onBarToggled);
        connect(bar, &ControlVideoGroup::turnVideoEvent, this, [this] {
            click();
            turn(!m_hasTurn);
        });
        connect(bar, &ControlVideoGroup::slideChangeEndEvent, this, &VideoGroup::onSlideEnd);
        connect(bar, &ControlVideoGroup::videoEndEvent, this, &VideoGroup::showEnd);
        // A finger on the bar keeps it up in landscape.
        connect(bar, &ControlVideoGroup::touchDown, this, [this] { m_hideControls.stop(); });
        connect(bar, &ControlVideoGroup::touchUp, this, [this] {
            if (m_landscape && m_controlsShown)
                m_hideControls.start();
        });
    }
    emit controlVideoChanged();
}

void VideoGroup::setDp(double dp)
{
    if (dp <= 0 || qFuzzyCompare(dp, m_dp))
        return;
    m_dp = dp;
    emit layoutChanged();
}

bool VideoGroup::canTurn() const
{
    return Device::canChangeOrientation();
}

// Opening and closing

void VideoGroup::componentComplete()
{
    QQuickItem::componentComplete();
    if (m_host == Home) {
        Config *config = Config::self();
        // Offline, the home panel refuses before it ever shows.
        auto follow = [this, config] {
            if (config->videoVisible() && !m_opened && !CustomAdvertise::getInstance()->isCanNet())
                refuse();
            else
                setVisible(config->videoVisible());
        };
        connect(config, &Config::videoVisibleChanged, this, follow);
        follow();
    }
    // An item that was visible from the start gets no visibility change and has to be opened here.
    // If follow() has just shown it, itemChange() has opened it already and m_opened prevents a
    // second opening.
    if (isVisible() && !m_opened)
        open();
}

void VideoGroup::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Changes before completion are skipped, because componentComplete() does the first opening
    // itself.
    if (change != ItemVisibleHasChanged || !isComponentComplete())
        return;
    if (value.boolValue && !m_opened)
        open();
    else if (!value.boolValue && m_opened)
        close();
}

void VideoGroup::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        emit layoutChanged();
}

void VideoGroup::open()
{
    if (m_inOpening)
        return;
    if (!CustomAdvertise::getInstance()->isCanNet()) {
        refuse();
        return;
    }
    m_inOpening = true;
    m_opened = true;
    emit openedChanged();
    if (m_canShowScreen) {
        // Must come before the hold is set, because it clears m_adHold, and before the ad is
        // requested, so that a "screenClose" sent during the request is heard.
        listenToAds(true);
        // A requested ad holds the start: "screenClose" follows it whether it shows or not, and
        // may come before the request returns.
        m_adHold = true;
        // The result may only lift the hold. Setting the hold from a true result would undo an
        // early "screenClose" and leave the video waiting for a signal that has already passed.
        if (!CustomAdvertise::getInstance()->showScreenAd())
            m_adHold = false;
    }
    // Only the home panel starts a video by itself. With another host the panel opens empty, and
    // PlayVideo() has to be called after it has opened.
    if (m_host == Home) {
        const QString url = Config::self()->videoUrl();
        if (!url.isEmpty())
            PlayVideo(url);
    }
    m_inOpening = false;
}

void VideoGroup::refuse()
{
    // The flag goes back too, so that Config does not go on asking for a panel that refused to
    // show.
    if (m_host == Home)
        Config::self()->setVideoVisible(false);
    Alerts::instance()->show(kNoNetwork);
    setVisible(false);
}

void VideoGroup::close()
{
    // Cleared first, so that wantsToRun() is false for whatever the signals sent during release()
    // set off.
    m_opened = false;
    listenToAds(false);
    release();
    emit openedChanged();
}

void VideoGroup::listenToAds(bool on)
{
    // Old connections go first, so switching on twice never handles an ad signal twice. Both
    // directions also drop a hold left from before.
    for (const auto &c : std::as_const(m_adConnections))
        disconnect(c);
    m_adConnections.clear();
    m_adHold = false;
    if (!on)
        return;
    CustomAdvertise *ads = CustomAdvertise::getInstance();
    m_adConnections << connect(ads, &CustomAdvertise::screenShow, this, [this] {
        m_adHold = true;
        apply();
    });
    m_adConnections << connect(ads, &CustomAdvertise::screenClose, this, [this] {
        // Resumes only what was running when the ad came.
        m_adHold = false;
        apply();
    });
}

void VideoGroup::release()
{
    m_fetch.abort();
    m_fetching = false;
    m_progress.stop();
    m_hideControls.stop();
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
    // turn(false) sets m_turnAsked, but the lines below do the work of onTurned() themselves, so
    // the request is withdrawn and the later orientation signal is ignored.
    if (m_hasTurn) {
        // Closing does not wait for the screen to turn back: the banner returns now.
        turn(false);
        m_turnAsked = false;
        m_landscape = false;
        CustomAdvertise::getInstance()->setAdPosition(QStringLiteral("bottom"));
        emit layoutChanged();
    }
    // m_awake pairs the calls: several videos in a row ask for the screen to stay on once, and one
    // release ends it.
    if (m_awake) {
        m_awake = false;
        Device::keepAwake(false);
    }
    // Noted before the address is cleared, so that sourceChanged is sent only for a real change
    // and only after all state has been reset.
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
    if (!m_opened) {
        qCWarning(lcVideo) << "PlayVideo on a closed panel:" << address;
        return;
    }
    if (!m_awake) {
        m_awake = true;
        Device::keepAwake(true);
    }
    const QUrl url = addressOf(address);
    m_fetch.abort();
    m_fetching = false;
    m_player->stop();
    m_player->setSource(QUrl());
    // A pause, end or error of the previous video does not carry over to the new one. m_adHold is
    // left alone: under an ad the new video loads but waits for "screenClose".
    m_userPaused = m_ended = m_failed = false;
    m_durationMs = 0;
    m_lastPositionMs = -1;
    if (m_bar) {
        m_bar->setState(ControlVideoGroup::PLAY);
        m_bar->setTimeMessage(ControlVideoGroup::timeText(0), 0);
    }
    m_url = url;
    emit sourceChanged();
    // A cached file counts only if this run fetched it from the same address. One left by an
    // earlier run finds fetchedFrom() empty and is downloaded again, and so is one that has
    // vanished from the cache folder.
    if (url.isLocalFile() || (fetchedFrom() == url && QFileInfo::exists(cachedServerVideo())))
        load(url.isLocalFile() ? url : QUrl::fromLocalFile(cachedServerVideo()));
    else
        fetchServerVideo();
}

void VideoGroup::load(const QUrl &file)
{
    m_fetching = false;
    m_fetch.abort();
    m_player->setSource(file);
    apply();
}

void VideoGroup::fetchServerVideo()
{
    m_fetching = true;
    setBusy(true);
    // With m_fetching set, apply() shows the busy sign and does not start the still empty player.
    // If an ad holds the video, it takes the sign away again until the hold ends.
    apply();
    const QUrl wanted = m_url;
    m_fetch.get(wanted, [this, wanted](const platform::HttpRequest::Answer &answer) {
        // An answer that comes after another video was chosen or the panel was released is
        // dropped; release() leaves m_url empty, which matches no wanted address.
        if (wanted != m_url)
            return;
        m_fetching = false;
        const QString path = cachedServerVideo();
        // Forgotten before the file is touched and set again only after the rename. A failed
        // request, a short write and a failed rename thus all end in the single test below.
        fetchedFrom().clear();
        if (answer.ok) {
            // Written whole, then put in place: a half-written file is never played.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile part(path + QStringLiteral(".part"));
            // write() returns the number of bytes taken, so a full disk shows up as a count
            // smaller than the body.
            if (part.open(QIODevice::WriteOnly) && part.write(answer.body) == answer.body.size()) {
                part.close();
                // QFile::rename() does not overwrite an existing file, so the old one has to go
                // first.
                QFile::remove(path);
                if (part.rename(path))
                    fetchedFrom() = wanted;
            }
        }
        if (fetchedFrom() != wanted) {
            qCDebug(lcVideo) << "the server's video did not come:" << answer.status << answer.error;
            m_failed = true;
            apply();
            return;
        }
        load(QUrl::fromLocalFile(path));
    });
}

// Each reason to stand still has its own flag, so ending one does not lift another: if the child
// pauses and an ad then comes and goes, m_adHold falls but m_userPaused keeps the video paused. A
// running download is no reason here; apply() handles it separately.
bool VideoGroup::wantsToRun() const
{
    return m_opened && !m_url.isEmpty() && !m_failed && !m_userPaused && !m_adHold && !m_ended;
}

// One place decides whether the player runs, the feed ticks and the busy sign may show.
void VideoGroup::apply()
{
    if (!m_player)
        return;
    const bool run = wantsToRun();
    if (run && m_fetching) {
        // Still on its way: the busy sign stands in for the picture.
        m_progress.stop();
        setBusy(true);
        emit picturesChanged();
        return;
    }
    if (run) {
        if (m_player->playbackState() != QMediaPlayer::PlayingState)
            m_player->play();
        // Starting an active timer would begin its interval anew, and frequent calls to apply()
        // could keep putting off the tick.
        if (!m_progress.isActive())
            m_progress.start();
    } else {
        m_progress.stop();
        // At the end the last moments play out by themselves.
        if (!m_ended && m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        setBusy(false);
    }
    // While the video runs, the sign is only raised here; tick() takes it down once the position
    // moves.
    if (run && (m_player->mediaStatus() == QMediaPlayer::LoadingMedia ||
                m_player->mediaStatus() == QMediaPlayer::StalledMedia))
        setBusy(true);
    emit picturesChanged();
}

void VideoGroup::tick()
{
    // During a drag nothing is fed to the bar, or the slider would be pulled away from the finger.
    if (!wantsToRun() || (m_bar && m_bar->dragging()))
        return;
    const qint64 position = m_player->position();
    // Standing still while meant to play: the video waits for data.
    setBusy(position == m_lastPositionMs || m_player->mediaStatus() == QMediaPlayer::StalledMedia);
    // Two ticks in a row at 4000 ms mean a standstill. PlayVideo(), replay() and seekTo() set -1,
    // which matches no real position, so the first tick after them does not count as one.
    m_lastPositionMs = position;
    if (m_durationMs <= 0)
        return;
    if (position >= m_durationMs) {
        showEnd();
        return;
    }
    // Cut to whole seconds, so the bar may see the end before the player does. With 75400 ms the
    // total reads "01:15"; at 75000 ms the current time reads the same, videoEndEvent leads to
    // showEnd(), and the last 0.4 seconds play out.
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
    // Both durationChanged and onStatus() lead here. Passing on the same duration again would set
    // the label back to "00:00" in the middle of the video.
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
        m_failed = true;
        apply();
        break;
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
        // The player can report loading while the video is paused or held by an ad, and no busy
        // sign belongs there.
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
    // The end can be noticed by the player's status, by tick() and by the bar's texts; the first
    // one wins and the others return here.
    if (m_ended || m_url.isEmpty())
        return;
    // The replay prompt takes the paused sign's place.
    m_ended = true;
    m_userPaused = false;
    // setState() changes the look without sending controlVideoEvent, so this does not come back
    // through onBarToggled().
    if (m_bar)
        m_bar->setState(ControlVideoGroup::STOP);
    // The bar comes up beside the replay prompt, and showControls() starts its hide countdown
    // afresh.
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
        m_player->setSource(QUrl());
        m_player->setSource(file);
    } else {
        // Here the end was shown before the player got there, by matching texts or by the slider,
        // so the media is still usable and seeking back is enough.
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
    // Seeking to the place where the video already stands must not look like a standstill at the
    // next tick.
    m_lastPositionMs = -1;
    m_player->setPosition(qint64(seconds * 1000));
}

// Touches

void VideoGroup::surfaceTapped()
{
    if (m_url.isEmpty())
        return;
    // A tap on a stopped video always starts it, in both orientations; only a tap on a running one
    // depends on the orientation.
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
    // A second quick tap on the prompt finds the replay already running; passed on, it would pause
    // the video in portrait.
    if (m_ended)
        surfaceTapped();
}

void VideoGroup::backTapped()
{
    click();
    backEvent();
}

void VideoGroup::onBarToggled()
{
    click();
    if (m_url.isEmpty())
        return;
    // The bar has switched before its signal arrives, so playShown() is what the child now wants,
    // not what was showing before the tap.
    if (m_bar && m_bar->playShown()) {
        if (m_ended)
            replay();
        else
            resume();
    } else {
        pauseByChild();
    }
}

void VideoGroup::onSlideEnd()
{
    if (!m_bar || m_url.isEmpty() || m_durationMs <= 0)
        return;
    const double value = m_bar->value();
    // The slider counts seconds and the duration milliseconds. For a video of 80000 ms, letting go
    // at 80 is the end, while 79.5 seeks to 79500 ms and the bar reads "01:19".
    if (value * 1000 >= m_durationMs) {
        // Let go at the end: stop there and offer a replay.
        m_ended = true;
        m_userPaused = false;
        // Paused by hand, because apply() lets an ended video play on, and here it should stop
        // where the finger left it.
        m_player->pause();
        m_bar->setState(ControlVideoGroup::STOP);
        // This may make the bar announce the end, but m_ended is already set, so showEnd() returns
        // at once.
        feedBar(int(value));
        apply();
        return;
    }
    // Dragging back from the end drops the replay prompt and the video plays on from there. A
    // video that was merely paused skips this and stays paused after the seek.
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
    // In landscape the first call only turns the screen back; the next one closes the panel.
    if (m_hasTurn) {
        turn(false);
        return;
    }
    // Hiding the panel below can run release() again through close(). That second pass finds
    // m_awake, m_hasTurn and m_url already cleared and skips the steps that depend on them.
    release();
    if (m_host == Home)
        Config::self()->setVideoVisible(false);
    setVisible(false);
}

// Turning

void VideoGroup::turn(bool toLandscape)
{
    // m_hasTurn is the orientation asked for and m_landscape the one the screen has reported. They
    // differ while a turn is under way, and the layout follows m_landscape.
    if (!canTurn() || toLandscape == m_hasTurn)
        return;
    setHasTurn(toLandscape);
    m_hideControls.stop();
    // Set before the device is asked, in case the orientation signal arrives during that call;
    // onTurned() would ignore it otherwise.
    m_turnAsked = true;
    if (toLandscape)
        CustomAdvertise::getInstance()->handhideAllAd();
    Device::setLandscape(toLandscape);
}

void VideoGroup::onTurned()
{
    // Orientation changes that turn() did not ask for leave the layout and the ads alone.
    if (!m_turnAsked)
        return;
    m_turnAsked = false;
    // The device is asked for the outcome, since the screen need not have ended up as requested.
    m_landscape = Device::isLandscape();
    m_controlsShown = true;
    if (m_landscape) {
        m_hideControls.start();
    } else {
        m_hideControls.stop();
        CustomAdvertise::getInstance()->setAdPosition(QStringLiteral("bottom"));
    }
    emit layoutChanged();
    emit picturesChanged();
}

void VideoGroup::showControls(bool on)
{
    // The timer is handled before the early return, so that showing a bar already on screen
    // restarts its countdown.
    if (on && m_landscape)
        m_hideControls.start();
    else
        m_hideControls.stop();
    if (m_controlsShown == on)
        return;
    m_controlsShown = on;
    emit picturesChanged();
}

MURRIN_NOTIFYING_SETTER(VideoGroup, setHost, m_host, hostChanged)
MURRIN_NOTIFYING_SETTER(VideoGroup, setCanShowScreen, m_canShowScreen, canShowScreenChanged)
MURRIN_NOTIFYING_SETTER(VideoGroup, setBusy, m_busy, picturesChanged)
MURRIN_NOTIFYING_SETTER(VideoGroup, setHasTurn, m_hasTurn, hasTurnChanged)

// Layout

double VideoGroup::stageWidth() const
{
    // The longer side counts as the width, so an item still measuring 400 x 800 after the turn
    // gives a stage of 800 x 400.
    return m_landscape ? qMax(width(), height()) : width();
}

double VideoGroup::stageHeight() const
{
    return m_landscape ? qMin(width(), height()) : height();
}

QSizeF VideoGroup::surfaceSize() const
{
    const double w = stageWidth();
    const double h = stageHeight();
    const double vw = m_videoSize.width();
    const double vh = m_videoSize.height();
    // Without a stage or a known video size there is nothing to fit, and the divisions below would
    // be by zero.
    if (w <= 0 || h <= 0 || vw <= 0 || vh <= 0)
        return {};
    // The whole picture fits and keeps its shape. A 640 x 480 video on a 400 x 800 stage takes the
    // full width and becomes 400 x 300; on 800 x 400 it takes the full height and becomes about
    // 533 x 400.
    if (w / h > vw / vh)
        return {h / vh * vw, h};
    return {w, w / vw * vh};
}

double VideoGroup::barHeight() const
{
    // On a portrait stage 400 wide with a dp of 1, 9% is 36, so the least height of 56 applies; at
    // 1000 wide the share of 90 wins.
    return qMax((m_landscape ? 0.08 : 0.09) * stageWidth(), kBarLeast * m_dp);
}

double VideoGroup::barY() const
{
    const double h = stageHeight();
    if (m_landscape)
        return h - barHeight();
    // Right under the picture, kept on the stage.
    return qMin(h / 2 + surfaceHeight() / 2, h - barHeight());
}

double VideoGroup::backSize() const
{
    return qMax(0.1 * stageWidth(), kBackLeast * m_dp);
}

double VideoGroup::backY() const
{
    if (m_landscape)
        return 8 * m_dp;
    // Above the picture: no lower than its top edge allows.
    const double w = stageWidth();
    const double h = stageHeight();
    const double surfaceTop = h / 2 - surfaceHeight() / 2;
    // The smaller value is the higher place. On a 400 x 800 stage with a dp of 1, a picture 300
    // high has its top at 250: the candidates are 210 and 250 - 64 - 8 = 178, so 178 is used. With
    // a picture 225 high the second becomes 215.5 and 210 wins. The outer qMax keeps the button 8
    // dp below the stage's top edge.
    return qMax(8 * m_dp, qMin(h / 2 - w * 3 / 8 - 0.1 * w, surfaceTop - backSize() - 8 * m_dp));
}

void VideoGroup::click()
{
    CustomSoundEffect::getInstance()->playSound();
}
