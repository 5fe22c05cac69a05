// The lesson's class video in the lesson screen's real look, the network told by the real ad
// controller over the scripted ad extension: the video control plays the current picture's video
// on the screen's own panel (frames counted on its VideoOutput's sink), offline the network panel
// asks for the network instead, the back key closes the video before anything else, leaving the
// learn tab or the screen closes it, and the lesson afterwards waits for "play".

#include <utility>

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "alerts.h"
#include "contolbuttonview.h"
#include "customplaymp3.h"
#include "device.h"
#include "faultserver.h"
#include "internal/videooverrides.h"
#include "playerscene.h"
#include "settingsstore.h"
#include "testsupport.h"
#include "topchooseitemview.h"
#include "videofixture.h"
#include "waitfor.h"

using playerscene::Lesson;
using playerscene::LineLog;
using Line = QPair<int, int>;

namespace {
// A lesson whose pictures name videos of their own (the downloader gives every picture the class's
// video; the panel must still play the current picture's).
QVariantList withVideos(const Lesson &lesson, const QStringList &videos)
{
    QVariantList images = lesson.images();
    for (qsizetype p = 0; p < images.size() && p < videos.size(); ++p) {
        QVariantMap record = images.at(p).toMap();
        record.insert(lesson::VIDEO, videos.at(p));
        images[p] = record;
    }
    return images;
}
} // namespace

class TestLessonVideo : public QObject {
    Q_OBJECT

    videofixture::Network m_network;
    std::unique_ptr<playerscene::Scene> m_scene;
    std::unique_ptr<LineLog> m_log;
    std::unique_ptr<FrameRecorder> m_frames;
    bool m_firstUnread = false;

    LearnClassView *learn() const { return m_scene->learn(); }
    ClassView *screen() const { return m_scene->screen(); }
    VideoGroup *video() const { return learn()->videoUi(); }
    QMediaPlayer *player() const { return video()->player(); }
    ContolButtonView *bar() const { return m_scene->part<ContolButtonView>(QStringLiteral("controlBtn")); }

    void network(bool reachable)
    {
        QVERIFY2(m_network.reachable(reachable), reachable ? "online" : "offline");
    }
    void build(const QVariantList &images, const QVariantList &sounds, bool pictures = false)
    {
        m_frames.reset();
        m_firstUnread = true;
        QVERIFY(m_scene->build(images, sounds, QStringLiteral("01"), [this](ClassView *screen) {
            m_log = std::make_unique<LineLog>(screen->learn());
        }));
        // The panel, and with it a media player, comes when a video is first asked for.
        QVERIFY(!video());
        connect(learn(), &LearnClassView::partsChanged, m_log.get(), [this, pictures] {
            if (video() && !m_frames)
                m_frames = std::make_unique<FrameRecorder>(video()->videoSink(), pictures);
        });
    }
    void build(const Lesson &lesson = Lesson{{2, 1}}) { build(lesson.images(), lesson.sounds()); }
    // The next line asked for from now on; the first call after build() also takes a first line
    // that came while the screen was being drawn.
    Line nextLine(int timeoutMs = 5000)
    {
        const int before = std::exchange(m_firstUnread, false) ? 0 : m_log->count();
        if (!testsupport::waitFor([&] { return m_log->count() > before; }, timeoutMs))
            return {-1, -1};
        return m_log->lines.at(before);
    }
    bool quietFor(int ms)
    {
        const int before = m_log->count();
        QTest::qWait(ms);
        return m_log->count() == before;
    }
    int framesOver(int ms)
    {
        const int before = m_frames->count;
        QTest::qWait(ms);
        return m_frames->count - before;
    }
    Line current() const { return {int(learn()->progressNum()), int(learn()->playDialogueNum())}; }
    // The first line sounds; then the video control, and the video's first frames.
    void openVideo()
    {
        QCOMPARE(nextLine(), Line(0, 0));
        QTRY_VERIFY(!learn()->lineUrl().isEmpty());
        m_scene->tap(QStringLiteral("video"));
        QVERIFY(learn()->videoVisible());
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count >= 3, 10000);
    }
    // The panel is closed and nothing of its video is left.
    void closed()
    {
        QVERIFY(!learn()->videoVisible());
        QVERIFY(!video()->opened());
        QCOMPARE(player()->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(player()->source().isEmpty());
        QVERIFY(video()->source().isEmpty());
        QCOMPARE(framesOver(800), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_network.start());
        m_scene = std::make_unique<playerscene::Scene>();
        QVERIFY(m_scene->exposed());
    }
    void cleanupTestCase()
    {
        m_frames.reset();
        m_log.reset();
        m_scene.reset();
        m_network.stop();
    }
    void init()
    {
        network(true);
        SettingsStore::shared()->set(ClassView::HAS_CLICK, true);
        Config::self()->setIsLoopLocal(false);
        Config::self()->setIsLoopAll(false);
        Alerts::instance()->dismiss();
    }
    void cleanup()
    {
        m_frames.reset();
        m_log.reset();
        m_scene->drop();
        testsupport::setOsName({});
    }

    void theVideoControlPlaysTheCurrentPicturesVideo_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("plays");
        QTest::addColumn<QString>("other");
        QTest::newRow("first picture") << 0 << "A.flv"
                                       << "B.flv";
        QTest::newRow("second picture") << 1 << "B.flv"
                                        << "A.flv";
    }
    void theVideoControlPlaysTheCurrentPicturesVideo()
    {
        QFETCH(int, picture);
        QFETCH(QString, plays);
        QFETCH(QString, other);
        // Left behind by the home screen's panel: never the lesson's.
        Config::self()->setVideoUrl(QStringLiteral("1702/ABC.flv"));
        const Lesson lesson{{1, 1}};
        build(withVideos(lesson, {QStringLiteral("A.flv"), QStringLiteral("B.flv")}), lesson.sounds(), true);
        QCOMPARE(nextLine(), Line(0, 0));
        if (picture > 0) {
            m_scene->swipe(-1);
            QCOMPARE(nextLine(), Line(1, 0));
        }
        QVERIFY(!learn()->videoVisible());
        QVERIFY(!itemfinder::shown(m_scene->item(QStringLiteral("videoUi"))));

        m_scene->tap(QStringLiteral("video"));
        // The lesson stops at once; the panel opens over the whole screen.
        QVERIFY(learn()->stopBoolean());
        QVERIFY(bar()->isStop());
        QVERIFY(learn()->lineUrl().isEmpty());
        QVERIFY(learn()->videoVisible());
        QVERIFY(video()->opened());
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("videoUi"))));
        QCOMPARE(video()->size(), screen()->size());
        QVERIFY(!learn()->netVisible() && !learn()->maskVisible());
        QCOMPARE(video()->source(), VideoGroup::addressOf(plays));
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count >= 3, 10000);
        QVERIFY(platform::Device::isKeptAwake());
        // Frames keep coming on the panel's own sink; no line of the lesson meanwhile.
        const int lines = m_log->count();
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 1800, 10000);
        QVERIFY(framesOver(1000) >= 8);
        QCOMPARE(m_log->count(), lines);
        // The picture is that video's letter card, not the other's.
        const QImage frame = m_frames->near(1.5);
        const double same = videofixture::difference(
            frame, videofixture::ffmpegFrame(videofixture::packagedVideo(plays), 1.5));
        const double notSame = videofixture::difference(
            frame, videofixture::ffmpegFrame(videofixture::packagedVideo(other), 1.5));
        QVERIFY2(same < 8 && notSame > 2 * same + 6,
                 qPrintable(QStringLiteral("%1 %2").arg(same).arg(notSame)));
        // The home screen's fields stay as they were.
        QCOMPARE(Config::self()->videoUrl(), QStringLiteral("1702/ABC.flv"));
        QVERIFY(!Config::self()->videoVisible());
        Config::self()->setVideoUrl({});
    }

    void closingTheVideoLeavesTheLessonWaitingForPlay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back key") << "back key";
        QTest::newRow("the panel's back button") << "backBtn";
    }
    void closingTheVideoLeavesTheLessonWaitingForPlay()
    {
        QFETCH(QString, how);
        build();
        openVideo();
        const Line at = current();
        QSignalSpy leave(screen(), &ClassView::leave);
        if (how == QLatin1String("back key"))
            screen()->backClean();
        else
            itemfinder::tap(itemfinder::find(video(), QStringLiteral("backBtn")));
        closed();
        QCOMPARE(leave.count(), 0);
        // The lesson stays stopped where it was, and the screen may sleep.
        QVERIFY(learn()->running());
        QVERIFY(learn()->stopBoolean());
        QVERIFY(bar()->isStop());
        QVERIFY(!platform::Device::isKeptAwake());
        QVERIFY(quietFor(2200));
        QCOMPARE(current(), at);
        // "play": that line from its beginning, and the lesson goes on.
        m_scene->tap(QStringLiteral("play"));
        QVERIFY(!learn()->stopBoolean());
        QCOMPARE(m_log->last(), at);
        QVERIFY(platform::Device::isKeptAwake());
        QCOMPARE(nextLine(), Line(0, 1));
        // The next press leaves.
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
    }

    void theBackKeyClosesTheVideoBeforeTheKeyPanel()
    {
        build();
        QCOMPARE(nextLine(), Line(0, 0));
        screen()->keyShowMessage();
        QVERIFY(learn()->messageVisible());
        // The bar's own path (its button lies under the key panel's backdrop).
        bar()->tap(QStringLiteral("video"));
        QVERIFY(learn()->videoVisible());
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count >= 3, 10000);
        QSignalSpy leave(screen(), &ClassView::leave);
        screen()->backClean();
        closed();
        QVERIFY(learn()->messageVisible());
        screen()->backClean();
        QVERIFY(!learn()->messageVisible());
        QCOMPARE(leave.count(), 0);
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
    }

    void aTurnedVideoTurnsUprightFirst()
    {
        testsupport::setOsName(QStringLiteral("Android 13"));
        build();
        openVideo();
        QVERIFY(video()->canTurn());
        video()->controlVideo()->turnTap();
        QVERIFY(video()->hasTurn());
        QTRY_VERIFY(video()->landscape());
        // Turned, the stage is the whole screen on its side.
        QQuickItem *stage = itemfinder::find(video(), QStringLiteral("videoStage"));
        QVERIFY(stage);
        QCOMPARE(stage->width(), qMax(screen()->width(), screen()->height()));
        QCOMPARE(stage->height(), qMin(screen()->width(), screen()->height()));
        QSignalSpy leave(screen(), &ClassView::leave);
        screen()->backClean();
        QVERIFY(!video()->hasTurn());
        QTRY_VERIFY(!video()->landscape());
        QVERIFY(learn()->videoVisible());
        QVERIFY(video()->playing());
        QVERIFY(framesOver(600) >= 3);
        screen()->backClean();
        closed();
        QCOMPARE(leave.count(), 0);
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
    }

    void leavingTheLearnTabClosesTheVideo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the record tab") << "record";
        QTest::newRow("cleanAll") << "cleanAll";
        QTest::newRow("the screen goes") << "gone";
    }
    void leavingTheLearnTabClosesTheVideo()
    {
        QFETCH(QString, how);
        build();
        openVideo();
        QVERIFY(platform::Device::isKeptAwake());
        if (how == QLatin1String("record")) {
            // A finger on the tab switch reaches the panel, not the tabs beneath.
            m_scene->tap(QStringLiteral("recordTabButton"));
            QCOMPARE(screen()->preChoose(), QStringLiteral("learn"));
            QVERIFY(learn()->videoVisible());
            m_scene->part<TopChooseItemView>(QStringLiteral("tabSwitch"))->tap(QStringLiteral("record"));
            QCOMPARE(screen()->preChoose(), QStringLiteral("record"));
        } else if (how == QLatin1String("cleanAll")) {
            learn()->cleanAll();
            QVERIFY(!learn()->running());
        } else {
            QPointer<QMediaPlayer> mediaPlayer = player();
            m_frames.reset();
            m_scene->drop();
            QVERIFY(!mediaPlayer);
            QVERIFY(!platform::Device::isKeptAwake());
            return;
        }
        closed();
        QVERIFY(!platform::Device::isKeptAwake());
        QVERIFY(quietFor(1200));
    }

    void offlineTheNetworkPanelAsksForTheNetwork_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("pressed") << "pressed";
        QTest::newRow("back key") << "back key";
    }
    void offlineTheNetworkPanelAsksForTheNetwork()
    {
        QFETCH(QString, how);
        network(false);
        build();
        QCOMPARE(nextLine(), Line(0, 0));
        const Line at = current();
        m_scene->tap(QStringLiteral("video"));
        QVERIFY(learn()->stopBoolean());
        QVERIFY(learn()->isClickVideo());
        QVERIFY(learn()->netVisible() && learn()->maskVisible());
        QQuickItem *panel = m_scene->item(QStringLiteral("learnNet"));
        QVERIFY(itemfinder::shown(panel));
        QCOMPARE(panel->property("hint").toString(), QStringLiteral("连上网络才能看视频哦"));
        QCOMPARE(panel->property("title").toString(), QStringLiteral("网络好像断开了"));
        // No video panel, and not its own refusal either.
        QVERIFY(!learn()->videoVisible());
        QVERIFY(!video());
        QVERIFY(!Alerts::instance()->shown());
        QVERIFY(m_scene->part<TopChooseItemView>(QStringLiteral("tabSwitch"))->locked());
        QSignalSpy leave(screen(), &ClassView::leave);
        if (how == QLatin1String("pressed"))
            m_scene->tap(QStringLiteral("netOk"));
        else
            screen()->backClean();
        // Only the panel goes: the lesson stays, stopped.
        QVERIFY(!learn()->netVisible() && !learn()->maskVisible());
        QVERIFY(!learn()->isClickVideo());
        QCOMPARE(leave.count(), 0);
        QVERIFY(learn()->running());
        QVERIFY(learn()->stopBoolean());
        QVERIFY(quietFor(1500));
        m_scene->tap(QStringLiteral("play"));
        QCOMPARE(m_log->last(), at);
    }

    void aVideoThatCannotPlaySaysSo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("served");
        // A packaged name that has no file, and the server's video whose bytes are no video.
        QTest::newRow("missing packaged video") << "0.flv" << QByteArray();
        QTest::newRow("server video of junk")
            << "1702/ABC.flv" << QByteArray("FLV\x01\x05\x00\x00\x00\x09").append(QByteArray(40000, '\x5a'));
    }
    void aVideoThatCannotPlaySaysSo()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, served);
        FaultServer server;
        if (!served.isEmpty()) {
            QVERIFY(server.listen());
            server.setFile(QStringLiteral("murrin/ABC.flv"), served);
            video::overrides::serverBase() = server.base();
        }
        const Lesson lesson{{1, 1}};
        build(withVideos(lesson, {name, name}), lesson.sounds());
        QCOMPARE(nextLine(), Line(0, 0));
        m_scene->tap(QStringLiteral("video"));
        QVERIFY(video()->opened());
        QQuickItem *failed = m_scene->item(QStringLiteral("videoFailed"));
        QVERIFY(failed);
        // Not a black panel: the picture and the grown-up's line, and the gentle sound with them.
        QTRY_VERIFY_WITH_TIMEOUT(video()->failedShown(), 10000);
        QVERIFY(itemfinder::shown(failed));
        QCOMPARE(m_scene->item(QStringLiteral("videoFailedText"))->property("text").toString(),
                 QStringLiteral("这个视频现在放不了，请过一会儿再试"));
        QCOMPARE(CustomPlayMp3::getStance()->mp3Url(), QString::fromLatin1(VideoGroup::FAILED_SOUND));
        QVERIFY(!video()->busyShown() && !video()->playing());
        QCOMPARE(m_frames->count, 0);
        if (!served.isEmpty())
            QVERIFY(server.requests(QStringLiteral("murrin/ABC.flv")) > 0);
        // A tap on it goes back to the lesson, which waits for "play".
        itemfinder::tap(failed);
        QVERIFY(!learn()->videoVisible());
        QVERIFY(!video()->failedShown());
        QVERIFY(learn()->running() && learn()->stopBoolean());
        video::overrides::serverBase().clear();
        CustomPlayMp3::getStance()->cleanMp3();
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition::prepareApplication();
    TestLessonVideo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_video.moc"
