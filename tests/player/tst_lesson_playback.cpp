// The learn tab's playback and the lesson screen's rules, in the real look with sound on the
// null sink: the start delay and line gaps, pause and play, the line loop, swipes, subtitle taps,
// class over and its choices, the loop settings, pictures without lines, modal panels, the app
// going to the background; the tab switch, the key hint, the locks while fetching, the back chain.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "appstate.h"
#include "changesubgroup.h"
#include "classmessagegroup.h"
#include "contolbuttonview.h"
#include "custommovepicture.h"
#include "device.h"
#include "download.h"
#include "lessonprogress.h"
#include "playerscene.h"
#include "progressgroup.h"
#include "recordview.h"
#include "settingsstore.h"
#include "slidebar.h"
#include "subgroup.h"
#include "subitemrender.h"
#include "testsupport.h"
#include "topchooseitemview.h"
#include "waitfor.h"

using playerscene::Lesson;
using playerscene::LineLog;
using playerscene::rowOf;
using Line = QPair<int, int>;

class TestLessonPlayback : public QObject {
    Q_OBJECT

    std::unique_ptr<playerscene::Scene> m_scene;
    std::unique_ptr<LineLog> m_log;
    // Runs from the moment the last line's sound ended: a gap is measured from there, not from
    // when a poll noticed it.
    QElapsedTimer m_sinceLineEnd;

    LearnClassView *learn() { return m_scene->learn(); }
    ClassView *screen() { return m_scene->screen(); }
    customMovePicture *carousel()
    {
        return m_scene->part<customMovePicture>(QStringLiteral("movePictureGroup"));
    }
    SubGroup *subs() { return m_scene->part<SubGroup>(QStringLiteral("subGroup")); }
    ContolButtonView *bar() { return m_scene->part<ContolButtonView>(QStringLiteral("controlBtn")); }

    // The log starts with the screen: on a loaded machine the first line can be asked for while
    // the window is still drawing the first frame.
    void build(const Lesson &lesson)
    {
        QVERIFY(m_scene->build(lesson, QStringLiteral("01"), [this](ClassView *made) {
            m_log = std::make_unique<LineLog>(made->learn());
            connect(made->learn(), &LearnClassView::lineUrlChanged, m_log.get(), [this] {
                if (learn()->lineUrl().isEmpty())
                    m_sinceLineEnd.restart();
            });
        }));
    }
    // The lesson's waits are whole: never shorter than asked.
    static bool atLeast(qint64 elapsed, int ms)
    {
        if (elapsed >= ms)
            return true;
        qWarning("%lld ms instead of %d", elapsed, ms);
        return false;
    }
    // Waits for the next line to be asked for and says which it was.
    Line nextLine(int timeoutMs = 5000)
    {
        const int before = m_log->count();
        if (!testsupport::waitFor([&] { return m_log->count() > before; }, timeoutMs))
            return {-1, -1};
        return m_log->lines.at(before);
    }
    // The current line has played to its end.
    bool lineEnds(int timeoutMs = 5000)
    {
        return testsupport::waitFor([&] { return learn()->lineUrl().isEmpty(); }, timeoutMs);
    }
    void waitStill() { QTRY_VERIFY(!carousel()->isMoving()); }
    // Nothing new is asked to play for a while.
    bool quietFor(int ms)
    {
        const int before = m_log->count();
        QTest::qWait(ms);
        return m_log->count() == before;
    }

private slots:
    void initTestCase()
    {
        testsupport::resetConfig();
        m_scene = std::make_unique<playerscene::Scene>();
        QVERIFY(m_scene->exposed());
        // The media backend builds its first pipeline slowly; not inside a measurement.
        build(Lesson{{1}});
        QCOMPARE(nextLine(15000), Line(0, 0));
        QVERIFY(lineEnds(15000));
    }
    void cleanupTestCase()
    {
        m_log.reset();
        m_scene.reset();
    }
    void init()
    {
        SettingsStore::shared()->set(ClassView::HAS_CLICK, true);
        Config::self()->setIsLoopLocal(false);
        Config::self()->setIsLoopAll(false);
    }
    void cleanup()
    {
        m_log.reset();
        m_scene->drop();
    }

    void picturesAreSizedToThePhone_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("picture");
        QTest::newRow("model 4") << QSizeF(640, 960) << QSizeF(611.84, 374.4);
        QTest::newRow("model 6") << QSizeF(414, 736) << QSizeF(0.956 * 414, 0.39 * 736);
        QTest::newRow("model x, tall") << QSizeF(414, 896) << QSizeF(0.956 * 414, 0.956 * 414 / 4 * 3);
        QTest::newRow("pad") << QSizeF(683, 911) << QSizeF(0.956 * 683, 0.39 * 911);
        QTest::newRow("narrow") << QSizeF(300, 1200) << QSizeF(288, 216);
    }
    void picturesAreSizedToThePhone()
    {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, picture);
        const QSizeF size = LearnClassView::pictureSizeFor(area);
        QVERIFY2(qAbs(size.width() - picture.width()) < 1e-9 && qAbs(size.height() - picture.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    void theDesktopPhoneGetsTheRulesOwnSize()
    {
        // Model 4 is the build's phone: the first learn tab of the run set Config's picture size.
        QCOMPARE(LearnClassView::phoneArea(), QSizeF(640, 960));
        QCOMPARE(Config::self()->pictureWidth(), 611.84);
        QCOMPARE(Config::self()->pictureHeight(), 374.4);
        build(Lesson{{1}});
        // On screen the picture keeps the rule's proportions; where the screen is short it gives
        // way so that two whole subtitle rows fit below it, never more than by half.
        QQuickItem *picture = m_scene->item(QStringLiteral("movePictureGroup"));
        const double fit = m_scene->item(QStringLiteral("learnTab"))->property("pictureFit").toDouble();
        QVERIFY2(fit >= 0.5 && fit <= 1, qPrintable(QString::number(fit)));
        QCOMPARE(picture->width(), 611.84 * fit);
        QCOMPARE(picture->height(), 374.4 * fit);
    }

    void picturesAreDecodedAheadAtTheCardsSize()
    {
        build(Lesson{{1, 1, 1}});
        const QSize card(int(std::ceil(Config::self()->pictureWidth())),
                         int(std::ceil(Config::self()->pictureHeight())));
        QQuickItem *upcoming = m_scene->item(QStringLiteral("upcomingImage"));
        QVERIFY(upcoming);
        const auto decodedAtTheCard = [&](const QString &name) {
            QQuickItem *image = name == QStringLiteral("upcomingImage") ? upcoming : m_scene->item(name);
            return image && image->property("asynchronous").toBool() &&
                   image->property("sourceSize").toSize() == card;
        };
        QVERIFY(decodedAtTheCard(QStringLiteral("image1")));
        QVERIFY(decodedAtTheCard(QStringLiteral("image2")));
        QVERIFY(decodedAtTheCard(QStringLiteral("upcomingImage")));
        // While a picture shows, the next is decoded already: the move's holder finds it ready.
        const QUrl first = carousel()->image1Source();
        QVERIFY(!first.isEmpty());
        QCOMPARE(nextLine(), Line(0, 0));
        for (int picture = 1; picture <= 2; ++picture) {
            const QUrl ahead = upcoming->property("source").toUrl();
            QVERIFY(!ahead.isEmpty() && ahead != first);
            carousel()->goToX(QStringLiteral("next"));
            QVERIFY(carousel()->isMoving());
            // The sizes hold while the card moves: nothing is decoded again.
            QVERIFY(decodedAtTheCard(QStringLiteral("image1")));
            QVERIFY(decodedAtTheCard(QStringLiteral("image2")));
            waitStill();
            QVERIFY(carousel()->image1Source() == ahead || carousel()->image2Source() == ahead);
        }
        // From the last picture, a restart brings the first.
        QCOMPARE(upcoming->property("source").toUrl(), first);
    }

    void linesFollowOneAnotherAndPicturesSlide()
    {
        QElapsedTimer clock;
        clock.start();
        build(Lesson{{2, 1}});
        QVERIFY(platform::Device::isKeptAwake());
        QCOMPARE(subs()->currentIndex(), 0);
        QCOMPARE(subs()->ac().size(), 2);
        QCOMPARE(nextLine(), Line(0, 0));
        QVERIFY(atLeast(clock.elapsed(), LearnClassView::START_DELAY_MS));
        QVERIFY(lineEnds());
        QCOMPARE(nextLine(), Line(0, 1));
        QVERIFY(atLeast(m_sinceLineEnd.elapsed(), LearnClassView::LINE_GAP_MS));
        QCOMPARE(subs()->currentIndex(), 1);
        // After the picture's last line the carousel slides, then picture 1 speaks.
        // Counted as it starts: a short slide can begin and end between two polls.
        int slides = 0;
        quint32 progressAtSlide = 99;
        QObject slideWatch; // ends the connection with this scope
        connect(carousel(), &customMovePicture::moveStarted, &slideWatch, [&] {
            ++slides;
            progressAtSlide = learn()->progressNum();
        });
        QVERIFY(lineEnds());
        QTRY_VERIFY_WITH_TIMEOUT(slides == 1, 2000);
        QCOMPARE(progressAtSlide, 0u);
        QCOMPARE(nextLine(), Line(1, 0));
        QCOMPARE(slides, 1);
        QCOMPARE(learn()->progressNum(), 1u);
        QCOMPARE(subs()->ac().size(), 1);
        QCOMPARE(subs()->currentIndex(), 0);
        QCOMPARE(m_scene->part<ProgressGroup>(QStringLiteral("progressGroup"))->progress(), 1.0);
        // The last line: 2000 ms, then the class-over panel.
        QVERIFY(lineEnds());
        QTRY_VERIFY_WITH_TIMEOUT(learn()->playOverVisible(), 4000);
        QVERIFY(atLeast(m_sinceLineEnd.elapsed(), LearnClassView::CLASS_OVER_MS));
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("playOverGroup"))));
        QVERIFY(learn()->stopBoolean());
        QVERIFY(bar()->isStop());
        QVERIFY(!bar()->isEnabled());
        QCOMPARE(subs()->ac().size(), 0);
        QVERIFY(!platform::Device::isKeptAwake());
        // No banner, no picture beside it.
        QVERIFY(!learn()->adPngVisible());
    }

    void pauseThenPlayHearsTheLineFromItsStart()
    {
        build(Lesson{{1, 1}, QStringLiteral("A.flv"), {}, playerscene::sound(QStringLiteral("tone440.mp3"))});
        QCOMPARE(nextLine(), Line(0, 0));
        QTRY_VERIFY(!learn()->lineUrl().isEmpty());
        m_scene->tap(QStringLiteral("play"));
        QVERIFY(learn()->stopBoolean());
        QVERIFY(bar()->isStop());
        QVERIFY(learn()->lineUrl().isEmpty());
        QVERIFY(!platform::Device::isKeptAwake());
        QVERIFY(quietFor(2200));
        QCOMPARE(learn()->progressNum(), 0u);
        m_scene->tap(QStringLiteral("play"));
        QVERIFY(!learn()->stopBoolean());
        QCOMPARE(m_log->last(), Line(0, 0));
        QCOMPARE(m_log->count(), 2);
        QVERIFY(platform::Device::isKeptAwake());
    }

    void theLoopRepeatsTheLineUntilCleared()
    {
        build(Lesson{{2}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->tap(QStringLiteral("loop"));
        QVERIFY(learn()->isLoop());
        // Setting it plays the line again at once, then again after every gap.
        QCOMPARE(m_log->last(), Line(0, 0));
        QVERIFY(lineEnds());
        QCOMPARE(nextLine(), Line(0, 0));
        QVERIFY(atLeast(m_sinceLineEnd.elapsed(), LearnClassView::LINE_GAP_MS));
        QCOMPARE(nextLine(), Line(0, 0));
        QCOMPARE(learn()->playDialogueNum(), 0u);
        m_scene->tap(QStringLiteral("loop"));
        QVERIFY(!learn()->isLoop());
        // The next finished line advances as usual (a repeat already pending plays once).
        Line next = nextLine();
        if (next == Line(0, 0))
            next = nextLine();
        QCOMPARE(next, Line(0, 1));
    }

    void swipes_data()
    {
        QTest::addColumn<int>("startPicture");
        QTest::addColumn<double>("dxShare");
        QTest::addColumn<double>("dyShare");
        QTest::addColumn<int>("picture"); // -1: nothing moves
        QTest::newRow("left: the next picture") << 0 << -0.5 << 0.02 << 1;
        QTest::newRow("right on the first: nothing") << 0 << 0.5 << 0.0 << -1;
        QTest::newRow("right: the previous picture") << 1 << 0.5 << 0.05 << 0;
        QTest::newRow("too short") << 0 << -0.1 << 0.0 << -1;
        QTest::newRow("more down than across") << 0 << -0.3 << 0.4 << -1;
    }
    void swipes()
    {
        QFETCH(int, startPicture);
        QFETCH(double, dxShare);
        QFETCH(double, dyShare);
        QFETCH(int, picture);
        build(Lesson{{1, 1, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        if (startPicture > 0) {
            carousel()->goToX(QStringLiteral("next"));
            QCOMPARE(nextLine(), Line(1, 0));
        }
        const double w = Config::self()->pictureWidth();
        m_scene->drag(dxShare * w, dyShare * w);
        if (picture < 0) {
            QVERIFY(!carousel()->isMoving());
            QCOMPARE(int(learn()->progressNum()), startPicture);
            return;
        }
        QVERIFY(carousel()->isMoving());
        // The sound stopped at once; the new picture's first line follows the move.
        QVERIFY(learn()->lineUrl().isEmpty());
        QCOMPARE(nextLine(), Line(picture, 0));
    }

    void aSwipeLeftOnTheLastPictureEndsTheClassAtOnce()
    {
        build(Lesson{{1, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->swipe(-1);
        QCOMPARE(nextLine(), Line(1, 0));
        m_scene->swipe(-1);
        QVERIFY(learn()->playOverVisible());
        QVERIFY(learn()->lineUrl().isEmpty());
        // The panel holds swipes: nothing moves beneath it.
        learn()->swipe(-0.5 * Config::self()->pictureWidth(), 0);
        QVERIFY(!carousel()->isMoving());
        QVERIFY(quietFor(1500));
    }

    void aLessonHeardToItsEndIsCounted()
    {
        SettingsStore *store = SettingsStore::shared();
        const QString key = lessonprogress::heardKey(QStringLiteral("03"));
        store->remove(key);
        Config::self()->setLocalClassStr(QStringLiteral("03"));
        // Swiped to its end: not heard.
        build(Lesson{{1, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->swipe(-1);
        QCOMPARE(nextLine(), Line(1, 0));
        m_scene->swipe(-1);
        QVERIFY(learn()->playOverVisible());
        QVERIFY(!store->contains(key));
        // Heard to its last line, twice.
        for (qint64 times : {1, 2}) {
            build(Lesson{{1}});
            QCOMPARE(nextLine(), Line(0, 0));
            QTRY_VERIFY_WITH_TIMEOUT(learn()->playOverVisible(), 8000);
            QCOMPARE(store->get(key).toLongLong(), times);
        }
        // Saved: in the file, as a fresh store reads it.
        SettingsStore reread(store->filePath());
        QCOMPARE(reread.get(key).toLongLong(), 2);
    }

    void subtitleTaps()
    {
        build(Lesson{{3, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        // Mode 0 keeps the rows small enough to all be in view.
        m_scene->part<ChangeSubGroup>(QStringLiteral("controlSub"))->tap(0);
        m_scene->settle();
        // Another line while playing: it plays at once.
        itemfinder::tap(rowOf(subs(), 2));
        QCOMPARE(m_log->last(), Line(0, 2));
        QCOMPARE(learn()->playDialogueNum(), 2u);
        // The current line again: it starts again.
        const int before = m_log->count();
        itemfinder::tap(rowOf(subs(), 2));
        QCOMPARE(m_log->count(), before + 1);
        QCOMPARE(m_log->last(), Line(0, 2));
        // Stopped: the current line is not played; another becomes current without sound.
        m_scene->tap(QStringLiteral("play"));
        itemfinder::tap(rowOf(subs(), 2));
        itemfinder::tap(rowOf(subs(), 1));
        QCOMPARE(m_log->count(), before + 1);
        QCOMPARE(learn()->playDialogueNum(), 1u);
        QCOMPARE(subs()->currentIndex(), 1);
        m_scene->tap(QStringLiteral("play"));
        QCOMPARE(m_log->last(), Line(0, 1));
        // During a move, taps are ignored.
        carousel()->goToX(QStringLiteral("next"));
        QVERIFY(carousel()->isMoving());
        const int during = m_log->count();
        itemfinder::tap(rowOf(subs(), 0));
        QCOMPARE(m_log->count(), during);
    }

    void classOverCloseAndReplay()
    {
        build(Lesson{{1, 2}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->swipe(-1);
        QCOMPARE(nextLine(), Line(1, 0));
        m_scene->swipe(-1);
        QVERIFY(learn()->playOverVisible());
        // The close picture: the bar works again, stopped; the last picture's lines are back.
        m_scene->tap(QStringLiteral("playOverClose"));
        QVERIFY(!learn()->playOverVisible());
        QVERIFY(bar()->isEnabled());
        QVERIFY(learn()->stopBoolean());
        QCOMPARE(subs()->ac().size(), 2);
        QCOMPARE(subs()->currentIndex(), int(learn()->playDialogueNum()));
        m_scene->tap(QStringLiteral("play"));
        QCOMPARE(m_log->last(), Line(1, int(learn()->playDialogueNum())));

        // Replay: from picture 0, line 0, the picture sliding in from the right.
        m_scene->swipe(-1);
        QVERIFY(learn()->playOverVisible());
        m_scene->tap(QStringLiteral("replay"));
        QVERIFY(!learn()->playOverVisible());
        QVERIFY(bar()->isEnabled());
        QVERIFY(carousel()->isMoving());
        QCOMPARE(carousel()->move2From(), carousel()->moveWidth());
        QCOMPARE(nextLine(), Line(0, 0));
        QVERIFY(!learn()->stopBoolean());
    }

    void loopingThisLessonStartsAgainWithoutThePanel()
    {
        Config::self()->setIsLoopLocal(true);
        build(Lesson{{1}});
        QCOMPARE(nextLine(), Line(0, 0));
        QVERIFY(lineEnds());
        QCOMPARE(nextLine(6000), Line(0, 0));
        QVERIFY(atLeast(m_sinceLineEnd.elapsed(), LearnClassView::CLASS_OVER_MS));
        QVERIFY(!learn()->playOverVisible());
        QVERIFY(!learn()->stopBoolean());
    }

    void aPictureWithoutLinesCountsAsHeard()
    {
        build(Lesson{{1, 0, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        QCOMPARE(nextLine(8000), Line(2, 0));
        QCOMPARE(learn()->progressNum(), 2u);

        // Empty last picture: the class ends.
        build(Lesson{{1, 0}});
        QCOMPARE(nextLine(), Line(0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(learn()->playOverVisible(), 8000);
        QCOMPARE(learn()->progressNum(), 1u);
    }

    void theKeyPanelHoldsTouchesBeneath()
    {
        build(Lesson{{2, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->tap(QStringLiteral("keyBtn"));
        QVERIFY(learn()->messageVisible());
        QVERIFY(learn()->modal());
        learn()->swipe(-0.5 * Config::self()->pictureWidth(), 0);
        m_scene->swipe(-1);
        QVERIFY(!carousel()->isMoving());
        // A tap on the backdrop closes the panel.
        QQuickItem *backdrop = m_scene->item(QStringLiteral("messageBackGroup"));
        QTest::mouseClick(m_scene->window(), Qt::LeftButton, {},
                          backdrop->mapToScene(QPointF(10, 10)).toPoint());
        QVERIFY(!learn()->messageVisible());
        QVERIFY(!learn()->modal());
    }

    void theLoopAndTheModeStayForTheNextLesson()
    {
        build(Lesson{{1}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->tap(QStringLiteral("loop"));
        m_scene->part<ChangeSubGroup>(QStringLiteral("controlSub"))->tap(1);
        learn()->cleanAll();
        QVERIFY(!platform::Device::isKeptAwake());
        Lesson next{{2}, QString()};
        learn()->start(next.images(), next.sounds());
        QVERIFY(learn()->isLoop());
        QCOMPARE(learn()->subNum(), 1u);
        QCOMPARE(subs()->ac().at(0).toMap().value(QStringLiteral("sub")).toString(),
                 QStringLiteral("Line 0.0\n第0幅第0句"));
        QVERIFY(!Config::self()->hasVideo());
        QCOMPARE(nextLine(), Line(0, 0));
    }

    void goingToTheBackgroundPauses()
    {
        build(Lesson{{2}});
        QCOMPARE(nextLine(), Line(0, 0));
        // A desktop window losing the focus is no background.
        testsupport::setApplicationState(Qt::ApplicationInactive);
        QVERIFY(!learn()->stopBoolean());
        testsupport::setApplicationState(Qt::ApplicationSuspended);
        QVERIFY(learn()->stopBoolean());
        QVERIFY(bar()->isStop());
        QVERIFY(learn()->lineUrl().isEmpty());
        testsupport::setApplicationState(Qt::ApplicationActive);
        QVERIFY(quietFor(2200));
        QVERIFY(learn()->stopBoolean());

        // On a phone, inactive (the screen locking) pauses too.
        m_scene->tap(QStringLiteral("play"));
        QVERIFY(!learn()->stopBoolean());
        testsupport::setOsName(QStringLiteral("Android 13"));
        testsupport::setApplicationState(Qt::ApplicationInactive);
        testsupport::setOsName({});
        QVERIFY(learn()->stopBoolean());
        testsupport::setApplicationState(Qt::ApplicationActive);
    }

    // A lesson opened while the app is away (its fetch ended there) waits paused for the child,
    // and the child's play starts it.
    void aLessonBegunAwayWaitsPaused()
    {
        testsupport::setApplicationState(Qt::ApplicationSuspended);
        build(Lesson{{2}});
        QVERIFY(quietFor(1800));
        QVERIFY(learn()->stopBoolean());
        QVERIFY(bar()->isStop());
        QVERIFY(learn()->lineUrl().isEmpty());
        testsupport::setApplicationState(Qt::ApplicationActive);
        QVERIFY(quietFor(1200));
        const int before = m_log->count();
        m_scene->tap(QStringLiteral("play"));
        QTRY_VERIFY(m_log->count() > before);
        QCOMPARE(m_log->lines.at(before), Line(0, 0));
    }

    // The screen

    void theTabSwitchLeavesAndStartsTabs()
    {
        build(Lesson{{2, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->tap(QStringLiteral("learnTabButton"));
        QCOMPARE(screen()->preChoose(), QStringLiteral("learn"));
        QVERIFY(!learn()->lineUrl().isEmpty() || m_log->count() == 1);

        m_scene->tap(QStringLiteral("recordTabButton"));
        QCOMPARE(screen()->preChoose(), QStringLiteral("record"));
        QVERIFY(!learn()->running());
        QVERIFY(learn()->lineUrl().isEmpty());
        QVERIFY(carousel()->imageAc().isEmpty());
        QVERIFY(!learn()->isVisible());
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("recordTab"))));
        QVERIFY(!m_scene->item(QStringLiteral("keyBtn"))->isVisible());
        QVERIFY(quietFor(1500));

        // The record tab runs the same lesson.
        auto *record = qobject_cast<RecordView *>(m_scene->item(QStringLiteral("recordTab")));
        QVERIFY(record);
        QVERIFY(record->hasStart());
        QCOMPARE(record->allLength(), 2u);
        QCOMPARE(record->classStr(), QStringLiteral("01"));

        // Back to learn: the record tab is released; the lesson from the first picture and line.
        m_scene->tap(QStringLiteral("learnTabButton"));
        QVERIFY(!record->hasStart());
        QVERIFY(learn()->isVisible());
        QCOMPARE(learn()->progressNum(), 0u);
        QCOMPARE(nextLine(), Line(0, 0));
    }

    void theKeyHintRunsUntilTheKeyPanelIsOpened()
    {
        SettingsStore::shared()->remove(ClassView::HAS_CLICK);
        SettingsStore::shared()->save();
        build(Lesson{{1}});
        QVERIFY(screen()->keyHint());
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("keyGlow"))));
        // Leaving the learn tab ends it; coming back starts it again.
        m_scene->tap(QStringLiteral("recordTabButton"));
        QVERIFY(!screen()->keyHint());
        m_scene->tap(QStringLiteral("learnTabButton"));
        QVERIFY(screen()->keyHint());

        m_scene->tap(QStringLiteral("keyBtn"));
        QVERIFY(!screen()->keyHint());
        QVERIFY(learn()->messageVisible());
        QVERIFY(SettingsStore::shared()->isSet(ClassView::HAS_CLICK));
        QVERIFY(!m_scene->item(QStringLiteral("keyGlow"))->isVisible());
        m_scene->tap(QStringLiteral("messageClose"));
        m_scene->tap(QStringLiteral("recordTabButton"));
        m_scene->tap(QStringLiteral("learnTabButton"));
        QVERIFY(!screen()->keyHint());
        // Never again, on a new screen either.
        build(Lesson{{1}});
        QVERIFY(!screen()->keyHint());
    }

    void whileFetchingTheTabsAndTheKeyRest()
    {
        // Looping through every downloaded lesson with none on record: the fetch never answers.
        SettingsStore::shared()->remove(QStringLiteral("hasLoadArray"));
        Config::self()->setIsLoopAll(true);
        build(Lesson{{1}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->swipe(-1);
        QVERIFY(learn()->maskVisible());
        QVERIFY(learn()->popUpVisible());
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("learnPopUp"))));
        auto *tabs = m_scene->part<TopChooseItemView>(QStringLiteral("tabSwitch"));
        QVERIFY(tabs->locked());
        m_scene->tap(QStringLiteral("recordTabButton"));
        QCOMPARE(tabs->lastClickGroup(), QStringLiteral("learn"));
        QCOMPARE(screen()->preChoose(), QStringLiteral("learn"));
        m_scene->tap(QStringLiteral("keyBtn"));
        QVERIFY(!learn()->messageVisible());
        QVERIFY(learn()->popUpVisible());

        // The back key closes the pop-up: the fetch is cancelled and the screen leaves.
        QSignalSpy leave(screen(), &ClassView::leave);
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
        QVERIFY(!learn()->popUpVisible());
        QVERIFY(!learn()->maskVisible());
        QVERIFY(!tabs->locked());
    }

    void theBackChain()
    {
        build(Lesson{{2, 1}});
        QCOMPARE(nextLine(), Line(0, 0));
        QSignalSpy leave(screen(), &ClassView::leave);
        // The key panel goes first.
        m_scene->tap(QStringLiteral("keyBtn"));
        screen()->backClean();
        QVERIFY(!learn()->messageVisible());
        QCOMPARE(leave.count(), 0);
        QVERIFY(learn()->running());
        // Then the screen leaves, releasing the lesson and the side bar.
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
        QVERIFY(!learn()->running());
        QVERIFY(learn()->lineUrl().isEmpty());
        QVERIFY(!platform::Device::isKeptAwake());
        auto *side = m_scene->part<SlideBar>(QStringLiteral("lessonSideBar"));
        QVERIFY(!side->localLoop()->touchable());
        QVERIFY(quietFor(1500));
        // Once left, further back presses do nothing.
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
    }

    void theBackChainOnTheRecordTab()
    {
        build(Lesson{{2, 1}});
        m_scene->tap(QStringLiteral("recordTabButton"));
        auto *record = qobject_cast<RecordView *>(m_scene->item(QStringLiteral("recordTab")));
        QVERIFY(record->hasStart());
        QSignalSpy leave(screen(), &ClassView::leave);
        // Its own panel goes first, then the screen, releasing the tab.
        record->messageTap();
        QVERIFY(record->helpVisible());
        screen()->backClean();
        QVERIFY(!record->helpVisible());
        QCOMPARE(leave.count(), 0);
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
        QVERIFY(!record->hasStart());
    }

    void aFailedFetchShowsTheNetworkPanelAndBackLeaves()
    {
        SettingsStore::shared()->remove(QStringLiteral("hasLoadArray"));
        Config::self()->setIsLoopAll(true);
        build(Lesson{{1}});
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->swipe(-1);
        QVERIFY(learn()->popUpVisible());
        emit DownLoad::getInstance()->netDisconnect();
        QVERIFY(learn()->netVisible());
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("learnNet"))));
        QCOMPARE(learn()->netHint(), QStringLiteral("请检查网络后再试一次"));
        // Pressing the panel after a failed download leaves the screen.
        QSignalSpy leave(screen(), &ClassView::leave);
        m_scene->tap(QStringLiteral("netOk"));
        QCOMPARE(leave.count(), 1);
        QVERIFY(!learn()->netVisible());
        QVERIFY(!learn()->maskVisible());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestLessonPlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_playback.moc"
