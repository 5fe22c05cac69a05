/*
 * Decides step by step what a lesson does next. playCurrent() asks for a line; its reported end or
 * failure sets a wait on m_step, whose callback repeats or advances the line, asks for a slide or
 * ends the class. The end of a slide comes back through slideEnded(), which alone changes the
 * picture once start() has set it to 0. over(), swipe() and tapped() call halt() before they jump,
 * so an older wait cannot fire into the new state.
 */
#include "lessonsequence.h"

#include <QTimer>
#include <utility>

#include "notifyingsetter.h"

namespace {

class TimerWait : public LessonWait {
public:
    TimerWait()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        // m_done is moved out before the call, so a start() inside the step does not replace the
        // function that is running.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The step may set the next wait.
            if (auto done = std::exchange(m_done, {}))
                done();
        });
    }
    void start(int ms, std::function<void()> done) override
    {
        m_done = std::move(done);
        m_timer.start(ms);
    }
    void stop() override
    {
        m_timer.stop();
        m_done = {};
    }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_done;
};

class Timers : public LessonClock {
public:
    std::unique_ptr<LessonWait> makeWait() override { return std::make_unique<TimerWait>(); }
};

} // namespace

LessonClock &LessonClock::timers()
{
    static Timers clock;
    return clock;
}

LessonSequence::LessonSequence(Ask ask, LessonClock &clock, QObject *parent)
    : QObject(parent), m_ask(std::move(ask)), m_step(clock.makeWait()), m_delay(clock.makeWait())
{
}

LessonSequence::~LessonSequence() = default;

bool LessonSequence::waiting() const
{
    return m_step->isActive() || m_delay->isActive();
}

MURRIN_NOTIFYING_SETTER(LessonSequence, setPicture, m_picture, pictureChanged)
MURRIN_NOTIFYING_SETTER(LessonSequence, setLine, m_line, lineChanged)
MURRIN_NOTIFYING_SETTER(LessonSequence, setStopped, m_stopped, stoppedChanged)

// Starting and releasing

void LessonSequence::start(const QList<int> &lineCounts)
{
    halt();
    m_lines = lineCounts;
    if (m_lines.isEmpty())
        return;
    setPicture(0);
    setLine(0);
    setStopped(false);
    m_delay->start(START_DELAY_MS, [this] { playCurrent(); });
}

void LessonSequence::clear()
{
    halt();
    m_lines.clear();
    setStopped(false);
}

void LessonSequence::halt()
{
    m_step->stop();
    m_delay->stop();
    emit silence();
}

// Lines

void LessonSequence::playCurrent()
{
    if (m_stopped || !running())
        return;
    // A line due while the app is away (a lesson whose fetch ended there) waits paused.
    if (m_ask.away && m_ask.away()) {
        pause();
        return;
    }
    const int lines = linesOf(m_picture);
    // The step passes 1, not 0: 1 >= 0 lines asks for the next picture, while 0 would only reset
    // the line.
    if (lines == 0) {
        // A picture without lines counts as heard.
        m_step->start(LINE_GAP_MS, [this] {
            if (lastPicture()) {
                emit heardToEnd();
                over();
            } else
                advanceLine(1);
        });
        return;
    }
    if (m_line >= quint32(lines))
        return;
    emit playLine(m_picture, m_line);
}

void LessonSequence::lineEnded()
{
    if (!running())
        return;
    if (m_loop)
        m_step->start(LINE_GAP_MS, [this] { playCurrent(); });
    else if (lastPicture() && m_line + 1 >= quint32(linesOf(m_picture))) {
        emit heardToEnd();
        m_step->start(CLASS_OVER_MS, [this] { over(); });
    } else
        m_step->start(LINE_GAP_MS, [this] { advanceLine(m_line + 1); });
}

void LessonSequence::lineFailed()
{
    // A stopped lesson has let its line go: a late failure moves nothing.
    if (!running() || m_stopped)
        return;
    // Not heard: the lesson is not counted as heard to its end.
    if (lastPicture() && m_line + 1 >= quint32(linesOf(m_picture)))
        m_step->start(CLASS_OVER_MS, [this] { over(); });
    else
        m_step->start(LINE_GAP_MS, [this] { advanceLine(m_line + 1); });
}

void LessonSequence::advanceLine(quint32 v)
{
    if (v == 0) {
        setLine(0);
        return;
    }
    if (v >= quint32(linesOf(m_picture))) {
        // The new picture's first line follows the end of the slide.
        askPicture(m_picture + 1);
        setLine(0);
        return;
    }
    setLine(v);
    emit highlight(v);
    playCurrent();
}

void LessonSequence::askPicture(quint32 index)
{
    // Only the direction is passed on, one picture per slide, so callers ask for direct
    // neighbours.
    if (index == m_picture)
        return;
    emit slideTo(index > m_picture ? Slide::Next : Slide::Previous);
}

void LessonSequence::slideEnded(quint32 picture)
{
    // For a slide asked for here the line is already 0. A stopped lesson takes the new picture and
    // stays silent.
    setPicture(picture);
    if (!m_stopped)
        playCurrent();
}

void LessonSequence::over()
{
    halt();
    const Ending ending = m_ask.ending ? m_ask.ending() : Ending::Panel;
    if (ending == Ending::Again) {
        replay();
        return;
    }
    if (ending == Ending::Panel)
        setStopped(true);
    emit classOver(ending);
}

// The child

void LessonSequence::play()
{
    if (!running())
        return;
    // Without this a pending gap could still move the lesson on while the line plays again.
    halt();
    setStopped(false);
    // During a slide the new picture's first line follows its end.
    if (!sliding())
        playCurrent();
}

void LessonSequence::pause()
{
    halt();
    setStopped(true);
}

void LessonSequence::toggleLoop()
{
    if (!running())
        return;
    m_loop = !m_loop;
    emit loopChanged();
    // Setting the loop also cancels a pending class-over wait, so the last line repeats instead.
    // Clearing it leaves pending waits alone: a repeat already due still comes once.
    if (m_loop) {
        halt();
        if (!sliding())
            playCurrent();
    }
}

void LessonSequence::swipe(int direction)
{
    if (!running() || direction == 0)
        return;
    if (direction < 0) {
        halt();
        if (!lastPicture()) {
            askPicture(m_picture + 1);
            setLine(0);
        } else {
            // On the last picture the class ends at once.
            over();
        }
    } else if (m_picture > 0) {
        // Halts only when there is a picture to go back to; on picture 0 the line plays on.
        halt();
        askPicture(m_picture - 1);
        setLine(0);
    }
}

void LessonSequence::tapped(quint32 line)
{
    if (!running() || sliding())
        return;
    if (line == m_line) {
        if (!m_stopped) {
            halt();
            playCurrent();
        }
        return;
    }
    // While stopped the tapped line becomes current without sound; "play" plays it.
    halt();
    advanceLine(line);
    if (line == 0)
        playCurrent();
}

void LessonSequence::replay()
{
    setLine(0);
    setStopped(false);
    // Does not go through askPicture(), which does nothing when picture 0 is already current, as
    // in a lesson of one picture. The line plays when the slide has ended.
    emit slideTo(Slide::Restart);
}
