/*
 * Drives a matching game from the picks its board reports. A surface must register before its
 * cells; each accepted pick is then appended to childArray behind it and goes to judge(), which
 * waits for a second pick or closes the attempt through showRight() or showWrong(). The last pair
 * leads to endGame(), which works out the result and sets m_adDue, and leaving that result spends
 * the flag in askDueAd(). Playing time is not counted in ticks: playedMs() derives it from the
 * start time less the covered spans, and m_clock only refreshes the text. Most handlers do nothing
 * while m_playing is false, so the start values are set before it turns true.
 */
#include "controlgame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <cmath>

#include "config.h"
#include "customadvertise.h"
#include "customgamerender.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "estimateview.h"
#include "gameovergroup.h"
#include "internal/gameoverrides.h"
#include "playgamegroup.h"
#include "scoreranklist.h"
#include "wrongranklist.h"

Q_LOGGING_CATEGORY(lcGame, "murrin.game")

std::function<double()> &game::overrides::random()
{
    // The function is handed out by reference, so a caller replaces the source by assigning to it.
    // While it is empty, ControlGame::random() uses Qt's global generator.
    static std::function<double()> source;
    return source;
}

// Works like random() above: assigning a function replaces the steady clock in nowMs(), and an
// empty one leaves it in use.
std::function<qint64()> &game::overrides::clockMs()
{
    static std::function<qint64()> clock;
    return clock;
}

namespace {
// Builds one pair per letter; 'A' gives the text "A*a" and the sound "Asset/Music/A.mp3". The text
// matters beyond display: judge() matches two cells by it, and showWrong() takes the letter before
// the "*" as the key of the stored count.
GamePairList builtInPairs()
{
    GamePairList pairs;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString capital = QString(QChar(c));
        const QString small = capital.toLower();
        auto pair = std::make_shared<GamePair>();
        pair->practiseTxt = capital + QStringLiteral("*") + small;
        pair->lSub = QStringLiteral("找一找：%1 和 %2").arg(capital, small);
        pair->mp3 = QStringLiteral("Asset/Music/%1.mp3").arg(capital);
        pairs << pair;
    }
    return pairs;
}

CustomPlayMp3 *cue()
{
    return CustomPlayMp3::getStance();
}

CustomPlayMp3Back *music()
{
    return CustomPlayMp3Back::getStance();
}
} // namespace

ControlGame::ControlGame(murrin::Single<ControlGame>) : localAc(builtInPairs())
{
    // Set directly, so the clock reads "00分00秒" before the first game without a signal.
    m_clockText = timeText(0);
    // Ticking four times a second keeps the shown second at most about a quarter second late;
    // setClockText() drops the ticks that change nothing.
    m_clock.setInterval(250);
    connect(&m_clock, &QTimer::timeout, this, &ControlGame::updateClock);
    m_hint.setSingleShot(true);
    m_hint.setInterval(HINT_MS);
    connect(&m_hint, &QTimer::timeout, this, &ControlGame::endHint);
    // The cast gives null when the running application is not a QGuiApplication; the game then
    // works without the pause in the background.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &ControlGame::onApplicationState);
}

ControlGame::~ControlGame() = default;

double ControlGame::random()
{
    // A replacement's number outside [0, 1), NaN included, becomes 0, so callers can rely on the
    // range.
    if (const auto &stand = game::overrides::random()) {
        const double r = stand();
        return r >= 0 && r < 1 ? r : 0;
    }
    return QRandomGenerator::global()->generateDouble();
}

int ControlGame::draw(int size)
{
    if (size <= 0)
        return 0;
    // With size 5 and a random number of 0.79, 3.95 is floored to index 3. The bounds keep the
    // index valid whatever rounding does; an empty range has already returned 0, which is no valid
    // index there.
    return qBound(0, int(std::floor(size * random())), size - 1);
}

qint64 ControlGame::nowMs()
{
    if (const auto &stand = game::overrides::clockMs())
        return stand();
    // The timer starts at the first call, so a reading means nothing by itself; only differences
    // between readings count.
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

QString ControlGame::timeText(quint64 seconds)
{
    // Pads to at least two digits and cuts nothing off: 6000 seconds give "100分00秒", as minutes
    // are not carried into hours.
    auto twoDigits = [](quint64 n) {
        return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
    };
    return twoDigits(seconds / 60) + QStringLiteral("分") + twoDigits(seconds % 60) + QStringLiteral("秒");
}

PlayGameGroup *ControlGame::surface() const
{
    return m_surface;
}

int ControlGame::pairsLeft() const
{
    // A board of 36 cells has 18 pairs, so 5 found leave 13. Without a surface the answer is 0,
    // and the result does not go below 0 if the count and the board disagree for a moment.
    const int pairs = m_surface ? m_surface->cellCount() / 2 : 0;
    return qMax(0, pairs - m_rightNum);
}

void ControlGame::addListener(PlayGameGroup *surface)
{
    if (!surface)
        return;
    // Registering again, even with the same surface, drops an unfinished attempt.
    childArray.clear();
    if (m_surface != surface) {
        // Connections move only when the surface changes; connecting the same one again would
        // deliver each of its signals twice.
        disconnect(m_boardConnection);
        disconnect(m_coverConnection);
        // The pairs left follow every new board from its first frame.
        m_boardConnection = connect(surface, &PlayGameGroup::acChanged, this, &ControlGame::progressChanged);
        m_coverConnection =
            connect(surface, &PlayGameGroup::boardCoveredChanged, this, &ControlGame::coverChanged);
    }
    m_surface = surface;
    childArray << surface;
    music()->controlVolume(0.5);
    judge();
    emit progressChanged();
}

void ControlGame::addListener(CustomGameRender *cell)
{
    // A cell counts only on the surface that registered.
    if (!cell || !m_surface || childArray.isEmpty() || childArray.first() != m_surface ||
        cell->board() != m_surface) {
        qCWarning(lcGame) << "a cell picked without its game surface registered";
        return;
    }
    // The latest pick becomes the pair the tip speaks of. A wrong answer leaves it set, so a tip
    // after a mistake is about the last cell picked; a right answer clears it.
    m_partentData = cell->data().partentObj;
    childArray << cell;
    // A pick shows that nothing covers the board: an ad asked for and never opened holds the
    // clock no longer.
    if (m_adWait && !CustomAdvertise::getInstance()->isScreenShow())
        adClosed();
    // A new pick: the tip given before has done its work.
    endHint();
    m_surface->setTipVisible(false);
    judge();
}

void ControlGame::removeSurface(PlayGameGroup *surface)
{
    if (m_surface != surface)
        return;
    // Going away is no moment for an ad.
    m_adDue = false;
    // Runs while m_surface is still set, because endHint() inside it takes the glow off that
    // surface. The due ad is dropped beforehand because cleanAll() would ask for it.
    cleanAll();
    disconnect(m_boardConnection);
    disconnect(m_coverConnection);
    m_surface = nullptr;
    childArray.clear();
}

QList<CustomGameRender *> ControlGame::pickedCells() const
{
    QList<CustomGameRender *> cells;
    // Starts behind the surface at entry 0. Entries whose cell has been destroyed are skipped, so
    // the list can be shorter than childArray; judge() detects a lost cell by that.
    for (qsizetype i = 1; i < childArray.size(); ++i)
        if (auto *cell = qobject_cast<CustomGameRender *>(childArray.at(i).data()))
            cells << cell;
    return cells;
}

void ControlGame::cutBack()
{
    // The size test matters: resizing an empty list to 1 would put a null entry where the surface
    // belongs.
    if (childArray.size() > 1)
        childArray.resize(1);
}

void ControlGame::judge()
{
    // With the surface alone there is nothing to judge, which is also the case when a surface
    // registers.
    if (childArray.size() < 2)
        return;
    const QList<CustomGameRender *> cells = pickedCells();
    if (cells.size() != childArray.size() - 1) {
        // A picked cell went away with its board.
        cutBack();
        return;
    }
    const GamePairPtr first = cells.first()->data().partentObj;
    const GamePairPtr last = cells.last()->data().partentObj;
    if (!first || !last) {
        cutBack();
        return;
    }
    // With one pick, first and last are the same cell, so the texts agree and only its letter is
    // played. With two picks the list holds 3 entries: "A*a" against "B*b" is wrong, "A*a" twice
    // is right.
    if (first->practiseTxt != last->practiseTxt)
        showWrong();
    else if (childArray.size() == 3)
        showRight();
    else
        cue()->playMp3(QStringLiteral("Asset/Music/") + cells.first()->text().toUpper() +
                       QStringLiteral(".mp3"));
}

void ControlGame::showWrong()
{
    // Taken before cutBack() empties the attempt; the fades and the charge below work from this
    // copy.
    const QList<CustomGameRender *> cells = pickedCells();
    // Each target runs its own fade to its end.
    if (m_surface)
        m_surface->flashWrong();
    for (CustomGameRender *cell : cells)
        cell->fadeHighlight(WRONG_FADE_MS);
    for (const QPointer<QQuickItem> &member : std::as_const(childArray))
        if (auto *told = qobject_cast<IControlGame *>(member.data()))
            told->showWrong();
    // The pair of the first pick is charged.
    if (!cells.isEmpty())
        if (const GamePairPtr pair = cells.first()->data().partentObj) {
            // A pair never missed has no count yet, so its first mistake gives 1. For "A*a" the
            // letter passed on is "A".
            pair->wrong = pair->wrong.value_or(0) + 1;
            keepWrongPick(pair->practiseTxt.section(QLatin1Char('*'), 0, 0));
        }
    // The attempt is closed before the signal goes out, so listeners see the next pick start
    // afresh. The clock is then refreshed at once, which shows the penalty without waiting for a
    // tick.
    cutBack();
    ++m_wrongNum;
    emit progressChanged();
    updateClock();
    cue()->playMp3(WRONG_SOUND);
}

void ControlGame::keepWrongPick(const QString &letter)
{
    if (letter.isEmpty())
        return;
    SettingsStore *store = Config::per();
    // The whole map is read, changed and written back; a letter not in it counts from 0. Saving at
    // once keeps the count even if the game is never finished.
    QVariantMap picks = store->get(gamerecord::WRONG_PICKS).toMap();
    picks.insert(letter, picks.value(letter).toLongLong() + 1);
    store->set(gamerecord::WRONG_PICKS, picks);
    store->save();
}

void ControlGame::showRight()
{
    const QList<CustomGameRender *> cells = pickedCells();
    for (CustomGameRender *cell : cells) {
        cell->fadeAway(RIGHT_FADE_MS);
        cell->showRight();
    }
    // The attempt and the current pair are cleared before the signals, so a tip asked for now
    // finds no pair instead of one already solved.
    cutBack();
    m_partentData.reset();
    ++m_rightNum;
    emit progressChanged();
    emit pairFound();
    // The 18th pair of a 36-cell board ends the game. endGame() plays its own closing sound, so
    // the usual one is left out then.
    if (m_surface && m_rightNum * 2 == m_surface->cellCount())
        endGame();
    else
        cue()->playMp3(RIGHT_SOUND);
}

void ControlGame::endGame()
{
    music()->stopMp3Sound();
    m_musicPaused = false;
    m_musicHeld = false;
    // The time is read once, so later steps cannot lengthen it. 65400 ms of play with 3 mistakes
    // give 65 + 6 = 71 seconds, "01分11秒".
    m_endMs = nowMs();
    // A clock that went backwards counts as no time at all.
    const quint64 elapsed =
        quint64(qMax<qint64>(0, playedMs(m_endMs)) / 1000) + quint64(PENALTY_SECONDS) * m_wrongNum;
    // Playing ends before the result panel appears and the final time is written; from here
    // updateClock() and coverChanged() return early and cannot overwrite it.
    setPlaying(false);
    endHint();
    if (m_surface)
        m_surface->setTipVisible(false);
    GameOverGroup *over = m_surface ? m_surface->gameOverGroup() : nullptr;
    if (over)
        over->setVisible(true);
    // The full-screen ad of a game comes once its result has been seen: when the result is left.
    m_adDue = true;

    m_duringTime = timeText(elapsed);
    emit duringTimeChanged();
    setClockText(m_duringTime);

    SettingsStore *store = Config::per();
    const QString key = gamerecord::keyOfRow(gamerecord::GAME_ROW);
    QVariantMap record = store->get(key).toMap();
    const quint64 best = record.value(gamerecord::SCORE).toULongLong();

    QString result;
    QString stars;
    bool newRecord = false;
    // A game in which a tip named a pair gets no stars and leaves the stored record alone, however
    // fast it was.
    if (m_hasTip) {
        cue()->playMp3(OVER_SOUND);
        result = TIP_USED;
    } else {
        result =
            m_wrongNum > 0
                ? QStringLiteral("%1次错误,时间多加%2s\n").arg(m_wrongNum).arg(PENALTY_SECONDS * m_wrongNum)
                : QStringLiteral("完全正确\n");
        // A stored 0 stands for no record yet, as a missing value also reads as 0. Otherwise only
        // a strictly smaller time, penalty included, replaces the record.
        if (best == 0 || elapsed < best) {
            newRecord = true;
            cue()->playMp3(RECORD_SOUND);
            result += QStringLiteral("新纪录：") + m_duringTime;
            record.insert(gamerecord::SCORE, elapsed);
            record.insert(gamerecord::TIME, m_duringTime);
            record.insert(gamerecord::WRONG, m_wrongNum);
            store->set(key, record);
            store->save();
        } else {
            // Equal or slower: the better record stays.
            cue()->playMp3(OVER_SOUND);
            result += QStringLiteral("未破记录：") + m_duringTime;
        }
        // The stars depend on the number of mistakes, not on the time.
        stars = ScoreItemRender::starPicture(quint64(m_wrongNum));
    }
    if (over)
        over->setResult(result, stars, newRecord);
    // Beside the result, at most once a run: a small card for grown-ups.
    if (EstimateView *rating = m_surface ? m_surface->ratingPrompt() : nullptr)
        rating->isCanOpen();
    emit gameFinished();
}

void ControlGame::showTip()
{
    if (!m_surface || !m_playing)
        return;
    // Every tap shows it again: the glow runs anew and the name is said again.
    m_hint.start();
    // Only a tip that shows a pair sets hasTip and so costs the score; the line asking for a pick
    // first is free.
    if (m_partentData) {
        m_surface->setHintedPair(m_partentData);
        m_surface->setSubLabel(m_partentData->lSub);
        if (!m_partentData->mp3.isEmpty())
            cue()->playMp3(m_partentData->mp3);
        setHasTip(true);
    } else {
        m_surface->setHintedPair({});
        m_surface->setSubLabel(NO_PAIR_TIP);
    }
    m_surface->setTipVisible(true);
}

void ControlGame::endHint()
{
    // Also called before the time is up, by a new pick for instance; without the stop the old
    // timer would cut the next tip short.
    m_hint.stop();
    if (!m_surface)
        return;
    m_surface->setHintedPair({});
    // The pair's line stays for the grown-up until the next pick; the no-pair line goes.
    if (m_surface->subLabel() == NO_PAIR_TIP)
        m_surface->setTipVisible(false);
}

void ControlGame::continueGame()
{
    // Play again from a result: its full-screen ad first, the new board timed once it is closed.
    askDueAd();
    if (m_surface) {
        m_surface->setAc(localAc); // cleans the last game first
        m_surface->setBoardVisible(true);
    } else {
        cleanAll();
    }
    // Taken after the board is built, so building it costs the player nothing. If an ad or panel
    // already lies over the board, the covered span starts at the same moment and the clock stands
    // at 0.
    m_startMs = nowMs();
    m_coveredMs = 0;
    m_coveredSince = boardCovered() ? m_startMs : -1;
    // Comes after the time values, since updateClock() and coverChanged() act on them as soon as
    // playing is true.
    setPlaying(true);
    updateClock();
    if (m_adWait || CustomAdvertise::getInstance()->isScreenShow())
        m_musicHeld = true;
    else
        startMusic();
}

void ControlGame::startMusic()
{
    m_musicHeld = false;
    music()->playMp3(MUSIC);
}

void ControlGame::continueLearn()
{
    cleanAll();
    // Hidden, the surface tells its host "closeGame".
    if (m_surface)
        m_surface->setVisible(false);
}

void ControlGame::cleanAll()
{
    // Leaving a result (for a new board or out of the game) is when its ad is asked for.
    askDueAd();
    endHint();
    // m_adWait is deliberately absent from this reset: an ad just requested must still hold the
    // clock and music of the game that follows.
    cutBack();
    music()->cleanMp3();
    m_musicPaused = false;
    m_musicHeld = false;
    m_partentData.reset();
    setHasTip(false);
    m_wrongNum = 0;
    m_rightNum = 0;
    setPlaying(false);
    emit progressChanged();
}

void ControlGame::showWrongList()
{
    if (WrongRankList *list = m_surface ? m_surface->wrongList() : nullptr)
        list->setVisible(!list->isVisible());
}

void ControlGame::showScoreList()
{
    if (ScoreRankList *list = m_surface ? m_surface->scoreList() : nullptr)
        list->setVisible(!list->isVisible());
}

void ControlGame::setPlaying(bool on)
{
    // The timer is started or stopped even when the state stays the same; only the signal depends
    // on a change.
    if (on)
        m_clock.start();
    else
        m_clock.stop();
    if (m_playing == on)
        return;
    m_playing = on;
    emit playingChanged();
}

void ControlGame::setHasTip(bool on)
{
    if (m_hasTip == on)
        return;
    m_hasTip = on;
    emit hasTipChanged();
}

void ControlGame::setClockText(const QString &text)
{
    if (m_clockText == text)
        return;
    m_clockText = text;
    emit clockTextChanged();
}

void ControlGame::updateClock()
{
    if (!m_playing)
        return;
    // Uses the same sum as endGame(), so the running clock and the final time agree.
    const qint64 seconds = qMax<qint64>(0, playedMs(nowMs())) / 1000 + PENALTY_SECONDS * m_wrongNum;
    setClockText(timeText(quint64(seconds)));
}

qint64 ControlGame::playedMs(qint64 now) const
{
    // Started at 1000, covered for 5000 before and again since 20000, a reading at 26000 gives
    // 26000 - 1000 - 5000 - 6000 = 14000 ms of play.
    const qint64 coveredNow = m_coveredSince >= 0 ? now - m_coveredSince : 0;
    return now - m_startMs - m_coveredMs - coveredNow;
}

bool ControlGame::boardCovered() const
{
    return (m_surface && m_surface->boardCovered()) || m_adWait ||
           CustomAdvertise::getInstance()->isScreenShow();
}

void ControlGame::coverChanged()
{
    if (!m_playing)
        return;
    // Several causes can overlap, such as a panel and an ad. Only the change from uncovered to
    // covered opens a span, and only the end of the last cause closes it, so no time is taken off
    // twice.
    const bool covered = boardCovered();
    const qint64 now = nowMs();
    if (covered && m_coveredSince < 0) {
        m_coveredSince = now;
    } else if (!covered && m_coveredSince >= 0) {
        m_coveredMs += now - m_coveredSince;
        m_coveredSince = -1;
    }
    updateClock();
}

void ControlGame::watchAds()
{
    // The ad controller of the moment (tests make new ones).
    CustomAdvertise *ads = CustomAdvertise::getInstance();
    // A unique connection lets this run before every ad without the handlers being called several
    // times.
    connect(ads, &CustomAdvertise::isScreenShowChanged, this, &ControlGame::coverChanged,
            Qt::UniqueConnection);
    connect(ads, &CustomAdvertise::screenClose, this, &ControlGame::adClosed, Qt::UniqueConnection);
}

bool ControlGame::askDueAd()
{
    if (!m_adDue)
        return false;
    // Cleared before asking, so one finished game asks once, even when continueGame() reaches
    // cleanAll() later in the same step. The signals are connected first so that none sent during
    // the request is missed.
    m_adDue = false;
    watchAds();
    if (!CustomAdvertise::getInstance()->showScreenAd())
        return false;
    // Waiting starts with the request, not with the ad's appearance, so the clock does not run in
    // the gap between them.
    m_adWait = true;
    coverChanged();
    return true;
}

void ControlGame::adClosed()
{
    // A close that answers no request of this game is ignored.
    if (!m_adWait)
        return;
    m_adWait = false;
    coverChanged();
    if (m_playing && m_musicHeld && !m_musicPaused)
        startMusic();
}

void ControlGame::onApplicationState(Qt::ApplicationState state)
{
    if (!m_playing)
        return;
    // Leaving the foreground can pass through several states; the flag makes only the first one
    // clear the music.
    if (state != Qt::ApplicationActive && !m_musicPaused) {
        // Forgotten, not only stopped: music still loading would start when loaded.
        music()->cleanMp3();
        m_musicPaused = true;
    } else if (state == Qt::ApplicationActive && m_musicPaused) {
        // A fresh load: an ended pipeline restarted in place is sometimes silent.
        m_musicPaused = false;
        if (!m_musicHeld)
            startMusic();
    }
}
