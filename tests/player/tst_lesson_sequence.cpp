// The order of a lesson on a clock the test turns: the start delay, the gaps between lines and the
// wait before the end of the class, to the millisecond; the line loop; what follows the last line;
// pause and play; swipes; taps on lines; slides; pictures without lines; a line due while the app
// is away. No real time passes.
#include <QTest>

#include "internal/lessonsequence.h"

namespace {

// Waits run out only when the test turns the clock past their end, earliest first.
class TurnedClock : public LessonClock {
public:
    class Wait : public LessonWait {
    public:
        explicit Wait(TurnedClock *clock) : m_clock(clock) {}
        ~Wait() override { m_clock->m_waits.removeOne(this); }
        void start(int ms, std::function<void()> done) override
        {
            m_due = m_clock->m_now + ms;
            m_done = std::move(done);
        }
        void stop() override
        {
            m_due = -1;
            m_done = {};
        }
        bool isActive() const override { return m_due >= 0; }

    private:
        friend class TurnedClock;
        TurnedClock *m_clock;
        qint64 m_due = -1;
        std::function<void()> m_done;
    };

    std::unique_ptr<LessonWait> makeWait() override
    {
        auto wait = std::make_unique<Wait>(this);
        m_waits << wait.get();
        return wait;
    }

    // Moves the clock on by ms, running every wait that falls due on the way, in order.
    void turn(qint64 ms)
    {
        const qint64 end = m_now + ms;
        for (;;) {
            Wait *next = nullptr;
            for (Wait *wait : std::as_const(m_waits))
                if (wait->isActive() && wait->m_due <= end && (!next || wait->m_due < next->m_due))
                    next = wait;
            if (!next)
                break;
            m_now = next->m_due;
            next->m_due = -1;
            if (auto done = std::exchange(next->m_done, {}))
                done();
        }
        m_now = end;
    }

private:
    qint64 m_now = 0;
    QList<Wait *> m_waits;
};

// What the sequence asked for, in order: "play p.l", "slide next|previous|restart",
// "over panel|again|next", "highlight l".
class Log : public QObject {
public:
    explicit Log(LessonSequence *sequence)
    {
        connect(sequence, &LessonSequence::playLine, this,
                [this](quint32 p, quint32 l) { m_events << QStringLiteral("play %1.%2").arg(p).arg(l); });
        connect(sequence, &LessonSequence::slideTo, this, [this](LessonSequence::Slide slide) {
            m_events << QStringLiteral("slide ") + (slide == LessonSequence::Slide::Next       ? "next"
                                                    : slide == LessonSequence::Slide::Previous ? "previous"
                                                                                               : "restart");
        });
        connect(sequence, &LessonSequence::classOver, this, [this](LessonSequence::Ending ending) {
            m_events << QStringLiteral("over ") + (ending == LessonSequence::Ending::Panel   ? "panel"
                                                   : ending == LessonSequence::Ending::Again ? "again"
                                                                                             : "next");
        });
        connect(sequence, &LessonSequence::highlight, this,
                [this](quint32 l) { m_events << QStringLiteral("highlight %1").arg(l); });
        connect(sequence, &LessonSequence::silence, this, [this] { ++silences; });
        connect(sequence, &LessonSequence::heardToEnd, this, [this] { ++heard; });
    }
    // What was asked since the last call.
    QStringList take() { return std::exchange(m_events, {}); }
    int silences = 0;
    // Times the lesson was heard to its end.
    int heard = 0;

private:
    QStringList m_events;
};

using Ending = LessonSequence::Ending;

} // namespace

class TestLessonSequence : public QObject {
    Q_OBJECT

    TurnedClock m_clock;
    Ending m_ending = Ending::Panel;
    bool m_away = false;
    bool m_sliding = false;
    std::unique_ptr<LessonSequence> m_sequence;
    std::unique_ptr<Log> m_log;

    LessonSequence *seq() { return m_sequence.get(); }
    QStringList take() { return m_log->take(); }
    // Starts a lesson and lets its first line come.
    void begin(const QList<int> &lines)
    {
        seq()->start(lines);
        m_clock.turn(LessonSequence::START_DELAY_MS);
        QCOMPARE(take(), QStringList{"play 0.0"});
    }
    // The line that plays ends and the gap runs out.
    QStringList afterLine(int gapMs = LessonSequence::LINE_GAP_MS)
    {
        seq()->lineEnded();
        m_clock.turn(gapMs);
        return take();
    }

private slots:
    void init()
    {
        m_ending = Ending::Panel;
        m_away = false;
        m_sliding = false;
        m_sequence = std::make_unique<LessonSequence>(LessonSequence::Ask{[this] { return m_ending; },
                                                                          [this] { return m_away; },
                                                                          [this] { return m_sliding; }},
                                                      m_clock);
        m_log = std::make_unique<Log>(seq());
    }
    void cleanup()
    {
        m_log.reset();
        m_sequence.reset();
    }

    void linesFollowWithTheirWaitsAndPicturesSlide()
    {
        seq()->start({2, 1});
        QVERIFY(seq()->running());
        QCOMPARE(seq()->pictureCount(), 2u);
        QVERIFY(!seq()->stopped());
        m_clock.turn(999);
        QCOMPARE(take(), QStringList{});
        m_clock.turn(1);
        QCOMPARE(take(), QStringList{"play 0.0"});
        // 1000 ms after a line's end, the next line, highlighted.
        seq()->lineEnded();
        m_clock.turn(999);
        QCOMPARE(take(), QStringList{});
        m_clock.turn(1);
        QCOMPARE(take(), (QStringList{"highlight 1", "play 0.1"}));
        QCOMPARE(seq()->line(), 1u);
        // After the picture's last line: a slide; the picture changes only when it has ended.
        QCOMPARE(afterLine(), QStringList{"slide next"});
        QCOMPARE(seq()->picture(), 0u);
        QCOMPARE(seq()->line(), 0u);
        m_sliding = true;
        m_clock.turn(5000);
        QCOMPARE(take(), QStringList{});
        m_sliding = false;
        seq()->slideEnded(1);
        QCOMPARE(seq()->picture(), 1u);
        QCOMPARE(take(), QStringList{"play 1.0"});
        // The last line: 2000 ms, then the class is over and stopped.
        seq()->lineEnded();
        m_clock.turn(1999);
        QCOMPARE(take(), QStringList{});
        m_clock.turn(1);
        QCOMPARE(take(), QStringList{"over panel"});
        QVERIFY(seq()->stopped());
        QVERIFY(!seq()->waiting());
        m_clock.turn(10000);
        QCOMPARE(take(), QStringList{});
    }

    void whatFollowsTheLastLine_data()
    {
        QTest::addColumn<int>("ending");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("the panel") << int(Ending::Panel) << QStringList{"over panel"} << true;
        QTest::newRow("this lesson again") << int(Ending::Again) << QStringList{"slide restart"} << false;
        QTest::newRow("the next lesson") << int(Ending::NextLesson) << QStringList{"over next"} << false;
    }
    void whatFollowsTheLastLine()
    {
        QFETCH(int, ending);
        QFETCH(QStringList, asked);
        QFETCH(bool, stopped);
        m_ending = Ending(ending);
        begin({1, 2});
        seq()->swipe(-1);
        seq()->slideEnded(1);
        QCOMPARE(take(), (QStringList{"slide next", "play 1.0"}));
        QCOMPARE(afterLine(), (QStringList{"highlight 1", "play 1.1"}));
        QCOMPARE(afterLine(LessonSequence::CLASS_OVER_MS), asked);
        QCOMPARE(seq()->stopped(), stopped);
        if (Ending(ending) == Ending::Again) {
            // Picture 0 slides in and its first line follows.
            QCOMPARE(seq()->line(), 0u);
            seq()->slideEnded(0);
            QCOMPARE(take(), QStringList{"play 0.0"});
        }
    }

    void heardToTheEndOnlyWhenTheLastLinePlaysOut()
    {
        // The last line played out: heard, once, before the class-over wait.
        begin({1, 1});
        QCOMPARE(afterLine(), QStringList{"slide next"});
        seq()->slideEnded(1);
        take();
        seq()->lineEnded();
        QCOMPARE(m_log->heard, 1);
        m_clock.turn(LessonSequence::CLASS_OVER_MS);
        QCOMPARE(take(), QStringList{"over panel"});
        QCOMPARE(m_log->heard, 1);

        // Swiped to the end from the last picture: over, but not heard.
        take();
        begin({1, 1});
        seq()->swipe(-1);
        seq()->slideEnded(1);
        take();
        seq()->swipe(-1);
        QCOMPARE(take(), QStringList{"over panel"});
        QCOMPARE(m_log->heard, 1);

        // The last line on loop is not an end; cleared, it is.
        take();
        begin({1});
        seq()->toggleLoop();
        take();
        seq()->lineEnded();
        m_clock.turn(LessonSequence::LINE_GAP_MS);
        QCOMPARE(m_log->heard, 1);
        seq()->toggleLoop();
        seq()->lineEnded();
        QCOMPARE(m_log->heard, 2);

        // The same lesson again: every pass counts.
        m_ending = Ending::Again;
        take();
        begin({1});
        seq()->lineEnded();
        m_clock.turn(LessonSequence::CLASS_OVER_MS);
        seq()->slideEnded(0);
        seq()->lineEnded();
        QCOMPARE(m_log->heard, 4);

        // A last picture without lines is heard when its wait ends.
        m_ending = Ending::Panel;
        take();
        begin({1, 0});
        afterLine();
        seq()->slideEnded(1);
        m_clock.turn(LessonSequence::LINE_GAP_MS);
        QCOMPARE(m_log->heard, 5);
    }

    void theLoopRepeatsTheLineUntilCleared()
    {
        begin({2});
        seq()->toggleLoop();
        QVERIFY(seq()->isLoop());
        // Setting it plays the line again at once, then again after every gap.
        QCOMPARE(take(), QStringList{"play 0.0"});
        QCOMPARE(afterLine(), QStringList{"play 0.0"});
        QCOMPARE(afterLine(), QStringList{"play 0.0"});
        QCOMPARE(seq()->line(), 0u);
        // Cleared with a repeat pending: that repeat plays once, then the lesson goes on.
        seq()->lineEnded();
        seq()->toggleLoop();
        QVERIFY(!seq()->isLoop());
        m_clock.turn(LessonSequence::LINE_GAP_MS);
        QCOMPARE(take(), QStringList{"play 0.0"});
        QCOMPARE(afterLine(), (QStringList{"highlight 1", "play 0.1"}));
        // It stays through a new lesson; setting it while stopped plays nothing.
        seq()->toggleLoop();
        take();
        seq()->clear();
        QVERIFY(!seq()->running());
        QVERIFY(seq()->isLoop());
        begin({1});
        seq()->pause();
        seq()->toggleLoop();
        seq()->toggleLoop();
        QCOMPARE(take(), QStringList{});
        // Set during a slide, the repeat waits for the slide's end.
        seq()->play();
        QCOMPARE(take(), QStringList{"play 0.0"});
        seq()->toggleLoop();
        m_sliding = true;
        seq()->toggleLoop();
        QCOMPARE(take(), QStringList{});
        m_sliding = false;
        seq()->slideEnded(0);
        QCOMPARE(take(), QStringList{"play 0.0"});
    }

    void pauseHoldsEverythingUntilPlay()
    {
        begin({2});
        const int before = m_log->silences;
        seq()->pause();
        QVERIFY(seq()->stopped());
        QVERIFY(m_log->silences > before);
        QVERIFY(!seq()->waiting());
        m_clock.turn(10000);
        QCOMPARE(take(), QStringList{});
        // "play": the current line from its beginning, at once.
        seq()->play();
        QVERIFY(!seq()->stopped());
        QCOMPARE(take(), QStringList{"play 0.0"});
        // A pause in the gap cancels the next line; a pause before the first line holds it too.
        seq()->lineEnded();
        seq()->pause();
        m_clock.turn(10000);
        QCOMPARE(take(), QStringList{});
        seq()->start({1});
        seq()->pause();
        m_clock.turn(10000);
        QCOMPARE(take(), QStringList{});
        // A slide that ends while paused plays nothing.
        seq()->slideEnded(0);
        QCOMPARE(take(), QStringList{});
        // During a slide "play" leaves the line to the slide's end.
        m_sliding = true;
        seq()->play();
        QCOMPARE(take(), QStringList{});
        m_sliding = false;
        seq()->slideEnded(0);
        QCOMPARE(take(), QStringList{"play 0.0"});
    }

    void swipes_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("line");
        QTest::newRow("left: the next picture") << 0 << -1 << QStringList{"slide next"} << 0;
        QTest::newRow("right: the previous picture") << 1 << 1 << QStringList{"slide previous"} << 0;
        QTest::newRow("right on the first: nothing") << 0 << 1 << QStringList{} << 1;
        // The last line stays current: "play" after the panel's close plays it.
        QTest::newRow("left on the last: over at once") << 2 << -1 << QStringList{"over panel"} << 1;
    }
    void swipes()
    {
        QFETCH(int, picture);
        QFETCH(int, direction);
        QFETCH(QStringList, asked);
        QFETCH(int, line);
        begin({2, 2, 2});
        for (int p = 1; p <= picture; ++p) {
            seq()->swipe(-1);
            seq()->slideEnded(quint32(p));
        }
        // In the middle of its line 1, with the gap before line 1 just begun.
        seq()->lineEnded();
        m_clock.turn(LessonSequence::LINE_GAP_MS);
        seq()->lineEnded();
        take();
        const int before = m_log->silences;
        seq()->swipe(direction);
        QCOMPARE(take(), asked);
        QCOMPARE(int(seq()->line()), line);
        if (asked.isEmpty()) {
            QCOMPARE(m_log->silences, before);
            return;
        }
        // The sound stopped and the pending wait was cancelled: no line of the left picture plays.
        QVERIFY(m_log->silences > before);
        m_clock.turn(10000);
        QCOMPARE(take(), QStringList{});
    }

    void tapsOnLines()
    {
        begin({3, 1});
        // Another line: it plays at once (the list has already selected it).
        seq()->tapped(2);
        QCOMPARE(take(), (QStringList{"highlight 2", "play 0.2"}));
        // The current line: again from its start.
        seq()->tapped(2);
        QCOMPARE(take(), QStringList{"play 0.2"});
        // Line 0: it plays; the list needs no highlight.
        seq()->tapped(0);
        QCOMPARE(take(), QStringList{"play 0.0"});
        // Stopped: the current line stays silent; another becomes current without sound.
        seq()->pause();
        seq()->tapped(0);
        seq()->tapped(1);
        QCOMPARE(take(), QStringList{"highlight 1"});
        QCOMPARE(seq()->line(), 1u);
        seq()->play();
        QCOMPARE(take(), QStringList{"play 0.1"});
        // During a slide, taps are ignored.
        m_sliding = true;
        seq()->tapped(2);
        QCOMPARE(take(), QStringList{});
        QCOMPARE(seq()->line(), 1u);
    }

    void aLineThatCannotBeHeardIsPassedOver()
    {
        begin({2, 1});
        // Its gap, then the next line, as after a line that ended; the loop does not hold it.
        seq()->toggleLoop();
        QCOMPARE(take(), QStringList{"play 0.0"});
        seq()->lineFailed();
        m_clock.turn(LessonSequence::LINE_GAP_MS);
        QCOMPARE(take(), (QStringList{"highlight 1", "play 0.1"}));
        seq()->toggleLoop();
        QVERIFY(!seq()->isLoop());
        // The picture's last line: the slide.
        seq()->lineFailed();
        m_clock.turn(LessonSequence::LINE_GAP_MS);
        QCOMPARE(take(), QStringList{"slide next"});
        seq()->slideEnded(1);
        QCOMPARE(take(), QStringList{"play 1.0"});
        // The lesson's last line: the class is over after its wait, and not heard to the end.
        seq()->lineFailed();
        m_clock.turn(LessonSequence::CLASS_OVER_MS - 1);
        QCOMPARE(take(), QStringList{});
        m_clock.turn(1);
        QCOMPARE(take(), QStringList{"over panel"});
        QCOMPARE(m_log->heard, 0);
        // A failure that comes after a pause starts nothing.
        seq()->replay();
        seq()->slideEnded(0);
        QCOMPARE(take(), (QStringList{"slide restart", "play 0.0"}));
        seq()->pause();
        seq()->lineFailed();
        m_clock.turn(10000);
        QCOMPARE(take(), QStringList{});
        QCOMPARE(seq()->line(), 0u);
    }

    void picturesWithoutLinesCountAsHeard()
    {
        begin({1, 0, 1});
        QCOMPARE(afterLine(), QStringList{"slide next"});
        seq()->slideEnded(1);
        m_clock.turn(999);
        QCOMPARE(take(), QStringList{});
        m_clock.turn(1);
        QCOMPARE(take(), QStringList{"slide next"});
        seq()->slideEnded(2);
        QCOMPARE(take(), QStringList{"play 2.0"});

        // An empty last picture ends the class 1000 ms after its slide.
        begin({1, 0});
        QCOMPARE(afterLine(), QStringList{"slide next"});
        seq()->slideEnded(1);
        m_clock.turn(LessonSequence::LINE_GAP_MS);
        QCOMPARE(take(), QStringList{"over panel"});
    }

    void aLineDueWhileAwayWaitsPaused()
    {
        m_away = true;
        seq()->start({2});
        m_clock.turn(5000);
        QCOMPARE(take(), QStringList{});
        QVERIFY(seq()->stopped());
        m_away = false;
        m_clock.turn(5000);
        QCOMPARE(take(), QStringList{});
        seq()->play();
        QCOMPARE(take(), QStringList{"play 0.0"});
    }

    void aNewLessonOrAClearDropsWhatWasPending()
    {
        begin({1, 1});
        seq()->lineEnded();
        // A new lesson: picture 0, line 0 again, after its own start delay.
        seq()->start({3});
        QCOMPARE(seq()->picture(), 0u);
        m_clock.turn(999);
        QCOMPARE(take(), QStringList{});
        m_clock.turn(1);
        QCOMPARE(take(), QStringList{"play 0.0"});
        seq()->pause();
        seq()->clear();
        QVERIFY(!seq()->running());
        QVERIFY(!seq()->stopped());
        // Nothing plays or slides without a lesson.
        seq()->play();
        seq()->swipe(-1);
        seq()->lineEnded();
        m_clock.turn(10000);
        QCOMPARE(take(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestLessonSequence)
#include "tst_lesson_sequence.moc"
