// The lesson screen in the whole app, as a child meets it: a letter tapped in learn mode, the
// lesson fetched from nginx serving content/, its lines heard at a private null sink, the
// controls, swipes and subtitle taps, class over and the next lesson behind the pop-up, a cut
// network, the class video seen and heard (and asked for offline, and popped with the screen),
// and back from every state to the home screen as it was left.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "chartlist.h"
#include "classview.h"
#include "composition.h"
#include "config.h"
#include "customadvertise.h"
#include "custommovepicture.h"
#include "device.h"
#include "download.h"
#include "faultserver.h"
#include "heardmain.h"
#include "itemfinder.h"
#include "learnclassview.h"
#include "listening.h"
#include "murrin.h"
#include "murrinview.h"
#include "playerscene.h"
#include "slidebar.h"
#include "soundprobe.h"
#include "subgroup.h"
#include "subitemrender.h"
#include "testsupport.h"
#include "topnavigatorgroup.h"
#include "videofixture.h"
#include "videogroup.h"
#include "waitfor.h"

using itemfinder::find;
using Line = QPair<int, int>;

using listening::WINDOW_MS;

class TestLessonApp : public QObject {
    Q_OBJECT

    std::unique_ptr<murrin::Composition> m_app;
    Murrin *m_shell = nullptr;
    soundprobe::SinkMonitor m_sink;
    QList<Line> m_lines;
    QMetaObject::Connection m_lineLog;
    // Lesson 03 comes from here: a download cut off keeps its files' addresses, so one server
    // serves the stalled fetch and the cut one.
    FaultServer m_server;
    // The reachability probe asks here: the network is there while it answers.
    FaultServer m_probe;
    // Full-screen ads that came on entering a lesson.
    int m_adsSeen = 0;

    QQuickWindow *window() const { return m_shell->window(); }
    MurrinView *home() const
    {
        return qobject_cast<MurrinView *>(find(window(), QStringLiteral("homeScreen")));
    }
    QQuickItem *stack() const { return find(window(), QStringLiteral("screenStack")); }
    int depth() const { return stack()->property("depth").toInt(); }
    bool settled() const { return !stack()->property("busy").toBool(); }
    ClassView *lesson() const { return qobject_cast<ClassView *>(m_shell->activeScreen()); }
    LearnClassView *learn() const { return lesson() ? lesson()->learn() : nullptr; }
    QQuickItem *part(const QString &name) const { return find(lesson(), name); }
    customMovePicture *carousel() const
    {
        return qobject_cast<customMovePicture *>(part(QStringLiteral("movePictureGroup")));
    }
    void back() { QTest::keyClick(window(), Qt::Key_Escape); }

    subItemRender *row(int index) const
    {
        return playerscene::rowOf(part(QStringLiteral("subGroup")), index);
    }

    // Speech at the sink since `from` (a sample index): at least ms of windows above a quiet room.
    bool heard(qsizetype from, int ms = 300, int timeoutMs = 8000)
    {
        return testsupport::waitFor(
            [&] {
                const auto track = m_sink.rmsTrack(WINDOW_MS);
                const qsizetype first = from / listening::WINDOW;
                int loud = 0;
                for (qsizetype i = first; i < track.size(); ++i)
                    loud += track[i] >= listening::SOUND_HEARD ? 1 : 0;
                return loud * WINDOW_MS >= ms;
            },
            timeoutMs);
    }
    // The sink stays quiet from now on for ms.
    bool silentFor(int ms)
    {
        QTest::qWait(150); // what was already on its way out
        const qsizetype from = m_sink.size();
        QTest::qWait(ms);
        return m_sink.rms(from, m_sink.size()) < listening::QUIET_PLAYER;
    }

    // Opens a letter's lesson from the home screen in learn mode and waits for its first line.
    void openLesson(const QString &cell, const QString &title)
    {
        QTRY_VERIFY(settled());
        home()->tabPressed(QStringLiteral("learn"));
        QQuickItem *c = find(window(), cell);
        QVERIFY(c);
        itemfinder::tap(c);
        QTRY_COMPARE_WITH_TIMEOUT(depth(), 2, 30000);
        QVERIFY(lesson());
        QCOMPARE(lesson()->title(), title);
        m_lines.clear();
        disconnect(m_lineLog);
        m_lineLog = connect(learn(), &LearnClassView::playLine, this, [this](quint32 p, quint32 l) {
            m_lines.append({int(p), int(l)});
        });
        // The counted full-screen ad may come first: the lesson waits for it, and a child's
        // parent closes it.
        QQuickItem *ad = find(window(), QStringLiteral("simulatedFullScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(learn()->running() || (ad && itemfinder::shown(ad)), 5000);
        if (!learn()->running()) {
            ++m_adsSeen;
            QVERIFY(lesson()->waitingForAd());
            QVERIFY(m_lines.isEmpty());
            itemfinder::tap(find(ad, QStringLiteral("simulatedAdClose")));
            QTRY_VERIFY(!itemfinder::shown(ad));
            QVERIFY(learn()->running());
            QVERIFY(!lesson()->waitingForAd());
        }
        QTRY_VERIFY(settled());
    }
    Line waitLine(int count, int timeoutMs = 10000)
    {
        if (!testsupport::waitFor([&] { return m_lines.size() >= count; }, timeoutMs))
            return {-1, -1};
        return m_lines.at(count - 1);
    }
    void swipe(int direction)
    {
        QQuickItem *area = part(QStringLiteral("swipeArea"));
        const QPoint from = itemfinder::centreOf(area);
        itemfinder::drag(window(), from,
                         from + QPoint(int(direction * 0.5 * Config::self()->pictureWidth()), 3));
    }
    // Swipes past the last picture: the class is over.
    void toClassOver()
    {
        for (int i = 0; i < 8 && !learn()->playOverVisible(); ++i) {
            QTRY_VERIFY(!carousel()->isMoving());
            swipe(-1);
        }
        QVERIFY(learn()->playOverVisible());
    }

    // What the home screen showed before a visit, to be found again after it.
    struct HomeState {
        QString state;
        QString playModel;
        qreal contentY = 0;
    };
    HomeState homeState() const
    {
        return {home()->state(), Config::self()->playModel(),
                find(window(), QStringLiteral("imageList"))->property("contentY").toReal()};
    }
    void backHome(const HomeState &before)
    {
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());
        QCOMPARE(m_shell->activeScreen(), home());
        QCOMPARE(home()->state(), before.state);
        QCOMPARE(Config::self()->playModel(), before.playModel);
        // The same rows in view (a banner that came or went may move the list by a fraction).
        const qreal contentY = find(window(), QStringLiteral("imageList"))->property("contentY").toReal();
        QVERIFY2(qAbs(contentY - before.contentY) < 1.0,
                 qPrintable(QStringLiteral("%1 %2").arg(contentY).arg(before.contentY)));
        QVERIFY(!home()->popUpVisible() && !home()->maskVisible() && !home()->netVisible());
        QVERIFY(!platform::Device::isKeptAwake());
        // The home screen answers the downloader again.
        QVERIFY(!DownLoad::getInstance()->handOff()->isFree());
    }

private slots:
    void initTestCase()
    {
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());
        QDir(data + QStringLiteral("/data")).removeRecursively();
        QVERIFY(m_probe.listen());
        m_probe.setFile(QStringLiteral("probe"), "up");
        testsupport::setProbe(m_probe.base() + QStringLiteral("probe"), 200, 1000);
        // The app exactly as the executable builds it.
        m_app = std::make_unique<murrin::Composition>();
        QVERIFY(m_app->start());
        m_shell = m_app->shell();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(!find(window(), QStringLiteral("launchImage"))->isVisible());
        QTRY_VERIFY(find(window(), QStringLiteral("cell01")));
        QVERIFY(m_sink.start());

        QVERIFY(m_server.listen());
        const QString root = QStringLiteral(MURRIN_CONTENT_DIR "/");
        for (QDirIterator it(root + QStringLiteral("murrin/03"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            m_server.setFile(path.mid(root.size()), f.readAll());
        }
        QFile doc(root + QStringLiteral("murrin/json/601.json"));
        QVERIFY(doc.open(QIODevice::ReadOnly));
        m_server.setFile(QStringLiteral("murrin/json/601.json"), doc.readAll());
    }
    void cleanupTestCase()
    {
        m_sink.stop();
        m_app.reset();
    }

    void theFirstLineIsHeardAndTheLessonGoesOn()
    {
        QTRY_VERIFY(settled());
        home()->tabPressed(QStringLiteral("learn"));
        const HomeState before = homeState();
        const qsizetype from = m_sink.size();
        openLesson(QStringLiteral("cell01"), QStringLiteral("字母 Aa"));
        QCOMPARE(waitLine(1), Line(0, 0));
        QVERIFY(learn()->lineUrl().startsWith(QStringLiteral("file:")));
        QVERIFY2(heard(from), "the first line never reached the sink");
        QVERIFY(row(0) && row(0)->isSelected());
        QVERIFY(itemfinder::shown(find(row(0), QStringLiteral("selectColor"))));
        QCOMPARE(row(0)->subTxt(),
                 QStringLiteral("This is the letter A.\n这是字母 A。\n/ðɪs ɪz ðə ˈlɛtər eɪ/"));

        // The next line follows and takes the highlight.
        QCOMPARE(waitLine(2), Line(0, 1));
        QTRY_VERIFY(row(1) && row(1)->isSelected());
        QVERIFY(!row(0)->isSelected());

        // A tap on the last subtitle, scrolled into view: that line, then the next picture.
        QQuickItem *list = part(QStringLiteral("list1"));
        list->setProperty("contentY", row(2)->y());
        QTRY_VERIFY(itemfinder::centreOf(row(2)).y() < window()->height());
        // Moves are counted as they start: a short slide can begin and end between two polls.
        QSignalSpy moves(carousel(), &customMovePicture::moveStarted);
        itemfinder::tap(row(2));
        QCOMPARE(waitLine(3), Line(0, 2));
        const qsizetype tapped = m_sink.size();
        QVERIFY(heard(tapped));
        QTRY_VERIFY_WITH_TIMEOUT(moves.count() >= 1, 8000);
        QCOMPARE(waitLine(4), Line(1, 0));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(learn()->progressNum(), 1u);
        QCOMPARE(carousel()->image1Source().fileName() + carousel()->image2Source().fileName(),
                 QStringLiteral("image1"));

        // Pause while a line sounds: silence; play: that line again from its start, heard.
        QVERIFY(heard(m_sink.size(), 100));
        itemfinder::tap(part(QStringLiteral("play")));
        QVERIFY(learn()->stopBoolean());
        const int atPause = int(m_lines.size());
        const Line paused(int(learn()->progressNum()), int(learn()->playDialogueNum()));
        QVERIFY(silentFor(1200));
        QCOMPARE(m_lines.size(), atPause);
        const qsizetype resumed = m_sink.size();
        itemfinder::tap(part(QStringLiteral("play")));
        QCOMPARE(waitLine(atPause + 1), paused);
        QVERIFY(heard(resumed));

        // Loop: the line again and again, the lesson stays.
        itemfinder::tap(part(QStringLiteral("loop")));
        const Line looped(int(learn()->progressNum()), int(learn()->playDialogueNum()));
        const int atLoop = int(m_lines.size());
        QCOMPARE(m_lines.last(), looped);
        QCOMPARE(waitLine(atLoop + 1), looped);
        QCOMPARE(waitLine(atLoop + 2), looped);
        itemfinder::tap(part(QStringLiteral("loop")));
        QVERIFY(!learn()->isLoop());

        // A swipe: the next picture.
        swipe(-1);
        QVERIFY(carousel()->isMoving());
        QTRY_COMPARE(learn()->progressNum(), 2u);
        QTRY_COMPARE(m_lines.last(), Line(2, 0));

        // Class over, then back: the home screen as it was left.
        toClassOver();
        QVERIFY(itemfinder::shown(part(QStringLiteral("playOverGroup"))));
        QVERIFY(silentFor(600));
        back();
        backHome(before);
        QCOMPARE(Config::self()->ac()->row(0).value(QStringLiteral("fristAlpha")).toDouble(), 1.0);
    }

    void nextFetchesLessonTwoBehindThePopUp()
    {
        const HomeState before = homeState();
        openLesson(QStringLiteral("cell01"), QStringLiteral("字母 Aa"));
        QVERIFY(Config::self()->hasNext());
        QVERIFY(!Config::self()->hasPre());
        toClassOver();
        QSignalSpy loaded(learn(), &LearnClassView::lessonLoaded);
        bool popUpSeen = false;
        auto watch = connect(learn(), &LearnClassView::popUpVisibleChanged, this, [&] {
            if (learn()->popUpVisible())
                popUpSeen = itemfinder::shown(part(QStringLiteral("learnPopUp"))) &&
                            itemfinder::shown(part(QStringLiteral("learnMask")));
        });
        itemfinder::tap(part(QStringLiteral("next")));
        QVERIFY(popUpSeen);
        QVERIFY(!learn()->playOverVisible());
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        disconnect(watch);
        QVERIFY(!learn()->popUpVisible() && !learn()->maskVisible());
        QCOMPARE(Config::self()->localClassStr(), QStringLiteral("02"));
        QCOMPARE(lesson()->title(), QStringLiteral("字母 Bb"));
        QCOMPARE(lesson()->classStr(), QStringLiteral("02"));
        QVERIFY(Config::self()->hasPre());
        const qsizetype from = m_sink.size();
        QTRY_COMPARE_WITH_TIMEOUT(m_lines.last(), Line(0, 0), 5000);
        QVERIFY(heard(from));
        QCOMPARE(learn()->pvArray().size(), DownLoad::getInstance()->imageUrlArray().size());
        // Lesson 02 was stored on the way: its chart cell is full.
        QCOMPARE(Config::self()->ac()->cellOfLesson(600).isValid(), true);

        // Previous from lesson 02's class over: lesson 01, at once.
        toClassOver();
        itemfinder::tap(part(QStringLiteral("previous")));
        QTRY_COMPARE(loaded.count(), 2);
        QCOMPARE(lesson()->title(), QStringLiteral("字母 Aa"));
        back();
        backHome(before);
    }

    void backFromAFetchInProgress()
    {
        // The sounds of lesson 03 stall after a few bytes.
        m_server.setPlan([](const QString &path, int) {
            return path.contains(QLatin1String("/sounds/"))
                       ? FaultServer::Fault{FaultServer::Fault::StallAfter, 400}
                       : FaultServer::Fault{};
        });
        testsupport::setContentServer(m_server.base());
        const HomeState before = homeState();
        openLesson(QStringLiteral("cell02"), QStringLiteral("字母 Bb"));
        toClassOver();
        itemfinder::tap(part(QStringLiteral("next")));
        QVERIFY(learn()->popUpVisible());
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requests(QStringLiteral("murrin/03/sounds/s0_0.mp3")) > 0, 10000);
        QVERIFY(learn()->popUpVisible() && !learn()->netVisible());
        // The back key cancels the fetch and goes home.
        back();
        backHome(before);
        testsupport::setContentServer({});
    }

    void aCutNetworkShowsThePanel()
    {
        // Now the first sound is cut off short.
        m_server.setPlan([](const QString &path, int) {
            return path.contains(QLatin1String("/sounds/"))
                       ? FaultServer::Fault{FaultServer::Fault::CutAfter, 600}
                       : FaultServer::Fault{};
        });
        m_server.resetCounts();
        const HomeState before = homeState();
        openLesson(QStringLiteral("cell02"), QStringLiteral("字母 Bb"));
        toClassOver();
        itemfinder::tap(part(QStringLiteral("next")));
        QVERIFY(learn()->popUpVisible());
        QTRY_VERIFY_WITH_TIMEOUT(learn()->netVisible(), 15000);
        QVERIFY(itemfinder::shown(part(QStringLiteral("learnNet"))));
        QCOMPARE(learn()->netHint(), QStringLiteral("请检查网络后再试一次"));
        QCOMPARE(m_server.requests(QStringLiteral("murrin/03/sounds/s0_0.mp3")), 1);
        // The tabs and the key hold still under the panel.
        itemfinder::tap(part(QStringLiteral("recordTabButton")));
        QCOMPARE(lesson()->preChoose(), QStringLiteral("learn"));
        itemfinder::tap(part(QStringLiteral("keyBtn")));
        QVERIFY(!learn()->messageVisible());
        // Pressing the panel goes home.
        itemfinder::tap(part(QStringLiteral("netOk")));
        backHome(before);
    }

    void backFromTheOtherStates_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("playing") << QStringLiteral("playing");
        QTest::newRow("paused") << QStringLiteral("paused");
        QTest::newRow("key panel") << QStringLiteral("key");
        QTest::newRow("record tab") << QStringLiteral("record");
        QTest::newRow("side bar open") << QStringLiteral("side");
        QTest::newRow("subtitles hidden") << QStringLiteral("subtitles");
    }
    void backFromTheOtherStates()
    {
        QFETCH(QString, state);
        const HomeState before = homeState();
        openLesson(QStringLiteral("cell01"), QStringLiteral("字母 Aa"));
        QCOMPARE(waitLine(1), Line(0, 0));
        int presses = 1;
        if (state == QLatin1String("paused")) {
            itemfinder::tap(part(QStringLiteral("play")));
        } else if (state == QLatin1String("key")) {
            itemfinder::tap(part(QStringLiteral("keyBtn")));
            QVERIFY(learn()->messageVisible());
            presses = 2; // the panel first
        } else if (state == QLatin1String("record")) {
            itemfinder::tap(part(QStringLiteral("recordTabButton")));
            QCOMPARE(lesson()->preChoose(), QStringLiteral("record"));
        } else if (state == QLatin1String("side")) {
            auto *side = qobject_cast<SlideBar *>(part(QStringLiteral("lessonSideBar")));
            qobject_cast<TopNavigatorGroup *>(part(QStringLiteral("lessonTopNavigator")))->sideBarPress();
            QTRY_VERIFY(side->isOpen() && !side->isMoving());
        } else if (state == QLatin1String("subtitles")) {
            itemfinder::tap(part(QStringLiteral("subBtn")));
            QVERIFY(part(QStringLiteral("controlSub"))->isVisible());
        }
        for (int i = 0; i < presses; ++i) {
            QCOMPARE(depth(), 2);
            back();
        }
        backHome(before);
        QVERIFY(silentFor(500));
        // The home screen's own side bar still sets the loop settings.
        auto *homeSide = qobject_cast<SlideBar *>(find(window(), QStringLiteral("sideBar")));
        QVERIFY(homeSide->localLoop()->touchable());
    }

    void theClassVideoIsSeenAndHeard()
    {
        const HomeState before = homeState();
        openLesson(QStringLiteral("cell01"), QStringLiteral("字母 Aa"));
        QCOMPARE(waitLine(1), Line(0, 0));
        // The panel and its media player come with the first video asked for, not with the screen.
        QVERIFY(!learn()->videoUi());
        itemfinder::tap(part(QStringLiteral("video")));
        VideoGroup *video = learn()->videoUi();
        QVERIFY(video);
        FrameRecorder frames(video->videoSink());
        QVERIFY(learn()->stopBoolean());
        const Line at(int(learn()->progressNum()), int(learn()->playDialogueNum()));
        const int lines = int(m_lines.size());
        QVERIFY(itemfinder::shown(part(QStringLiteral("videoUi"))));
        QCOMPARE(video->source(), VideoGroup::addressOf(QStringLiteral("A.flv")));
        QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 3, 10000);
        // What sounds from now on is the video: the line was cut at the tap.
        QTest::qWait(300);
        QVERIFY2(heard(m_sink.size(), 300, 10000), "the video never reached the sink");
        QVERIFY(platform::Device::isKeptAwake());
        // A finger where the tabs are reaches the video, not the tabs.
        itemfinder::tap(part(QStringLiteral("recordTabButton")));
        QCOMPARE(lesson()->preChoose(), QStringLiteral("learn"));

        // The back key closes the video, not the screen; the lesson waits, silent.
        back();
        QVERIFY(!learn()->videoVisible());
        QCOMPARE(depth(), 2);
        QTest::qWait(200);
        const int frozen = frames.count;
        QVERIFY(silentFor(1500));
        QCOMPARE(frames.count, frozen);
        QCOMPARE(int(m_lines.size()), lines);
        QVERIFY(!platform::Device::isKeptAwake());
        // "play": the line it stopped at, from its beginning, heard.
        const qsizetype resumed = m_sink.size();
        itemfinder::tap(part(QStringLiteral("play")));
        QCOMPARE(waitLine(lines + 1), at);
        QVERIFY(heard(resumed));
        back();
        backHome(before);
    }

    void offlineTheVideoAsksForTheNetwork()
    {
        const HomeState before = homeState();
        openLesson(QStringLiteral("cell01"), QStringLiteral("字母 Aa"));
        QCOMPARE(waitLine(1), Line(0, 0));
        const quint16 port = m_probe.port();
        m_probe.close();
        QTRY_VERIFY_WITH_TIMEOUT(!CustomAdvertise::getInstance()->isCanNet(), 5000);
        itemfinder::tap(part(QStringLiteral("video")));
        QQuickItem *panel = part(QStringLiteral("learnNet"));
        QVERIFY(itemfinder::shown(panel));
        QCOMPARE(panel->property("hint").toString(), QStringLiteral("连上网络才能看视频哦"));
        QVERIFY(!learn()->videoVisible());
        QVERIFY(silentFor(800));
        // Pressing the panel keeps the lesson, stopped.
        itemfinder::tap(part(QStringLiteral("netOk")));
        QVERIFY(!learn()->netVisible());
        QCOMPARE(depth(), 2);
        QVERIFY(learn()->stopBoolean());
        QVERIFY(m_probe.listen(port));
        QTRY_VERIFY_WITH_TIMEOUT(CustomAdvertise::getInstance()->isCanNet(), 5000);
        back();
        backHome(before);
    }

    void theLessonPoppedWhileItsVideoPlays()
    {
        const HomeState before = homeState();
        openLesson(QStringLiteral("cell01"), QStringLiteral("字母 Aa"));
        QCOMPARE(waitLine(1), Line(0, 0));
        itemfinder::tap(part(QStringLiteral("video")));
        QPointer<QMediaPlayer> player = learn()->videoUi()->player();
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > 1200, 10000);
        QVERIFY(heard(m_sink.size(), 200));
        // The stack pops the screen as it stands: nothing closed the video first.
        QPointer<ClassView> screen = lesson();
        emit screen->leave();
        QTRY_VERIFY_WITH_TIMEOUT(!screen, 5000);
        QVERIFY(!player);
        QVERIFY(silentFor(1500));
        backHome(before);
    }

    void theCountedAdCameOnSomeVisits()
    {
        // Every third counted request shows an ad (the content server's message file).
        QVERIFY2(m_adsSeen >= 2, qPrintable(QString::number(m_adsSeen)));
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestLessonApp>(argc, argv);
}

#include "tst_lesson_app.moc"
