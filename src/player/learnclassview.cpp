#include "learnclassview.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "config.h"
#include "customadvertise.h"
#include "device.h"
#include "download.h"
#include "lessonprogress.h"
#include "lessonrecords.h"
#include "mp3player.h"
#include "notifyingsetter.h"
#include "soundclips.h"

namespace {
// The playback's own line sound: one line at a time, played once, from its decoded samples (the
// lesson's lines are decoded ahead when it starts) and from its first sound to its last, so that a
// line sounds as its turn comes and the pause the child hears is the lesson's own.
class LineSound : public Mp3Player {
public:
    explicit LineSound(QObject *parent) : Mp3Player(1, parent, Making::ShortOnesHeardPart) {}
};
} // namespace

LearnClassView::LearnClassView(QQuickItem *parent)
    : QQuickItem(parent), m_sequence({[] {
                                          const Config *config = Config::self();
                                          return config->isLoopLocal() ? LessonSequence::Ending::Again
                                                 : config->isLoopAll() ? LessonSequence::Ending::NextLesson
                                                                       : LessonSequence::Ending::Panel;
                                      },
                                      [] { return platform::Device::isAway(); },
                                      [this] { return m_move && m_move->isMoving(); }}),
      m_sound(new LineSound(this))
{
    connect(&m_sequence, &LessonSequence::playLine, this, &LearnClassView::onPlayLine);
    connect(&m_sequence, &LessonSequence::slideTo, this, &LearnClassView::onSlideTo);
    connect(&m_sequence, &LessonSequence::classOver, this, &LearnClassView::onClassOver);
    connect(&m_sequence, &LessonSequence::heardToEnd, this, &LearnClassView::countHeard);
    connect(&m_sequence, &LessonSequence::silence, this, &LearnClassView::silence);
    connect(&m_sequence, &LessonSequence::highlight, this, [this](quint32 line) {
        if (m_sub)
            m_sub->setPlay(int(line));
    });
    connect(&m_sequence, &LessonSequence::pictureChanged, this, &LearnClassView::progressNumChanged);
    connect(&m_sequence, &LessonSequence::lineChanged, this, &LearnClassView::playDialogueNumChanged);
    connect(&m_sequence, &LessonSequence::loopChanged, this, &LearnClassView::isLoopChanged);
    connect(&m_sequence, &LessonSequence::stoppedChanged, this, [this] {
        emit stopBooleanChanged();
        updateAwake();
    });
    connect(m_sound, &Mp3Player::mp3PlayFinsih, this, [this] {
        setLineUrl({});
        m_sequence.lineEnded();
    });
    // A sound that cannot be heard is passed over, and the downloader forgets the file so that
    // the lesson's next start fetches it again.
    connect(m_sound, &Mp3Player::loadError, this, [this] {
        const QString address = m_sound->mp3Url();
        setLineUrl({});
        DownLoad::getInstance()->forgetFile(address);
        emit lineSoundBroken(address);
        m_sequence.lineFailed();
    });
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

MURRIN_PART_SETTER(LearnClassView, setMovePictureGroup, m_move, partsChanged)
MURRIN_PART_SETTER(LearnClassView, setSubGroup, m_sub, partsChanged)
MURRIN_PART_SETTER(LearnClassView, setControlSub, m_changeSub, partsChanged)
MURRIN_PART_SETTER(LearnClassView, setPopUpProgress, m_popUp, partsChanged)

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

MURRIN_NOTIFYING_SETTER(LearnClassView, setLineUrl, m_lineUrl, lineUrlChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setPictureProgress, m_pictureProgress, pictureProgressChanged)
MURRIN_NOTIFYING_SETTER(LearnClassView, setControlEnabled, m_controlEnabled, controlEnabledChanged)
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
    const bool awake = running() && !stopBoolean();
    if (platform::Device::isKeptAwake() != awake)
        platform::Device::keepAwake(awake);
}

QVariantList LearnClassView::linesOf(quint32 picture) const
{
    // An index beyond the list yields an invalid value and so an empty list; callers need no range
    // check of their own.
    return m_msArray.value(qsizetype(picture)).toList();
}

void LearnClassView::refillSubtitles(quint32 picture)
{
    if (m_sub)
        m_sub->setAc(linesOf(picture), m_subNum);
}

// Starting and releasing

void LearnClassView::start(const QVariantList &imageUrlArray, const QVariantList &mp3UrlArray)
{
    m_sequence.halt();
    setAdPngVisible(false);
    m_pvArray = imageUrlArray;
    m_msArray = mp3UrlArray;
    emit lessonChanged();
    if (m_pvArray.isEmpty()) {
        // Nothing to play: the tab stays empty.
        m_sequence.start({});
        updateAwake();
        return;
    }
    const QVariantMap first = imageUrlArray.first().toMap();
    if (m_message)
        m_message->setSubMessageArray({first.value(lesson::KEY)});
    QStringList pictures;
    QList<int> lineCounts;
    for (qsizetype p = 0; p < imageUrlArray.size(); ++p) {
        pictures << imageUrlArray.at(p).toMap().value(lesson::PICTURE).toString();
        lineCounts << int(linesOf(quint32(p)).size());
    }
    if (m_move) {
        m_move->cleanAll();
        m_move->setImageAc(pictures);
    }
    Config::self()->setHasVideo(!first.value(lesson::VIDEO).toString().isEmpty());
    // Every line decoded while the lesson waits for its first, in the order they come.
    QStringList lineFiles;
    for (const QVariant &picture : mp3UrlArray)
        for (const QVariant &line : picture.toList())
            if (const QString file = SoundClips::localFile(line.toMap().value(lesson::MP3).toString());
                !file.isEmpty())
                lineFiles << file;
    SoundClips::getInstance()->warmUp(lineFiles);
    // Picture 0, line 0, and the stop flag cleared; the first line 1000 ms from now.
    m_sequence.start(lineCounts);
    updateAwake();
    setControlEnabled(true);
    setPictureProgress(1.0 / allLength());
    refillSubtitles(0);
    if (m_sub)
        m_sub->setPlay(0);
}

void LearnClassView::cleanAll()
{
    m_sequence.halt();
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
    m_pvArray.clear();
    m_msArray.clear();
    emit lessonChanged();
    if (m_sub)
        m_sub->clean();
    m_sequence.clear();
    setPlayOverVisible(false);
    setAdPngVisible(false);
    setControlEnabled(true);
    DownLoad::getInstance()->cleanAll();
    updateAwake();
}

void LearnClassView::silence()
{
    m_sound->cleanMp3();
    setLineUrl({});
}

// What the sequence asks for

void LearnClassView::onPlayLine(quint32 picture, quint32 line)
{
    const QString address = linesOf(picture).value(qsizetype(line)).toMap().value(lesson::MP3).toString();
    setLineUrl(address);
    emit playLine(picture, line);
    // Last: a sound that fails at once passes the line over from inside this call.
    m_sound->playMp3(address);
}

void LearnClassView::onSlideTo(LessonSequence::Slide slide)
{
    if (!m_move)
        return;
    switch (slide) {
    case LessonSequence::Slide::Next:
        m_move->goToX(QStringLiteral("next"));
        break;
    case LessonSequence::Slide::Previous:
        m_move->goToX(QStringLiteral("previous"));
        break;
    case LessonSequence::Slide::Restart:
        m_move->reStart();
        break;
    }
}

void LearnClassView::moveEnd(views::As::CustomEvent *event)
{
    setPictureProgress(event->localPlayRate);
    refillSubtitles(event->localPlayNum);
    if (m_sub)
        m_sub->setPlay(int(playDialogueNum()));
    // The new picture is current, and its line plays unless the lesson is stopped.
    m_sequence.slideEnded(event->localPlayNum);
}

void LearnClassView::countHeard()
{
    const QString key = lessonprogress::heardKey(Config::self()->localClassStr());
    if (key.isEmpty())
        return;
    SettingsStore *store = Config::per();
    store->set(key, store->get(key).toLongLong() + 1);
    store->save();
}

void LearnClassView::onClassOver(LessonSequence::Ending ending)
{
    if (ending == LessonSequence::Ending::NextLesson) {
        fetch([] { DownLoad::getInstance()->loopPlayAll(); }, true);
        return;
    }
    // The panel, alone: the key panel goes; the lesson is stopped.
    setMessageVisible(false);
    if (m_sub)
        m_sub->clean();
    if (m_changeSub)
        m_changeSub->setVisible(false);
    setAdPngVisible(CustomAdvertise::getInstance()->adShow());
    setPlayOverVisible(true);
    setControlEnabled(false);
}

// The control bar

void LearnClassView::controlPlay(views::As::CustomEvent *event)
{
    if (!running())
        return;
    const QString what = event->controlWhat;
    if (what == QLatin1String("play")) {
        m_sequence.play();
    } else if (what == QLatin1String("pause")) {
        m_sequence.pause();
    } else if (what == QLatin1String("loop")) {
        m_sequence.toggleLoop();
    } else if (what == QLatin1String("video")) {
        playVideo();
    } else if (what == QLatin1String("subBtn")) {
        if (!m_sub)
            return;
        // Each tap that finds the mode choice closed opens it, with the list if the list was off;
        // a tap while the choice shows turns the list off, and the choice with it.
        const bool choiceOpen = m_changeSub && m_changeSub->isVisible();
        const bool show = !(choiceOpen && m_sub->isVisible());
        m_sub->setVisible(show);
        if (m_changeSub) {
            m_changeSub->setVisible(false);
            m_changeSub->setVisible(show);
        }
    }
}

void LearnClassView::playVideo()
{
    // The lesson stops and stays stopped after the video, until "play" starts a line again.
    m_sequence.pause();
    if (!CustomAdvertise::getInstance()->isCanNet()) {
        setIsClickVideo(true);
        setMaskVisible(true);
        setNetVisible(true);
        return;
    }
    if (!m_video && !m_videoWanted) {
        // The look makes the panel now.
        m_videoWanted = true;
        emit videoWantedChanged();
    }
    if (!m_video)
        return;
    // The picture's own video: never the home screen's Config.videoUrl.
    const QString name = m_pvArray.value(qsizetype(progressNum())).toMap().value(lesson::VIDEO).toString();
    m_video->setVisible(true);
    m_video->PlayVideo(name);
}

// Touches on the picture and the subtitles

void LearnClassView::swipe(double dx, double dy)
{
    if (!running() || modal() || m_maskVisible)
        return;
    const double picture = Config::self()->pictureWidth();
    const double least = SWIPE_SHARE * (picture > 0 ? picture : width());
    if (std::fabs(dx) < least || std::fabs(dx) <= std::fabs(dy))
        return;
    // Towards the left: the next picture, or the class ends on the last.
    m_sequence.swipe(dx < 0 ? -1 : 1);
}

void LearnClassView::subItemClick(views::As::CustomEvent *event)
{
    if (!running() || modal())
        return;
    m_sequence.tapped(event->subItemNum);
}

void LearnClassView::changeSub(views::As::CustomEvent *event)
{
    if (m_subNum != event->showSubNum) {
        m_subNum = event->showSubNum;
        emit subNumChanged();
    }
    refillSubtitles(progressNum());
}

// The class-over panel

void LearnClassView::endControlPlay(views::As::CustomEvent *event)
{
    const QString what = event->endControlWhat;
    if (what == QLatin1String("replay")) {
        setAdPngVisible(false);
        setPlayOverVisible(false);
        setControlEnabled(true);
        m_sequence.replay();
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
    refillSubtitles(progressNum());
    if (m_sub)
        m_sub->setPlay(int(playDialogueNum()));
    setAdPngVisible(false);
    setPlayOverVisible(false);
    setControlEnabled(true);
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
    DownLoad::getInstance()->handOff()->take(this, this);
}

void LearnClassView::stopListening()
{
    DownLoad::getInstance()->handOff()->release(this);
}

void LearnClassView::loadProgress(double rate)
{
    if (m_popUp)
        m_popUp->setProgressLength(rate);
}

void LearnClassView::loadFinish(const ReadyLesson &lesson)
{
    cleanAll();
    setMaskVisible(false);
    setPopUpVisible(false);
    stopListening();
    start(lesson.imageUrlArray, lesson.mp3UrlArray);
    emit lessonLoaded(lesson);
}

void LearnClassView::netDisconnect()
{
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
    // Never a second card over the class-over panel.
    if (m_playOverVisible)
        return;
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
    if (!platform::Device::isAway(state) || !running() || stopBoolean() || m_playOverVisible)
        return;
    m_sequence.pause();
}
