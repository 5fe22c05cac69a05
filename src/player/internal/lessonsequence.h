#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

// A single-shot wait of the lesson's sequence.
class LessonWait {
public:
    virtual ~LessonWait() = default;
    // Runs done once, ms from now; a wait still pending is replaced.
    virtual void start(int ms, std::function<void()> done) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Where the sequence's waits come from. The app's waits are precise timers: a coarse one may end
// up to 5 % early, and the gaps between lines are the lesson's whole seconds. A test gives waits
// of a clock that it turns itself.
class LessonClock {
public:
    virtual ~LessonClock() = default;
    virtual std::unique_ptr<LessonWait> makeWait() = 0;
    // The app's clock: precise timers on the UI thread.
    static LessonClock &timers();
};

// The order of a lesson: which picture and line come next, the waits between them, the line loop
// and what follows the last line. It holds no part of the look. It hears that a line ended, that a
// slide ended and what the child did, and asks for a line to play, a slide, or the end of the class.
//
// A lesson is a list of line counts, one per picture. The picture index changes only when a slide
// has ended; the line index is the line of that picture that plays or comes next.
class LessonSequence : public QObject {
    Q_OBJECT
public:
    static constexpr int START_DELAY_MS = 1000;
    static constexpr int LINE_GAP_MS = 1000;
    static constexpr int CLASS_OVER_MS = 2000;

    // The slides asked of the carousel: one picture on or back, or picture 0 in from the right.
    enum class Slide { Next, Previous, Restart };
    Q_ENUM(Slide)
    // What follows the lesson's last line (the side bar's loop settings): the class-over panel,
    // the same lesson again, or the next downloaded lesson.
    enum class Ending { Panel, Again, NextLesson };
    Q_ENUM(Ending)

    // What the sequence asks of its surroundings at the moment it needs to know.
    struct Ask {
        // What follows the last line; the panel when unset.
        std::function<Ending()> ending;
        // The app is in the background or the screen is locked: a line due now pauses instead.
        std::function<bool()> away;
        // The carousel is moving (also on moves the sequence did not ask for): the line waits
        // for the end of the slide, and taps on lines are ignored.
        std::function<bool()> sliding;
    };

    explicit LessonSequence(Ask ask, LessonClock &clock = LessonClock::timers(), QObject *parent = nullptr);
    ~LessonSequence() override;

    // Plays a lesson of these line counts from picture 0, line 0, 1000 ms from now.
    void start(const QList<int> &lineCounts);
    // Stops and forgets the lesson and clears the stop flag; the line loop stays.
    void clear();
    // Cancels the pending waits and silences the line (before every jump).
    void halt();

    bool running() const { return !m_lines.isEmpty(); }
    quint32 pictureCount() const { return quint32(m_lines.size()); }
    quint32 picture() const { return m_picture; }
    quint32 line() const { return m_line; }
    bool stopped() const { return m_stopped; }
    bool isLoop() const { return m_loop; }
    // A gap, the start delay or the class-over wait is pending.
    bool waiting() const;

    // What happened.
    void lineEnded();
    // The current line's sound cannot be loaded or played: the line is passed over (the line
    // loop too) and the lesson goes on as after a line that ended.
    void lineFailed();
    void slideEnded(quint32 picture);

    // What the child did.
    // "play": the current line again from its beginning (after a running slide, its end plays it).
    void play();
    // "pause", the video, the class-over panel, the app going away: no line starts until "play".
    void pause();
    // "loop": repeat the current line; setting it plays the line again at once.
    void toggleLoop();
    // A swipe: -1 towards the left (the next picture, or the class ends on the last), +1 back.
    void swipe(int direction);
    // A tap on a subtitle line of the current picture.
    void tapped(quint32 line);
    // From picture 0, line 0, the picture sliding in from the right ("replay", the lesson again).
    void replay();

signals:
    void playLine(quint32 picture, quint32 line);
    void slideTo(LessonSequence::Slide slide);
    // The class is over and the next step is the panel or the next lesson (the stop flag is set
    // for the panel); the same lesson again follows by itself.
    void classOver(LessonSequence::Ending ending);
    // The lesson's last line has played to its end (not skipped to the end by a swipe).
    void heardToEnd();
    // The line that plays, or is loading, stops.
    void silence();
    // The subtitle list is to highlight this line of the current picture.
    void highlight(quint32 line);
    void pictureChanged();
    void lineChanged();
    void stoppedChanged();
    void loopChanged();

private:
    int linesOf(quint32 picture) const { return m_lines.value(qsizetype(picture)); }
    bool lastPicture() const { return m_picture + 1 >= pictureCount(); }
    bool sliding() const { return m_ask.sliding && m_ask.sliding(); }
    void playCurrent();
    void advanceLine(quint32 v);
    void askPicture(quint32 index);
    void over();
    void setPicture(quint32 picture);
    void setLine(quint32 line);
    void setStopped(bool stopped);

    Ask m_ask;
    std::unique_ptr<LessonWait> m_step;  // the pending step after a line
    std::unique_ptr<LessonWait> m_delay; // the delayed first line after start
    QList<int> m_lines;
    quint32 m_picture = 0;
    quint32 m_line = 0;
    bool m_stopped = false;
    bool m_loop = false;
};
