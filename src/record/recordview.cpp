/*
 * Runs the record tab: walks through a lesson's lines, plays each line's model voice, records a
 * take of it and plays that back. start() shows the first line and cleanAll() ends the lesson;
 * between them m_hasStart lets the bars' events through. recordControl() leads to a recording or a
 * step to another line, recordPlayControl() to a sound. A recording fills m_scratch and replaces
 * the live take, m_recordByte and m_times, only when finishRecording() keeps it. Lengths are
 * counted in 100 ms ticks, both while recording and while playing back.
 */
#include "recordview.h"

#include <QGuiApplication>
#include <QtEndian>
#include <cmath>

#include "assets.h"
#include "config.h"
#include "custommic.h"
#include "device.h"
#include "download.h"
#include "downloadfromserver.h"
#include "internal/recordoverrides.h"
#include "lessonrecords.h"
#include "notifyingsetter.h"
#include "recordsounds.h"

namespace {
constexpr int TICK_MS = 100;
} // namespace

int &record::overrides::maxTakeTicks()
{
    // Handed out by reference, so the limit can be changed from outside; recordTick() reads it
    // afresh on each tick, and a change counts for a take already running.
    static int ticks = 300;
    return ticks;
}

RecordView::RecordView(QQuickItem *parent)
    : QQuickItem(parent), m_model(new ModelSound(this)), m_take(new TakeSound(this)),
      m_cue(new CueSound(this))
{
    m_heardNothingTimer.setSingleShot(true);
    m_heardNothingTimer.setInterval(NO_VOICE_MS);
    // The message goes by itself after NO_VOICE_MS, or sooner through stopAll().
    connect(&m_heardNothingTimer, &QTimer::timeout, this, [this] { setHeardNothing(false); });
    m_recordTimer.setInterval(TICK_MS);
    // A take's length is the number of these ticks, and its playback is timed by the same count. A
    // coarse timer may be off by 5 percent, which would pull the bar and the sound apart.
    m_recordTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_recordTimer, &QTimer::timeout, this, &RecordView::recordTick);
    m_progressTimer.setInterval(TICK_MS);
    m_progressTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_progressTimer, &QTimer::timeout, this, &RecordView::progressTick);

    // The model voice's bar follows every frame; its end turns the button back.
    connect(m_model, &Mp3Player::mp3Progress, this, [this] {
        if (m_progressGroup)
            m_progressGroup->setPlayNum(m_model->mp3ProgressRate());
    });
    connect(m_model, &Mp3Player::mp3PlayFinsih, this, [this] {
        if (!m_progressGroup)
            return;
        // The bar is set full here, whatever fraction the last frame reported.
        m_progressGroup->setPlayNum(1);
        m_progressGroup->changeBtnState(QStringLiteral("musicPlayOver"));
    });
    // A model line that cannot be heard turns the button back at once; the tab stays usable.
    connect(m_model, &Mp3Player::loadError, this, [this] {
        // Fetched again by the lesson's next start.
        DownLoad::getInstance()->forgetFile(m_model->mp3Url());
        emit modelSoundBroken(m_model->mp3Url());
        if (!m_progressGroup)
            return;
        m_progressGroup->setPlayNum(0);
        m_progressGroup->changeBtnState(QStringLiteral("musicPlayOver"));
    });
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &RecordView::applicationStateChanged);
}

RecordView::~RecordView()
{
    // The recorder must never fill a buffer that is gone. Released quietly: the look that binds
    // to this item is being torn down with it.
    if (!m_hasStart)
        return;
    m_hasStart = false;
    m_recordTimer.stop();
    m_progressTimer.stop();
    m_model->cleanMp3();
    m_take->stop();
    m_cue->cleanMp3();
    if (m_recorder) {
        m_recorder->stopRecord();
        m_recorder->disconnect(this);
        m_recorder->cleanAll();
    }
}

void RecordView::setClassStr(const QString &classStr)
{
    if (m_classStr == classStr)
        return;
    m_classStr = classStr;
    emit classStrChanged();
}

void RecordView::setControlGroup(RecordControlGroup *group)
{
    if (m_controlGroup == group)
        return;
    // A bar that is attached after start() gets its previous and next buttons set at once; before
    // start() updateControls() leaves the bar alone.
    m_controlGroup = group;
    updateControls();
    emit controlGroupChanged();
}

void RecordView::setProgressGroup(RecordProgressGroup *group)
{
    if (m_progressGroup == group)
        return;
    m_progressGroup = group;
    updateControls();
    emit progressGroupChanged();
}

MURRIN_NOTIFYING_SETTER(RecordView, setHelpVisible, m_helpVisible, helpVisibleChanged)
MURRIN_NOTIFYING_SETTER(RecordView, setRecording, m_recording, recordingChanged)
MURRIN_NOTIFYING_SETTER(RecordView, setRecordTimes, m_recordTimes, recordTimesChanged)
MURRIN_NOTIFYING_SETTER(RecordView, setProgressTimes, m_progressTimes, progressTimesChanged)
MURRIN_NOTIFYING_SETTER(RecordView, setHeardNothing, m_heardNothing, heardNothingChanged)

bool RecordView::micBlocked() const
{
    // Only a plain refusal counts as blocked. Any other status short of Granted just keeps
    // canRecordNow() false.
    return m_hasStart && m_recorder &&
           m_recorder->permissionStatus() == platform::Microphone::Permission::Denied;
}

QString RecordView::takeKeyPrefix(const QString &classStr)
{
    // The empty prefix makes takeKey() empty too, and with an empty key restoreTake() finds
    // nothing and storeTake() writes nothing.
    if (!DownLoadFromServer::isPlainNumber(classStr))
        return {};
    return classStr + QStringLiteral("recordObj");
}

QString RecordView::takeKey(const QString &classStr, int picture, int line)
{
    const QString prefix = takeKeyPrefix(classStr);
    if (prefix.isEmpty() || picture < 0 || line < 0)
        return {};
    const QString at = picture < 10 && line < 10
                           ? QString::number(picture) + QString::number(line)
                           : QString::number(picture) + QLatin1Char('_') + QString::number(line);
    return prefix + at;
}

float RecordView::peakOf(const QByteArray &samples)
{
    // The largest swing in either direction: samples 0.2 and -0.5 give 0.5. No samples give 0, and
    // a trailing part of a sample is not read.
    float peak = 0;
    for (qsizetype at = 0; at + 4 <= samples.size(); at += 4) {
        const float v = std::abs(qFromBigEndian<float>(samples.constData() + at));
        // A sample that is not a number counts as no voice.
        if (v > peak)
            peak = v;
    }
    return peak;
}

// ------------------------------------------------------------------ the lesson's lines

int RecordView::lineCount(int picture) const
{
    if (picture < 0 || picture >= m_mp3Array.size())
        return 0;
    return int(m_mp3Array.at(picture).toList().size());
}

QVariantMap RecordView::lineRecord() const
{
    // value() gives an empty result for an index out of range, so without a current line this is
    // an empty map.
    return m_mp3Array.value(int(m_progressNum)).toList().value(m_playDialogueNum).toMap();
}

std::optional<RecordView::Place> RecordView::firstLine() const
{
    for (int p = 0; p < m_mp3Array.size(); ++p)
        if (lineCount(p) > 0)
            return Place{p, 0};
    return std::nullopt;
}

std::optional<RecordView::Place> RecordView::nextLine() const
{
    if (!m_hasLines)
        return std::nullopt;
    const int p = int(m_progressNum);
    if (m_playDialogueNum + 1 < lineCount(p))
        return Place{p, m_playDialogueNum + 1};
    // Pictures without lines are passed over.
    for (int q = p + 1; q < m_mp3Array.size(); ++q)
        if (lineCount(q) > 0)
            return Place{q, 0};
    return std::nullopt;
}

std::optional<RecordView::Place> RecordView::previousLine() const
{
    if (!m_hasLines)
        return std::nullopt;
    const int p = int(m_progressNum);
    if (m_playDialogueNum > 0)
        return Place{p, m_playDialogueNum - 1};
    for (int q = p - 1; q >= 0; --q)
        if (lineCount(q) > 0)
            return Place{q, lineCount(q) - 1};
    return std::nullopt;
}

// ------------------------------------------------------------------ entering and leaving

void RecordView::start(const QVariantList &imageUrlArray, const QVariantList &mp3UrlArray)
{
    // A second start() without a cleanAll() ends the running lesson first, which also drops a
    // recording in progress and its buffer's contents.
    if (m_hasStart)
        cleanAll();
    m_hasStart = true;
    m_pictureArray = imageUrlArray;
    m_mp3Array = mp3UrlArray;
    m_allLength = quint32(mp3UrlArray.size());
    if (!m_recorder) {
        // Fetched and connected once per lesson: cleanAll() disconnects the recorder and empties
        // the pointer, so the connection is not doubled by the next start().
        m_recorder = CustomMic::getInstance();
        connect(m_recorder, &CustomMic::permissionStatusChanged, this, [this] {
            updateControls();
            emit micChanged();
        });
    }
    // Asked as the tab opens, so that no question interrupts a press.
    m_recorder->requestPermission();
    emit hasStartChanged();
    emit micChanged();
    if (const auto first = firstLine()) {
        m_hasLines = true;
        showLine(*first);
    } else {
        showNoLines();
    }
}

void RecordView::cleanAll()
{
    if (!m_hasStart)
        return;
    // Cleared before the rest, so that bar events and application state changes set off by the
    // steps below are ignored.
    m_hasStart = false;
    // Recording stops before anything else: the take in progress is dropped.
    if (m_recorder)
        m_recorder->stopRecord();
    m_recordTimer.stop();
    m_scratch.clear();
    setRecording(false);
    setRecordTimes(0);
    stopAll();
    setHelpVisible(false);
    if (m_controlGroup)
        m_controlGroup->clean();
    if (m_progressGroup)
        m_progressGroup->cleanAll();
    m_picture = QUrl();
    emit lineChanged();
    if (m_recorder) {
        // The recorder comes from getInstance() and is not owned here, so the tab takes back its
        // connection and drops the pointer instead of deleting it.
        m_recorder->disconnect(this);
        m_recorder->cleanAll();
        m_recorder = nullptr;
    }
    // Set by hand, because updateControls() does not touch the bar once m_hasStart is false.
    // Previous hidden and next shown is also how a new bar begins.
    if (m_controlGroup)
        m_controlGroup->setControlVisible(QStringLiteral("frist"));
    updateControls();
    emit hasStartChanged();
    emit micChanged();
}

bool RecordView::closeTopmost()
{
    // The result tells the caller whether there was anything to close.
    if (!m_helpVisible)
        return false;
    setHelpVisible(false);
    return true;
}

void RecordView::messageTap()
{
    setHelpVisible(!m_helpVisible);
}

// ------------------------------------------------------------------ lines

void RecordView::showLine(Place place)
{
    // The place must be an existing line, as firstLine(), nextLine() and previousLine() return it.
    // Both numbers are set before anything else, since lineRecord() and the take's key are worked
    // out from them.
    m_progressNum = quint32(place.picture);
    m_playDialogueNum = place.line;
    const QString picture = m_pictureArray.value(place.picture).toMap().value(lesson::PICTURE).toString();
    m_picture = picture.isEmpty() ? QUrl() : platform::Assets::resolve(picture);
    m_subText = lesson::shownText(lineRecord().value(lesson::C_SUB).toString());
    emit lineChanged();
    // After a line change the model voice plays and the take, if there is one, waits.
    if (m_progressGroup)
        m_progressGroup->cleanAll();
    // Has to follow the bar's cleanAll(), which hides the take's button and empties its bar;
    // restoreTake() shows them again when this line has a stored take.
    restoreTake();
    playModel();
    updateControls();
}

void RecordView::showNoLines()
{
    // Only the first picture; nothing to record or play.
    m_hasLines = false;
    m_progressNum = 0;
    m_playDialogueNum = 0;
    const QString picture = m_pictureArray.value(0).toMap().value(lesson::PICTURE).toString();
    m_picture = picture.isEmpty() ? QUrl() : platform::Assets::resolve(picture);
    m_subText.clear();
    emit lineChanged();
    if (m_progressGroup) {
        m_progressGroup->cleanAll();
        // cleanAll() leaves the model voice's button active, as if it were playing. Nothing plays
        // here, so the button is turned idle.
        m_progressGroup->changeBtnState(QStringLiteral("musicPlayOver"));
    }
    // Drops a take still held from an earlier lesson.
    setTake({}, 0);
    updateControls();
}

void RecordView::step(const QString &direction)
{
    // Nobody leaves a line while it is being recorded.
    if (m_recording)
        return;
    m_clickWhat = direction;
    // Every direction other than NEXT means back.
    const auto target = direction == NEXT ? nextLine() : previousLine();
    if (!target) {
        // At either end of the lesson the step leads nowhere and changes nothing.
        emit lineChanged();
        return;
    }
    if (m_recorder)
        m_recorder->stopRecord();
    if (m_progressGroup)
        m_progressGroup->cleanAll();
    // Also stops the progress timer, whose ticks would otherwise move the new line's bar by the
    // old take's length.
    stopAll();
    setHelpVisible(false);
    showLine(*target);
}

void RecordView::updateControls()
{
    // Sent even when there is no bar or no lesson, so that whatever is bound to the controls is
    // refreshed in those cases too.
    emit controlsChanged();
    if (m_controlGroup && m_hasStart) {
        const bool pre = previousLine().has_value();
        const bool next = nextLine().has_value();
        // On the first of three lines only next exists, giving "frist"; on the second "normal"; on
        // the third "last". Without lines both searches come back empty, giving "only".
        m_controlGroup->setControlVisible(pre && next ? QStringLiteral("normal")
                                          : next      ? QStringLiteral("frist")
                                          : pre       ? QStringLiteral("last")
                                                      : QStringLiteral("only"));
    }
}

bool RecordView::canRecordNow() const
{
    return m_hasStart && m_hasLines && m_recorder &&
           m_recorder->permissionStatus() == platform::Microphone::Permission::Granted;
}

// ------------------------------------------------------------------ takes

void RecordView::setTake(const QByteArray &samples, quint32 times)
{
    // Samples and length change together under one signal. The length is in 100 ms ticks, and 0
    // means that the line has no take.
    m_recordByte = samples;
    m_times = times;
    emit takeChanged();
}

void RecordView::restoreTake()
{
    const QString key = takeKey(m_classStr, int(m_progressNum), m_playDialogueNum);
    const QVariantMap stored = key.isEmpty() ? QVariantMap() : Config::per()->get(key).toMap();
    QByteArray samples = stored.value(RECORD_BYTE).toByteArray();
    // Cut back to whole 4-byte samples: 4003 bytes become 4000.
    samples.truncate(samples.size() - samples.size() % 4);
    const quint32 times = stored.value(TIMES).toUInt();
    // Both parts are needed: without samples there is nothing to hear, and without a length
    // playback cannot be timed.
    if (samples.isEmpty() || times == 0) {
        setTake({}, 0);
        return;
    }
    setTake(samples, times);
    if (m_progressGroup) {
        m_progressGroup->setRecordVisiable(true);
        m_progressGroup->setRecordNum(1);
    }
}

void RecordView::storeTake()
{
    const QString key = takeKey(m_classStr, int(m_progressNum), m_playDialogueNum);
    // A take without a key lives only in memory and is gone once another line is shown.
    if (key.isEmpty())
        return;
    SettingsStore *per = Config::per();
    per->set(key, QVariantMap{{RECORD_BYTE, m_recordByte}, {TIMES, m_times}});
    per->save();
}

// ------------------------------------------------------------------ events

void RecordView::recordControl(views::As::CustomEvent *event)
{
    if (!m_hasStart || !event)
        return;
    const QString what = event->recordControlWhat;
    if (what == RecordControlGroup::RECORD_DOWN) {
        // A press that cannot record starts nothing here, and since m_recording stays false its
        // release does nothing either.
        if (!m_recording && canRecordNow())
            startRecording();
    } else if (what == RecordControlGroup::RECORD_UP) {
        // Only a running recording acts on the release.
        if (m_recording)
            finishRecording(m_releasePlays);
    } else if (what == RecordControlGroup::NEXT_RECORD) {
        step(NEXT);
    } else if (what == RecordControlGroup::PRE_RECORD) {
        step(PRE);
    }
}

void RecordView::recordPlayControl(views::As::CustomEvent *event)
{
    if (!m_hasStart || !event || m_recording || !m_hasLines)
        return;
    const QString what = event->recordPlayControl;
    if (what == RecordProgressGroup::MUSIC_PLAY) {
        // Everything is silenced before either sound starts, so the model voice and the take are
        // not heard together.
        stopAll();
        playModel();
    } else if (what == RecordProgressGroup::RECORD_PLAY) {
        stopAll();
        playTake();
    } else if (what == RecordProgressGroup::MUSIC_STOP || what == RecordProgressGroup::RECORD_STOP) {
        stopAll();
    }
}

// ------------------------------------------------------------------ sounds

void RecordView::stopAll()
{
    // Silences the sounds and stops the timers but does not end a recording: m_recording and the
    // recorder stay as they are. A running take has to be finished first, or it would go on
    // without its tick count and so without its time limit.
    m_model->cleanMp3();
    m_take->stop();
    m_cue->cleanMp3();
    m_heardNothingTimer.stop();
    setHeardNothing(false);
    m_progressTimer.stop();
    m_recordTimer.stop();
}

void RecordView::playModel()
{
    m_subText = lesson::shownText(lineRecord().value(lesson::C_SUB).toString());
    emit lineChanged();
    if (m_progressGroup)
        m_progressGroup->setPlayNum(0);
    m_model->playMp3(lineRecord().value(lesson::MP3).toString());
}

void RecordView::playTake()
{
    setProgressTimes(0);
    m_take->stop();
    // The button may already have been turned active by the tap, so it is turned back when there
    // is no take.
    if (m_times == 0 || m_recordByte.isEmpty()) {
        if (m_progressGroup)
            m_progressGroup->changeBtnState(QStringLiteral("recordPlayOver"));
        return;
    }
    // The result is not used: without an output device the bar still runs for the take's length,
    // and the button turns back at its end.
    m_take->play(m_recordByte);
    if (m_progressGroup)
        m_progressGroup->setRecordNum(0);
    // The bar and the end are timed by the recorded length, not by the sound output.
    m_progressTimer.start();
}

void RecordView::progressTick()
{
    setProgressTimes(m_progressTimes + 1);
    // A take of 25 ticks, 2.5 s, stands at 0.2 after 5 ticks and at 1 after 25, when the timer
    // stops. The 1.0 keeps a length of 0 from being divided by.
    if (m_progressGroup)
        m_progressGroup->setRecordNum(m_times ? double(m_progressTimes) / double(m_times) : 1.0);
    if (m_progressTimes >= m_times) {
        m_progressTimer.stop();
        if (m_progressGroup)
            m_progressGroup->changeBtnState(QStringLiteral("recordPlayOver"));
    }
}

// ------------------------------------------------------------------ recording

void RecordView::startRecording()
{
    // Must come before m_recordTimer is started below, because it stops that timer as well. It
    // also keeps the model voice from playing on into the recording.
    stopAll();
    if (m_progressGroup)
        m_progressGroup->changeBtnState(QStringLiteral("recordStart"));
    // The new take fills a buffer of its own: the live take stays until the new one is kept.
    m_scratch.clear();
    setRecordTimes(0);
    // The recorder gets the address of m_scratch, so the buffer must stay in place and be left
    // alone until stopRecord().
    m_recorder->startRecord(&m_scratch);
    setRecording(true);
    m_recordTimer.start();
    if (m_progressGroup)
        m_progressGroup->setRecordVisiable(true);
    updateControls();
}

void RecordView::recordTick()
{
    // The limit below is held to at least 1, as a negative one would turn huge when made unsigned:
    // -1 becomes 4294967295 ticks.
    setRecordTimes(m_recordTimes + 1);
    // A take stops by itself at the longest length, as if released.
    if (m_recordTimes >= quint32(std::max(1, record::overrides::maxTakeTicks())))
        endPress(true);
}

void RecordView::endPress(bool playAfter)
{
    if (!m_recording)
        return;
    // Read by recordControl() when the release sent through the bar arrives there. It is put back
    // to true at the end, so that a finger's own release plays the take.
    m_releasePlays = playAfter;
    // Released through the bar, so that the button shows what happened, as a lifted finger would.
    if (m_controlGroup && m_controlGroup->controlState() == RecordControlGroup::RECORD_DOWN)
        m_controlGroup->recordRelease();
    // If the bar's event has reached recordControl(), the recording is already finished and this
    // is skipped. It does the work when there is no bar or its button is not down.
    if (m_recording)
        finishRecording(playAfter);
    m_releasePlays = true;
}

void RecordView::finishRecording(bool playAfter)
{
    // The recorder has to let go of m_scratch before the samples are measured and moved out.
    if (m_recorder)
        m_recorder->stopRecord();
    m_recordTimer.stop();
    setRecording(false);
    // Held long enough to be a take, but with no voice in it.
    const bool silent = m_recordTimes > 0 && peakOf(m_scratch) < SILENT_PEAK;
    // A take needs at least one tick and one whole sample. A press of 80 ms ends with 0 ticks: it
    // is not kept, but it does not count as silent either, so no message follows.
    const bool kept = m_recordTimes > 0 && m_scratch.size() >= 4 && !silent;
    if (!kept) {
        // Too short or silent: the earlier take stays, stored and playable, its bar as it was.
        m_scratch.clear();
        if (m_progressGroup) {
            // startRecording() showed the take's button for the new recording; it is hidden again
            // if the line has no earlier take.
            m_progressGroup->setRecordVisiable(m_times > 0);
            m_progressGroup->changeBtnState(QStringLiteral("recordPlayOver"));
            if (m_times > 0)
                m_progressGroup->setRecordNum(1);
        }
        // Without an earlier take the button invites a first recording again.
        if (m_controlGroup && m_times == 0)
            m_controlGroup->clean();
        updateControls();
        if (silent)
            answerSilence();
        return;
    }
    // Moves the samples out and leaves m_scratch empty for the next recording.
    QByteArray samples = std::exchange(m_scratch, {});
    samples.truncate(samples.size() - samples.size() % 4);
    // Comes before storeTake(), which writes the members set here and not the local samples.
    setTake(samples, m_recordTimes);
    storeTake();
    updateControls();
    if (m_progressGroup)
        m_progressGroup->changeBtnState(QStringLiteral("recordOver"));
    if (playAfter) {
        playTake();
    } else if (m_progressGroup) {
        // "recordOver" has just made the take's button active. With no playback to turn it back at
        // its end, that is done here, and the full bar shows a take ready to play.
        m_progressGroup->changeBtnState(QStringLiteral("recordPlayOver"));
        m_progressGroup->setRecordNum(1);
    }
}

void RecordView::answerSilence()
{
    // The message and the cue go together, and stopAll() ends both, for instance when a new
    // recording starts.
    setHeardNothing(true);
    m_heardNothingTimer.start();
    m_cue->playMp3(NO_VOICE_SOUND);
}

void RecordView::applicationStateChanged(Qt::ApplicationState state)
{
    if (!platform::Device::isAway(state) || !m_hasStart)
        return;
    // Out of the child's sight (the app in the background, a phone's screen locked) a press ends
    // as a release would, and the tab goes quiet; a desktop window that lost the focus goes on.
    endPress(false);
    // Comes after endPress(), which needs the recording intact to keep and store the take. It also
    // silences the cue and hides the message that a silent take has just set off.
    stopAll();
    // Both buttons turn idle here, since the progress timer that would have turned the take's
    // button back has been stopped.
    if (m_progressGroup)
        m_progressGroup->changeBtnState(QStringLiteral("musicPlayOver"));
}
