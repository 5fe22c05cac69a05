/*
 * Drives a lesson as a chain of timed steps. start() stores the records and arms the start delay;
 * playCurrent() sounds one line, lineFinished() chooses what follows, and advanceLine() either
 * plays the next line or asks the carousel to slide, after which onMoveEnd() starts the new
 * picture's line. Pending work sits in a single step slot behind m_clearTime, so stopAll() and
 * pause() can cancel it. m_stopBoolean gates the sound, while a non-empty m_pvArray means a lesson
 * is loaded. Fetches of other lessons come back through onLoadFinish(), which cleans up and calls
 * start() again.
 */
#include "learnclassview.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "config.h"
#include "customadvertise.h"
#include "device.h"
#include "download.h"
#include "lessonrecords.h"
#include "mp3player.h"
#include "notifyingsetter.h"

namespace {
// The playback's own line sound: one line at a time, each from a fresh load, played once.
class LineSound : public Mp3Player {
public:
    explicit LineSound(QObject *parent) : Mp3Player(1, parent) {}
};
} // namespace

LearnClassView::LearnClassView(QQuickItem *parent) : QQuickItem(parent), m_sound(new LineSound(this))
{
    m_clearTime.setSingleShot(true);
    connect(&m_clearTime, &QTimer::timeout, this, [this] {
        // The slot is emptied before the step runs, because the step may call after() and store
        // its successor, or stopAll(), which clears m_step. Running it from the slot itself would
        // destroy the function while it executes.
        if (auto step = std::exchange(m_step, {}))
            step();
    });
    m_delayPlayNum.setSingleShot(true);
    m_delayPlayNum.setInterval(START_DELAY_MS);
    connect(&m_delayPlayNum, &QTimer::timeout, this, &LearnClassView::playCurrent);
    connect(m_sound, &Mp3Player::mp3PlayFinsih, this, &LearnClassView::lineFinished);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &LearnClassView::onApplicationState);
}

LearnClassView::~LearnClassView()
{
    stopListening();
    // Only a loaded lesson can have asked for the screen to stay awake, so only then is the
    // request withdrawn.
    if (running())
        platform::Device::keepAwake(false);
}

// Picture size

QSizeF LearnClassView::phoneArea()
{
    const Config *config = Config::self();
    QSizeF area(config->screenWidth(), config->screenHeight());
    if (!platform::Device::isDesktop()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        // The guard avoids dividing by zero; without a primary screen the ratio is 1 and the area
        // stays as it is.
        if (ratio > 0)
            area /= ratio;
    }
    return area;
}

// Starts from 39% of the height and then fits the width. An area of 400 x 800 has h/w = 2 and
// gives 382.4 x 312. At 400 x 900, h/w = 2.25 passes 2.15, so the height follows the width at 4:3,
// giving 382.4 x 286.8. The first case needs a far taller area: 300 x 1200 gives 288 x 216. A zero
// width never reaches the division.
QSizeF LearnClassView::pictureSizeFor(const QSizeF &area)
{
    const double w = area.width();
    const double h = area.height();
    double height = 0.39 * h;
    double width = 0;
    if (height / 4 * 3 > w) {
        width = 0.96 * w;
        height = width / 4 * 3;
    } else if (w > 0 && h / w >= 2.15) {
        width = 0.956 * w;
        height = width / 4 * 3;
    } else {
        width = 0.956 * w;
    }
    return {width, height};
}

void LearnClassView::componentComplete()
{
    QQuickItem::componentComplete();
    Config *config = Config::self();
    // A size already stored in Config is kept; written this way round, the test also replaces a
    // NaN width.
    if (!(config->pictureWidth() > 0)) {
        const QSizeF size = pictureSizeFor(phoneArea());
        config->setPictureWidth(size.width());
        config->setPictureHeight(size.height());
    }
}

// Parts

namespace {
// Connects a part's event to a slot of the view and skips a null part. The view is the receiver,
// which is what lets a setter drop the link later with disconnect(this).
template <class T, class F>
void link(T *item, F signal, LearnClassView *view, void (LearnClassView::*slot)(views::As::CustomEvent *))
{
    if (item)
        QObject::connect(item, signal, view, slot);
}
} // namespace

void LearnClassView::setMovePictureGroup(customMovePicture *item)
{
    if (m_move == item)
        return;
    // Without this a replaced carousel that still exists would go on reporting its moves here and
    // change the current picture.
    if (m_move)
        m_move->disconnect(this);
    m_move = item;
    link(item, &customMovePicture::moveEnd, this, &LearnClassView::onMoveEnd);
    emit partsChanged();
}

void LearnClassView::setProgressGroup(ProgressGroup *item)
{
    // The view listens to no signal of this part, so there is nothing to disconnect.
    if (m_progress == item)
        return;
    m_progress = item;
    emit partsChanged();
}

void LearnClassView::setSubGroup(SubGroup *item)
{
    if (m_sub == item)
        return;
    if (m_sub)
        m_sub->disconnect(this);
    m_sub = item;
    link(item, &SubGroup::subItemClick, this, &LearnClassView::onSubItemClick);
    emit partsChanged();
}

void LearnClassView::setControlBtn(ContolButtonView *item)
{
    if (m_control == item)
        return;
    if (m_control)
        m_control->disconnect(this);
    m_control = item;
    link(item, &ContolButtonView::controlPlay, this, &LearnClassView::onControlPlay);
    // setStop() tells the control only at the moment it is called, so a control that arrives later
    // must be given the current state.
    if (item)
        item->setIsStop(m_stopBoolean);
    emit partsChanged();
}

void LearnClassView::setControlSub(ChangeSubGroup *item)
{
    if (m_changeSub == item)
        return;
    if (m_changeSub)
        m_changeSub->disconnect(this);
    m_changeSub = item;
    link(item, &ChangeSubGroup::changeSub, this, &LearnClassView::onChangeSub);
    emit partsChanged();
}

void LearnClassView::setMessageGroup(ClassMessageGroup *item)
{
    if (m_message == item)
        return;
    if (m_message)
        m_message->disconnect(this);
    m_message = item;
    // modal() depends on this panel's visibility, which can change without passing through
    // setMessageVisible().
    if (item)
        connect(item, &QQuickItem::visibleChanged, this, [this] { emit modalChanged(); });
    emit partsChanged();
    // The new panel may differ in visibility from the old one, so modal is announced again after
    // the swap.
    emit modalChanged();
}

void LearnClassView::setEndControl(EndControlButtonGroup *item)
{
    if (m_end == item)
        return;
    if (m_end)
        m_end->disconnect(this);
    m_end = item;
    link(item, &EndControlButtonGroup::endControlPlay, this, &LearnClassView::onEndControlPlay);
    emit partsChanged();
}

void LearnClassView::setPopUpProgress(PopUpGroup *item)
{
    if (m_popUp == item)
        return;
    if (m_popUp)
        m_popUp->disconnect(this);
    m_popUp = item;
    if (item)
        connect(item, &PopUpGroup::closePopUp, this, &LearnClassView::cancelFetch);
    emit partsChanged();
}

void LearnClassView::setVideoUi(VideoGroup *item)
{
    if (m_video == item)
        return;
    if (m_video)
        m_video->disconnect(this);
    // Read before the swap, since videoVisible() looks at m_video; the signal then goes out only
    // if the answer differs.
    const bool wasVisible = videoVisible();
    m_video = item;
    if (item)
        connect(item, &QQuickItem::visibleChanged, this, &LearnClassView::videoVisibleChanged);
    emit partsChanged();
    if (wasVisible != videoVisible())
        emit videoVisibleChanged();
}

// State

void LearnClassView::setStop(bool stop)
{
    // The control is told on each call, even when the flag does not change.
    if (m_control)
        m_control->setIsStop(stop);
    if (m_stopBoolean != stop) {
        m_stopBoolean = stop;
        emit stopBooleanChanged();
    }
    // Runs even for an unchanged flag, because start() and cleanAll() change running() just before
    // they call this.
    updateAwake();
}

MURRIN_NOTIFYING_SETTER(LearnClassView, setProgressNum, m_progressNum, progressNumChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setPlayDialogueNum, m_playDialogueNum, playDialogueNumChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setLineUrl, m_lineUrl, lineUrlChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setIsClickVideo, m_isClickVideo, isClickVideoChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setAdPngVisible, m_adPngVisible, adPngVisibleChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setMaskVisible, m_maskVisible, maskVisibleChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setPopUpVisible, m_popUpVisible, popUpVisibleChanged)

void LearnClassView::setPlayOverVisible(bool v)
{
    if (m_playOverVisible == v)
        return;
    m_playOverVisible = v;
    emit playOverVisibleChanged();
    // modal() reads this flag, so its bindings need their own signal here, as in setNetVisible().
    emit modalChanged();
}

void LearnClassView::setNetVisible(bool v)
{
    if (m_netVisible == v)
        return;
    m_netVisible = v;
    emit netVisibleChanged();
    emit modalChanged();
}

bool LearnClassView::messageVisible() const
{
    // isVisible() is the effective visibility in Qt Quick: a panel inside a hidden parent counts
    // as not shown.
    return m_message && m_message->isVisible();
}

void LearnClassView::setMessageVisible(bool v)
{
    if (m_message)
        m_message->setVisible(v);
}

bool LearnClassView::modal() const
{
    // The mask is not part of this, so swipe() tests m_maskVisible separately.
    return m_playOverVisible || m_netVisible || messageVisible();
}

QString LearnClassView::netHint() const
{
    return m_isClickVideo ? QStringLiteral("连上网络才能看视频哦") : QStringLiteral("请检查网络后再试一次");
}

void LearnClassView::updateAwake()
{
    // Awake while a lesson plays; a stopped or released lesson lets the screen sleep.
    const bool awake = running() && !m_stopBoolean;
    if (platform::Device::isKeptAwake() != awake)
        platform::Device::keepAwake(awake);
}

QVariantList LearnClassView::linesOf(quint32 picture) const
{
    // An index beyond the list yields an invalid value and so an empty list; callers need no range
    // check of their own.
    return m_msArray.value(qsizetype(picture)).toList();
}

void LearnClassView::after(int ms, std::function<void()> step)
{
    // There is one slot: a new step replaces a waiting one and restarts the timer, so two steps
    // can never be pending together.
    m_step = std::move(step);
    m_clearTime.start(ms);
}

void LearnClassView::refillSubtitles()
{
    if (m_sub)
        m_sub->setAc(linesOf(m_progressNum), m_subNum);
}

// Starting and releasing

void LearnClassView::start(const QVariantList &imageUrlArray, const QVariantList &mp3UrlArray)
{
    // Cancels the previous lesson's timers and sound first, or a waiting step would run against
    // the new records.
    stopAll();
    setAdPngVisible(false);
    m_pvArray = imageUrlArray;
    m_msArray = mp3UrlArray;
    m_allLength = quint32(imageUrlArray.size());
    emit lessonChanged();
    if (m_allLength == 0) {
        // Nothing to play: the tab stays empty.
        updateAwake();
        return;
    }
    const QVariantMap first = imageUrlArray.first().toMap();
    if (m_message)
        m_message->setSubMessageArray({first.value(lesson::KEY)});
    QStringList pictures;
    for (const QVariant &record : imageUrlArray)
        pictures << record.toMap().value(lesson::PICTURE).toString();
    if (m_move) {
        m_move->cleanAll();
        m_move->setImageAc(pictures);
    }
    setProgressNum(0);
    setPlayDialogueNum(0);
    Config::self()->setHasVideo(!first.value(lesson::VIDEO).toString().isEmpty());
    // Must come after m_pvArray is filled, as the wake state is worked out from running(), and
    // before the delay ends, as playCurrent() returns while stopped.
    setStop(false);
    if (m_control)
        m_control->setEnabled(true);
    // The first picture counts as reached: with four pictures the bar begins at 0.25.
    if (m_progress)
        m_progress->setProgress(1.0 / m_allLength);
    // Uses m_progressNum, so it has to follow the reset to 0 above.
    refillSubtitles();
    if (m_sub)
        m_sub->setPlay(0);
    m_delayPlayNum.start();
}

void LearnClassView::cleanAll()
{
    stopAll();
    // Done before the downloader is cleaned below, so that nothing it signals meanwhile comes back
    // into this view.
    stopListening();
    // Closing the panel stops the video, clears its source and lets the screen sleep.
    if (m_video)
        m_video->setVisible(false);
    if (m_move)
        m_move->cleanAll();
    setPopUpVisible(false);
    setMaskVisible(false);
    setNetVisible(false);
    setIsClickVideo(false);
    setMessageVisible(false);
    if (m_changeSub)
        m_changeSub->setVisible(false);
    // Emptying the records makes running() false, which is why the setStop(false) further down
    // does not keep the screen awake. The picture and line indices keep their old values until
    // start() resets them.
    m_pvArray.clear();
    m_msArray.clear();
    m_allLength = 0;
    emit lessonChanged();
    if (m_sub)
        m_sub->clean();
    setStop(false);
    setPlayOverVisible(false);
    setAdPngVisible(false);
    if (m_control)
        m_control->setEnabled(true);
    DownLoad::getInstance()->cleanAll();
    updateAwake();
}

void LearnClassView::stopAll()
{
    // Cancels the three things that could start a line: the waiting step, the start delay and the
    // sound. m_stopBoolean is left alone, so callers decide separately whether the lesson counts
    // as paused.
    m_clearTime.stop();
    m_step = {};
    m_delayPlayNum.stop();
    m_sound->cleanMp3();
    setLineUrl({});
}

// Lines

void LearnClassView::playCurrent()
{
    // The gate for all sound: callers may ask for a line while paused, and only the indices they
    // have set take effect.
    if (m_stopBoolean || !running())
        return;
    // A lesson that began while the app was away (its fetch ended there) waits paused.
    if (platform::Device::isAway()) {
        pause();
        return;
    }
    const QVariantList lines = linesOf(m_progressNum);
    if (lines.isEmpty()) {
        // A picture without lines counts as heard.
        after(LINE_GAP_MS, [this] {
            // The step passes 1 because advanceLine(0) would merely reset the index. With no
            // lines, 1 >= 0 holds and the carousel is asked for the next picture. The line loop
            // has no say here.
            if (m_progressNum + 1 >= m_allLength)
                classOver();
            else
                advanceLine(1);
        });
        return;
    }
    if (m_playDialogueNum >= quint32(lines.size()))
        return;
    const QString address = lines.at(m_playDialogueNum).toMap().value(lesson::MP3).toString();
    m_sound->playMp3(address);
    setLineUrl(address);
    emit playLine(m_progressNum, m_playDialogueNum);
}

void LearnClassView::lineFinished()
{
    setLineUrl({});
    // The line loop comes first, so even the lesson's last line repeats until the loop is switched
    // off.
    if (m_isLoop) {
        after(LINE_GAP_MS, [this] { playCurrent(); });
    } else if (m_progressNum + 1 >= m_allLength &&
               m_playDialogueNum + 1 >= quint32(linesOf(m_progressNum).size())) {
        after(CLASS_OVER_MS, [this] { classOver(); });
    } else {
        after(LINE_GAP_MS, [this] { advanceLine(m_playDialogueNum + 1); });
    }
}

void LearnClassView::advanceLine(quint32 v)
{
    if (v == 0) {
        setPlayDialogueNum(0);
        return;
    }
    if (v >= quint32(linesOf(m_progressNum).size())) {
        askPicture(m_progressNum + 1);
        setPlayDialogueNum(0);
        return;
    }
    setPlayDialogueNum(v);
    if (m_sub)
        m_sub->setPlay(int(v));
    playCurrent();
}

void LearnClassView::askPicture(quint32 index)
{
    if (!m_move || index == m_progressNum)
        return;
    // Only the direction is passed on, so the carousel is asked for one step however far away the
    // index is.
    m_move->goToX(index > m_progressNum ? QStringLiteral("next") : QStringLiteral("previous"));
}

void LearnClassView::onMoveEnd(views::As::CustomEvent *event)
{
    // The carousel's report decides the current picture. It is stored first because the subtitles
    // and playCurrent() below both read it.
    setProgressNum(event->localPlayNum);
    if (m_progress)
        m_progress->setProgress(event->localPlayRate);
    refillSubtitles();
    if (m_sub)
        m_sub->setPlay(int(m_playDialogueNum));
    // A move made while paused updates picture, bar and subtitles but stays silent.
    if (!m_stopBoolean)
        playCurrent();
}

void LearnClassView::classOver()
{
    stopAll();
    Config *config = Config::self();
    // The single-lesson loop wins if both switches are on. It starts no line here; sound resumes
    // when the carousel reports a picture to onMoveEnd().
    if (config->isLoopLocal()) {
        setPlayDialogueNum(0);
        setStop(false);
        if (m_move)
            m_move->reStart();
    } else if (config->isLoopAll()) {
        fetch([] { DownLoad::getInstance()->loopPlayAll(); }, true);
    } else {
        // Besides showing the lesson as paused, this lets the screen sleep behind the panel.
        setStop(true);
        if (m_sub)
            m_sub->clean();
        if (m_changeSub)
            m_changeSub->setVisible(false);
        setAdPngVisible(CustomAdvertise::getInstance()->adShow());
        setPlayOverVisible(true);
        if (m_control)
            m_control->setEnabled(false);
    }
}

// The control bar

void LearnClassView::pause()
{
    // The start delay is not stopped here. If it fires while paused, playCurrent() returns at
    // once, and "play" cancels it through stopAll().
    m_clearTime.stop();
    m_step = {};
    m_sound->cleanMp3();
    setLineUrl({});
    setStop(true);
}

void LearnClassView::onControlPlay(views::As::CustomEvent *event)
{
    if (!running())
        return;
    const QString what = event->controlWhat;
    if (what == QLatin1String("play")) {
        // Clears any waiting step before playing, so a second "play" restarts the current line
        // instead of leaving an old step to run later. No position is kept, so a paused line is
        // heard from its beginning.
        stopAll();
        setStop(false);
        // During a move the new picture's first line follows its end.
        if (!(m_move && m_move->isMoving()))
            playCurrent();
    } else if (what == QLatin1String("pause")) {
        pause();
    } else if (what == QLatin1String("loop")) {
        m_isLoop = !m_isLoop;
        emit isLoopChanged();
        // Switching the loop on restarts the current line unless paused; switching it off lets the
        // line finish, and lineFinished() then moves on.
        if (m_isLoop) {
            stopAll();
            if (!(m_move && m_move->isMoving()))
                playCurrent();
        }
    } else if (what == QLatin1String("video")) {
        playVideo();
    } else if (what == QLatin1String("subBtn")) {
        if (!m_sub)
            return;
        const bool show = !m_sub->isVisible();
        m_sub->setVisible(show);
        // The mode selector comes with the list.
        if (m_changeSub) {
            // Hiding it first makes the showing a real change of visibility, even if the selector
            // was already up.
            m_changeSub->setVisible(false);
            m_changeSub->setVisible(show);
        }
    }
}

void LearnClassView::playVideo()
{
    // The lesson stops and stays stopped after the video, until "play" starts a line again.
    setStop(true);
    stopAll();
    if (!CustomAdvertise::getInstance()->isCanNet()) {
        // Set before the panel appears so that its hint is the one about videos; netPressed()
        // reads the same flag to return to the lesson instead of leaving it.
        setIsClickVideo(true);
        setMaskVisible(true);
        setNetVisible(true);
        return;
    }
    if (!m_video)
        return;
    // The picture's own video: never the home screen's Config.videoUrl.
    const QString name = m_pvArray.value(qsizetype(m_progressNum)).toMap().value(lesson::VIDEO).toString();
    m_video->setVisible(true);
    m_video->PlayVideo(name);
}

// Touches on the picture and the subtitles

void LearnClassView::swipe(double dx, double dy)
{
    if (!running() || modal() || m_maskVisible)
        return;
    const double picture = Config::self()->pictureWidth();
    // With a picture 300 wide the limit is 45: (-60, 20) counts, while (50, 50) does not, since a
    // tie between across and down is refused. Before a picture width is known, the item's own
    // width serves.
    const double least = SWIPE_SHARE * (picture > 0 ? picture : width());
    if (std::fabs(dx) < least || std::fabs(dx) <= std::fabs(dy))
        return;
    if (dx < 0) {
        // Towards the left: the next picture, or the class ends on the last.
        stopAll();
        if (m_progressNum + 1 < m_allLength) {
            askPicture(m_progressNum + 1);
            setPlayDialogueNum(0);
        } else {
            // The same end as after the last line, so the loop switches apply here too.
            classOver();
        }
    } else if (m_progressNum > 0) {
        stopAll();
        askPicture(m_progressNum - 1);
        setPlayDialogueNum(0);
    }
}

void LearnClassView::onSubItemClick(views::As::CustomEvent *event)
{
    if (!running() || modal() || (m_move && m_move->isMoving()))
        return;
    const quint32 n = event->subItemNum;
    // A tap on the current line repeats it from the start, or is ignored while paused.
    if (n == m_playDialogueNum) {
        if (!m_stopBoolean) {
            stopAll();
            playCurrent();
        }
        return;
    }
    stopAll();
    advanceLine(n);
    if (n == 0)
        playCurrent();
}

void LearnClassView::onChangeSub(views::As::CustomEvent *event)
{
    if (m_subNum != event->showSubNum) {
        m_subNum = event->showSubNum;
        emit subNumChanged();
    }
    // Refilled even when the mode is unchanged, so the list is rebuilt on each choice.
    refillSubtitles();
}

// The class-over panel

void LearnClassView::onEndControlPlay(views::As::CustomEvent *event)
{
    const QString what = event->endControlWhat;
    if (what == QLatin1String("replay")) {
        setAdPngVisible(false);
        setPlayOverVisible(false);
        if (m_control)
            m_control->setEnabled(true);
        // Line index and stop flag are reset before the carousel restarts, because onMoveEnd()
        // reads both to decide what to play.
        setPlayDialogueNum(0);
        setStop(false);
        if (m_move)
            m_move->reStart();
    } else if (what == QLatin1String("next") && Config::self()->hasNext()) {
        setPlayOverVisible(false);
        fetch([] { DownLoad::getInstance()->startPlay(QStringLiteral("next")); }, true);
    } else if (what == QLatin1String("previous") && Config::self()->hasPre()) {
        setPlayOverVisible(false);
        fetch([] { DownLoad::getInstance()->startPlay(QStringLiteral("pre")); }, false);
    }
}

void LearnClassView::closePlayOver()
{
    if (!m_playOverVisible)
        return;
    // classOver() emptied the list, so it is filled again. The lesson stays loaded and paused, and
    // "play" repeats the line it ended on.
    refillSubtitles();
    if (m_sub)
        m_sub->setPlay(int(m_playDialogueNum));
    setAdPngVisible(false);
    setPlayOverVisible(false);
    if (m_control)
        m_control->setEnabled(true);
}

// Moving to another lesson

void LearnClassView::fetch(const std::function<void()> &move, bool emptySubtitles)
{
    // Covers the lesson and resets the pop-up's bar before it is shown, so it does not open with
    // the last fetch's progress.
    setAdPngVisible(false);
    setMaskVisible(true);
    if (m_popUp)
        m_popUp->setProgressLength(0);
    setPopUpVisible(true);
    if (emptySubtitles && m_sub)
        m_sub->clean();
    // A finished lesson answers before the call returns: listen first.
    listenToDownloader();
    move();
}

void LearnClassView::listenToDownloader()
{
    // Drops earlier connections first; otherwise a second fetch would have each downloader signal
    // handled twice.
    stopListening();
    DownLoad *down = DownLoad::getInstance();
    m_downLoadConnections << connect(down, &DownLoad::loadFinish, this, &LearnClassView::onLoadFinish);
    m_downLoadConnections << connect(down, &DownLoad::netDisconnect, this, &LearnClassView::onNetDisconnect);
    m_downLoadConnections << connect(down, &DownLoad::loadProgress, this, &LearnClassView::onLoadProgress);
}

void LearnClassView::stopListening()
{
    // Disconnects by stored handle, which removes just this view's links to the shared downloader.
    // An empty list is fine, so it can be called at any time.
    for (const auto &c : std::as_const(m_downLoadConnections))
        disconnect(c);
    m_downLoadConnections.clear();
}

void LearnClassView::onLoadProgress()
{
    if (m_popUp)
        m_popUp->setProgressLength(DownLoad::getInstance()->downLoadRate());
}

void LearnClassView::onLoadFinish()
{
    DownLoad *down = DownLoad::getInstance();
    // Both lists are taken before cleanAll(), which also cleans the downloader they come from.
    const QVariantList pictures = down->imageUrlArray();
    const QVariantList lines = down->mp3UrlArray();
    cleanAll();
    setMaskVisible(false);
    setPopUpVisible(false);
    stopListening();
    start(pictures, lines);
    emit lessonLoaded();
}

void LearnClassView::onNetDisconnect()
{
    // Marks the panel as raised by a failed fetch, so the general hint shows and a press leaves
    // the lesson.
    setIsClickVideo(false);
    setNetVisible(true);
}

void LearnClassView::netPressed()
{
    if (!m_netVisible)
        return;
    // Copied before the flag is cleared, as it selects the way out: a refused video returns to the
    // paused lesson, a failed fetch releases everything and leaves.
    const bool video = m_isClickVideo;
    setIsClickVideo(false);
    if (video) {
        setMaskVisible(false);
        setNetVisible(false);
        return;
    }
    setNetVisible(false);
    cleanAll();
    emit leaveScreen();
}

void LearnClassView::cancelFetch()
{
    // A close signal that arrives when no pop-up is up must not throw away a lesson that is
    // playing.
    if (!m_popUpVisible)
        return;
    setMaskVisible(false);
    setPopUpVisible(false);
    // Stops listening and cleans the downloader before the screen is left, so a late result cannot
    // start a lesson.
    cleanAll();
    emit leaveScreen();
}

// The key panel

void LearnClassView::showMessageEvent()
{
    setPopUpVisible(false);
    setMessageVisible(true);
}

void LearnClassView::hideMessage()
{
    setMessageVisible(false);
}

// The app going to the background or the screen locking pauses the lesson.

void LearnClassView::onApplicationState(Qt::ApplicationState state)
{
    // Coming back to the foreground does not resume the lesson; it waits for "play". A lesson
    // still in its start delay is paused here as well.
    if (!platform::Device::isAway(state) || !running() || m_stopBoolean || m_playOverVisible)
        return;
    pause();
}
