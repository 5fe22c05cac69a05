/*
 * Reads the store into one set of figures, hands them to the list models, and runs the sounds,
 * confirmations and erasing around them. refresh() rebuilds the figures on opening and after each
 * erase or reset, and reloads an open detail with them. Both players share the single playing row
 * of m_lines, so starting either one goes through stopSound() first. A destructive action takes
 * two steps: ask() stores its name in m_confirming, and confirm() carries it out.
 */
#include "parentscorner.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>

#include "config.h"
#include "controlgame.h"
#include "dailyuse.h"
#include "device.h"
#include "notifyingsetter.h"
#include "recordsounds.h"
#include "recordview.h"
#include "settingsstore.h"

Q_LOGGING_CATEGORY(lcCorner, "murrin.parents")

ParentsCorner::ParentsCorner(QQuickItem *parent)
    : QQuickItem(parent), m_model(new ModelSound(this)), m_take(new TakeSound(this))
{
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(NOTICE_MS);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] { setNotice({}); });
    m_takeTimer.setInterval(TICK_MS);
    connect(&m_takeTimer, &QTimer::timeout, this, &ParentsCorner::takeTick);
    // The model player's signals touch the row only while it is marked as playing the model, so a
    // late one leaves a take's row alone.
    connect(m_model, &Mp3Player::mp3Progress, this, [this] {
        if (m_lines.playingWhat() == QLatin1String("model"))
            m_lines.setProgress(m_model->mp3ProgressRate());
    });
    connect(m_model, &Mp3Player::mp3PlayFinsih, this, [this] {
        if (m_lines.playingWhat() == QLatin1String("model"))
            m_lines.setPlaying(-1, {});
    });
    connect(m_model, &Mp3Player::loadError, this, [this] {
        if (m_lines.playingWhat() == QLatin1String("model"))
            m_lines.setPlaying(-1, {});
    });
    // Going to the background ends playback rather than pausing it: the playing row is cleared and
    // coming back does not restart it.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (platform::Device::isAway(state))
            stopSound();
    });
    setVisible(false);
}

ParentsCorner::~ParentsCorner()
{
    // Cut by hand because QObject would drop these only in its own destructor, after the figures
    // and models their handlers use are gone.
    disconnect(m_eraseConnection);
    disconnect(m_frameConnection);
}

MURRIN_NOTIFYING_SETTER(ParentsCorner, setShown, m_shown, shownChanged)
MURRIN_NOTIFYING_SETTER(ParentsCorner, setConfirming, m_confirming, confirmingChanged)
MURRIN_NOTIFYING_SETTER(ParentsCorner, setBusy, m_busy, busyChanged)

void ParentsCorner::setNotice(const QString &text)
{
    // A repeated text restarts the full display time although no signal follows. The empty text
    // sent by the timer itself must not start it again.
    if (!text.isEmpty())
        m_noticeTimer.start();
    if (m_notice == text)
        return;
    m_notice = text;
    emit noticeChanged();
}

int ParentsCorner::chartTotalMinutes() const
{
    return DayListModel::minutesOf(m_figures.chartSeconds());
}

const LetterProgress &ParentsCorner::detail() const
{
    // Static because the function returns a reference, which has to outlive the call when no
    // letter is open.
    static const LetterProgress none;
    return m_detail >= 0 && m_detail < m_figures.letters.size() ? m_figures.letters.at(m_detail) : none;
}

// Opening and closing

void ParentsCorner::open()
{
    // Shown first: the minutes of the screen left behind are written before they are read.
    setShown(true);
    setVisible(true);
    refresh();
    // Needed for the first opening only. The check of the connection keeps a second open() before
    // that first frame from connecting twice.
    if (!m_drawn && window() && !m_frameConnection) {
        // Queued: a threaded render loop swaps on its own thread.
        m_frameConnection = connect(
            window(), &QQuickWindow::frameSwapped, this,
            [this] {
                disconnect(m_frameConnection);
                m_drawn = true;
                emit drawnChanged();
            },
            Qt::QueuedConnection);
    }
}

void ParentsCorner::close()
{
    if (!m_shown)
        return;
    setConfirming({});
    closeDetail();
    setVisible(false);
    setShown(false);
}

bool ParentsCorner::closeTopmost()
{
    if (!m_shown)
        return false;
    if (!m_confirming.isEmpty())
        cancelConfirm();
    else if (m_detail >= 0)
        closeDetail();
    else
        close();
    return true;
}

void ParentsCorner::refresh()
{
    SettingsStore *store = Config::per();
    // The date comes from the same clock that DailyUse files its seconds under, so the last bar
    // and the running count agree on what today is.
    m_figures = CornerFigures::read(store, DailyUse::now().date());
    m_chartMinutes = DayListModel::scaleFor(m_figures.days);
    m_letters.setLetters(m_figures.letters);
    m_days.setDays(m_figures.days, m_chartMinutes);
    emit figuresChanged();
    // An open detail is read again because its takes may have changed. Sound stops first, as the
    // playing row is an index into the old lines.
    if (m_detail >= 0) {
        stopSound();
        m_lines.setLines(CornerFigures::linesOf(store, detail()));
        emit detailChanged();
    }
}

// A letter's detail

void ParentsCorner::openLetter(int index)
{
    if (!m_shown || index < 0 || index >= m_figures.letters.size())
        return;
    stopSound();
    m_detail = index;
    m_lines.setLines(CornerFigures::linesOf(Config::per(), detail()));
    emit detailChanged();
}

void ParentsCorner::closeDetail()
{
    if (m_detail < 0)
        return;
    stopSound();
    m_detail = -1;
    m_lines.setLines({});
    emit detailChanged();
}

void ParentsCorner::stopSound()
{
    m_model->cleanMp3();
    m_take->stop();
    m_takeTimer.stop();
    m_lines.setPlaying(-1, {});
}

void ParentsCorner::playModel(int row)
{
    if (row < 0 || row >= m_lines.lines().size())
        return;
    // Must be read before stopSound() clears the playing row, otherwise a second tap would restart
    // the line instead of stopping it.
    const bool again = m_lines.playingRow() == row && m_lines.playingWhat() == QLatin1String("model");
    stopSound();
    if (again)
        return;
    // Marked before the player starts, so an error raised during playMp3() finds the row and
    // clears it.
    m_lines.setPlaying(row, QStringLiteral("model"));
    m_model->playMp3(m_lines.lines().at(row).mp3);
}

void ParentsCorner::playTake(int row)
{
    if (row < 0 || row >= m_lines.lines().size() || !m_lines.lines().at(row).hasTake)
        return;
    const bool again = m_lines.playingRow() == row && m_lines.playingWhat() == QLatin1String("take");
    stopSound();
    if (again)
        return;
    // The take as the record tab keeps it: its samples and its length in tenths of a second.
    const QVariantMap stored = Config::per()->get(m_lines.lines().at(row).takeKey).toMap();
    QByteArray samples = stored.value(RecordView::RECORD_BYTE).toByteArray();
    // Drops an incomplete group at the end: 1003 bytes become 1000, and fewer than 4 become none,
    // which the check below refuses.
    samples.truncate(samples.size() - samples.size() % 4);
    m_takeTimes = stored.value(RecordView::TIMES).toUInt();
    // A length of 0 is refused too, since takeTick() divides by it. The row is marked only once
    // the player has accepted the samples.
    if (samples.isEmpty() || m_takeTimes == 0 || !m_take->play(samples))
        return;
    m_takeTicks = 0;
    m_lines.setPlaying(row, QStringLiteral("take"));
    m_takeTimer.start();
}

void ParentsCorner::takeTick()
{
    // Timed by the take's recorded length, as on the record tab.
    ++m_takeTicks;
    // One tick is 100 ms, the unit of the stored length, so the two divide directly: a length of
    // 25 shows 0.4 at tick 10 and ends at tick 25.
    m_lines.setProgress(qreal(m_takeTicks) / m_takeTimes);
    if (m_takeTicks >= m_takeTimes) {
        m_takeTimer.stop();
        m_lines.setPlaying(-1, {});
    }
}

// Actions

void ParentsCorner::ask(const QString &action)
{
    // No question opens while an erase is running, so a second erase cannot begin before the first
    // has reported.
    if (!m_shown || m_busy || (action != RECORDINGS && action != PROGRESS))
        return;
    setConfirming(action);
}

void ParentsCorner::cancelConfirm()
{
    setConfirming({});
}

void ParentsCorner::confirm()
{
    // Copied because the next line empties it; a repeated confirm() then finds no action and does
    // nothing.
    const QString action = m_confirming;
    setConfirming({});
    if (action == RECORDINGS)
        deleteRecordings();
    else if (action == PROGRESS)
        resetProgress();
}

void ParentsCorner::deleteRecordings()
{
    SettingsStore *store = Config::per();
    const QStringList keys = CornerFigures::takeKeys(store);
    stopSound();
    setBusy(true);
    // Connected before erase() is called, so even an immediate report is heard. Dropping the
    // earlier connection keeps one report from being handled twice.
    disconnect(m_eraseConnection);
    m_eraseConnection =
        connect(store, &SettingsStore::erased, this, &ParentsCorner::onErased, Qt::SingleShotConnection);
    qCInfo(lcCorner) << "erasing" << keys.size() << "takes";
    store->erase(keys);
    // Gone from memory already: the figures say so at once.
    refresh();
}

void ParentsCorner::onErased(bool ok)
{
    setBusy(false);
    setNotice(ok ? QStringLiteral("录音已全部删除") : QStringLiteral("录音没有删干净，请再试一次"));
    // The corner may have been closed while the erase ran; open() reads the figures afresh in that
    // case.
    if (m_shown)
        refresh();
    emit recordingsErased(ok);
}

void ParentsCorner::resetProgress()
{
    SettingsStore *store = Config::per();
    for (const QString &key : CornerFigures::progressKeys(store))
        store->remove(key);
    store->save();
    // What the running app holds of them goes too.
    if (ControlGame *game = murrin::SingleInstance<ControlGame>::existing())
        for (const GamePairPtr &pair : std::as_const(game->localAc))
            pair->wrong.reset();
    // Left in place, 900 ms carried from before the reset would turn the next 100 ms of that day
    // and mode into a stored second.
    if (DailyUse *use = murrin::SingleInstance<DailyUse>::existing())
        use->forgetCarry();
    setNotice(QStringLiteral("学习进度已重置"));
    refresh();
}
