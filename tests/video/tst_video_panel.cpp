// The video panel in its real look under the offscreen platform, playing the packaged videos and
// the content server's video from nginx: the address rule, frames on the panel's own sink, the
// pictures they carry, taps, the bar's feed, the end, seeking, turning, the back key, keeping the
// screen awake, and sources that fail.
#include <QGuiApplication>
#include <QSignalSpy>
#include <memory>

#include "alerts.h"
#include "assets.h"
#include "composition.h"
#include "config.h"
#include "controlvideogroup.h"
#include "customadvertise.h"
#include "device.h"
#include "testsupport.h"
#include "videoscene.h"
#include "waitfor.h"

using itemfinder::find;
using platform::Device;

// A QVERIFY that fails inside build() returns from build() alone, and the test would run on with
// no window or panel. The macro asks currentTestFailed() and returns from the test as well. It is
// variadic so that BUILD() keeps build()'s default arguments; since it returns nothing, it fits
// void functions only.
#define BUILD(...)                                                                                           \
    do {                                                                                                     \
        build(__VA_ARGS__);                                                                                  \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (0)

// The same guard for play(): without it a video that failed to start would leave the test
// measuring frames and times of nothing. The panel must have been built before.
#define PLAY(name)                                                                                           \
    do {                                                                                                     \
        play(name);                                                                                          \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (0)

using videofixture::contentBase;

namespace {
// At 12 characters this is over the five that VideoGroup::addressOf() takes for a packaged video,
// so it goes to the content server. It is the address as the app hands it over, not the path on
// the server, which serverFile() gives.
const QString kServerVideo = QStringLiteral("1702/ABC.flv");

// The URL that addressOf() makes of any long address. It also serves as the file argument for
// fileSeconds() and ffmpegFrame(), so those measure the very file the panel is sent to.
QString serverFile()
{
    return contentBase() + QStringLiteral("murrin/ABC.flv");
}
// The total the bar shows for a video: its length as the file has it.
QString totalOf(const QString &file)
{
    // The file's length goes through the bar's own timeText(), so both sides are rounded and
    // padded alike and can be compared as text.
    return ControlVideoGroup::timeText(videofixture::fileSeconds(file));
}
} // namespace

// Each test gets a fresh scene: init() puts the shared state back, BUILD opens the window and
// hangs a recorder on the panel's sink, PLAY shows the panel and waits for its first frames, and
// cleanup() tears it all down even after a failure. What the tests then compare are three views of
// one playback: the panel's flags, the bar's texts, and the frames that really arrived.
class TestVideoPanel : public QObject {
    Q_OBJECT

    videofixture::Scene m_scene;
    // Borrowed from m_scene, which opens and closes it; set in build() and cleared in teardown().
    QQuickWindow *m_window = nullptr;
    // Made anew by each build(), so its count begins at zero with the scene. Declared after
    // m_scene, it is also destroyed before it.
    std::unique_ptr<FrameRecorder> m_frames;

    // The scene is asked on each call and no pointer is kept here, because tests delete the screen
    // with the panel in it. bar() and player() go through this pointer without a check, so neither
    // may be called once the screen is gone.
    VideoGroup *panel() const { return m_scene.panel(); }
    ScreenStandIn *screen() const { return m_scene.screen(); }
    ControlVideoGroup *bar() const { return panel()->controlVideo(); }
    QQuickItem *item(const QString &name) const { return m_scene.item(name); }
    QMediaPlayer *player() const { return panel()->player(); }
    static CustomAdvertise *ads() { return CustomAdvertise::getInstance(); }
    static platform::ScriptedAdExtension *ext() { return testsupport::scriptedAdExtension(); }
    // The ad controller's view of the network, and with it the panel's rule on opening, follows
    // this fixture. It runs from initTestCase() to cleanupTestCase(), and each test switches it
    // with network().
    videofixture::Network m_network;
    void network(bool reachable)
    {
        QVERIFY2(m_network.reachable(reachable), reachable ? "online" : "offline");
    }

    // The host is "Lesson" or "Home", which decides whether the panel follows Config. With
    // pictures set the recorder keeps the images too, for tests that compare them; the others need
    // just the count. The size defaults to an upright 414 by 736 window.
    void build(const char *host = "Lesson", int width = 414, int height = 736, bool pictures = false)
    {
        // A test may build twice, as theScreenGoneWhilePlaying() does, so whatever scene is still
        // there is closed first.
        teardown();
        QVERIFY(m_scene.open(host, width, height));
        m_window = m_scene.window();
        QVERIFY(bar());
        m_frames = std::make_unique<FrameRecorder>(panel()->videoSink(), pictures);
    }
    void teardown()
    {
        // The recorder was given the sink of a panel that belongs to the scene, so it goes before
        // the scene is closed.
        m_frames.reset();
        m_scene.close();
        m_window = nullptr;
    }
    // The lesson playback's way: show the panel, then play its video.
    void play(const QString &name)
    {
        // A panel the test has already opened is left as it is, so a home panel opened through
        // Config can be played on as well.
        if (!panel()->isVisible())
            panel()->setVisible(true);
        // Showing the panel is a request that the opening rules may refuse, for instance offline.
        // PlayVideo() on a panel that is not open does nothing, so without this check a refusal
        // would surface as a ten second timeout below.
        QVERIFY(panel()->opened());
        panel()->PlayVideo(name);
        // Three frames on the sink prove decoding and delivery, which the player's state alone
        // would not. The count runs on from build(), so a test that plays a second video in the
        // same scene and cares about its frames has to take the count itself first, as
        // aSecondVideoReplacesTheFirst() does.
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count >= 3, 10000);
    }
    // Counts the frames that arrive during the wait; qWait() keeps the event loop running, so they
    // can be delivered. A result of 0 means the picture stood still for the whole span. It blocks
    // the test for the full ms.
    int framesOver(int ms)
    {
        const int before = m_frames->count;
        QTest::qWait(ms);
        return m_frames->count - before;
    }
    // Taps as a child could: the item has to exist and be shown at that moment, so a tap on a
    // hidden sign or button fails the test with the item's name instead of passing unnoticed.
    void tapItem(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QVERIFY2(itemfinder::shown(target), qPrintable(name));
        itemfinder::tap(target);
    }
    // Plays on from a couple of seconds before the end (the slider, as a finger would).
    void nearTheEnd()
    {
        // The duration is divided by below, and the slider has no scale until the bar is fed, so
        // both must be known first.
        QTRY_VERIFY_WITH_TIMEOUT(player()->duration() > 0 && bar()->slide()->maximum() > 0, 5000);
        // Aims 2.5 s before the end: for a video of 10 s that is (10000 - 2500) / 10000 = 0.75 of
        // the travel. A video shorter than 2.5 s would give a negative share, which qMax turns
        // into the start.
        slideTo(qMax(0.0, (player()->duration() - 2500.0) / player()->duration()));
    }
    // The ended bar stands at the full length: the time reads the total twice, the thumb at the end.
    void barEndsFull()
    {
        // Checks the text, the slider's value and the drawn thumb separately, since each could
        // stop a little short of the end by itself. The thumb is held against the slider's own
        // travel property, so the check does not depend on the window's width.
        QCOMPARE(bar()->videoTime(), bar()->allTime() + QStringLiteral(" / ") + bar()->allTime());
        QCOMPARE(bar()->slide()->position(), 1.0);
        QQuickItem *thumb = item(QStringLiteral("sliderThumb"));
        QCOMPARE(thumb->x(), bar()->slide()->property("travel").toDouble());
    }
    // A press and release on the slider at a share of its travel.
    void slideTo(double share)
    {
        // The thumb's centre can only run from half a thumb inside the left edge to half a thumb
        // inside the right one. With a width of 300 and a thumb of 20, share 0 is x = 10, share
        // 0.25 is 10 + 0.25 * 280 = 80, and share 1 is 290. The point is then rounded to a whole
        // pixel, so a seek lands near the asked time, not exactly on it.
        VideoSlider *slider = bar()->slide();
        const double thumb = slider->property("thumbSize").toDouble();
        const QPoint at =
            slider->mapToScene(QPointF(thumb / 2 + share * (slider->width() - thumb), slider->height() / 2))
                .toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the test functions, so a missing decoder
        // is reported once by name and not as a timeout in each test.
        const QString missing = videofixture::missingVideoElement();
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("GStreamer lacks %1 (scripts/deps.sh installs it)").arg(missing)));
        // Registered before any scene is opened, because QML can create a ScreenStandIn only once
        // its module is known to the engine.
        qmlRegisterType<ScreenStandIn>("VideoTest", 1, 0, "ScreenStandIn");
        // The real ad controller over the scripted extension, as the usage records make it.
        QVERIFY(m_network.start());
    }
    void cleanupTestCase() { m_network.stop(); }
    // Config, Alerts, the OS name and the video server's address outlive a scene, and a failed
    // test returns before its own tidying, so all of them are set here for each test and each data
    // row. An empty OS name stands for a desktop, where the panel cannot turn; tests that need a
    // phone set it after this.
    void init()
    {
        network(true);
        testsupport::resetConfig();
        testsupport::setOsName({});
        testsupport::setVideoServer(contentBase());
        Alerts::instance()->dismiss();
    }
    void cleanup()
    {
        // The scene is closed first, while the OS name and the server it was used with are still
        // in place, and only then are these cleared.
        teardown();
        testsupport::setOsName({});
        testsupport::setVideoServer({});
    }

    // The address rule

    void addressRule_data()
    {
        // The rule goes by length alone: up to five characters name a packaged file, more mean the
        // server. Hence "abcde" is packaged without being a video name, while "ab.flv", one
        // character longer, goes to the server. All long names lead to the same server file,
        // whatever they say. The plays column holds either "server" or "packaged:" followed by the
        // asset's path.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("plays");
        QTest::newRow("A.flv, 5 characters") << "A.flv"
                                             << "packaged:Asset/Video/A.flv";
        QTest::newRow("Z.flv") << "Z.flv"
                               << "packaged:Asset/Video/Z.flv";
        QTest::newRow("5 characters of anything") << "abcde"
                                                  << "packaged:Asset/Video/abcde";
        QTest::newRow("6 characters") << "ab.flv"
                                      << "server";
        QTest::newRow("the special row") << "1702/ABC.flv"
                                         << "server";
        QTest::newRow("another long name") << "someday/other.flv"
                                           << "server";
    }
    void addressRule()
    {
        QFETCH(QString, address);
        QFETCH(QString, plays);
        // mid(9) cuts the nine characters of "packaged:", so "packaged:Asset/Video/A.flv" becomes
        // "Asset/Video/A.flv", which Assets::path() turns into a local file.
        const QUrl expected = plays == QLatin1String("server")
                                  ? QUrl(contentBase() + QStringLiteral("murrin/ABC.flv"))
                                  : QUrl::fromLocalFile(platform::Assets::path(plays.mid(9)));
        QCOMPARE(VideoGroup::addressOf(address), expected);
        BUILD();
        panel()->setVisible(true);
        // PlayVideo() is called directly and not through PLAY, which waits for frames: a row such
        // as "abcde" tests the address and need not name a video that exists.
        panel()->PlayVideo(address);
        // The panel's source() is the ruled address at once, even for the server's video, whereas
        // the player's source is the local file it really reads. The second can come later, so it
        // is waited for below.
        QCOMPARE(panel()->source(), expected);
        // The server's video plays from the cache once fetched.
        const QUrl file = expected.isLocalFile() ? expected : QUrl::fromLocalFile(VideoCache::path());
        QTRY_COMPARE_WITH_TIMEOUT(player()->source(), file, 5000);
    }

    // Frames on the panel's own sink

    void framesArriveStopWhilePausedAndRiseOnResume()
    {
        BUILD();
        // The sink the frames are counted on is the look's VideoOutput's.
        QQuickItem *surface = item(QStringLiteral("localVideo"));
        QCOMPARE(surface->property("videoSink").value<QVideoSink *>(), panel()->videoSink());
        PLAY(kServerVideo);
        // A loose lower bound: at 25 frames a second 8 is about a third of what a second holds, so
        // a slow machine passes and a stalled picture does not.
        QVERIFY(framesOver(1000) >= 8);

        tapItem(QStringLiteral("localVideo"));
        QVERIFY(panel()->stopShown());
        QVERIFY(itemfinder::shown(item(QStringLiteral("videoStopState"))));
        QCOMPARE(bar()->state(), QStringLiteral("stop"));
        QTRY_COMPARE(player()->playbackState(), QMediaPlayer::PausedState);
        // Frames already on their way when the player paused may still arrive, so they are given
        // 300 ms before the count has to be exactly zero.
        QTest::qWait(300);
        QCOMPARE(framesOver(1200), 0);

        tapItem(QStringLiteral("videoStopState"));
        QVERIFY(!panel()->stopShown());
        QCOMPARE(bar()->state(), QStringLiteral("play"));
        QVERIFY(framesOver(1200) >= 8);
    }

    void aFramesPictureIsTheLetterCard()
    {
        // The last argument makes the recorder keep the images, which near() below has to choose
        // from.
        BUILD("Lesson", 414, 736, true);
        PLAY(QStringLiteral("A.flv"));
        // In microseconds: playback has to be past 2 s, so that the frames around 1.5 s have
        // surely been recorded.
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->lastStartUs > 2000000, 10000);
        // The letter card stands still between its two names (from 1.2 s to at least 1.8 s).
        const QImage frame = m_frames->near(1.5);
        const double at = 1.5;
        const QImage decoded = videofixture::ffmpegFrame(videofixture::packagedVideo("A.flv"), at);
        // B's card at the same moment is the control: it shows that the measure can tell two
        // letters apart, so that a small difference to A's card means something.
        const QImage other = videofixture::ffmpegFrame(videofixture::packagedVideo("B.flv"), at);
        QCOMPARE(frame.size(), decoded.size());
        // Two empty images would have equal sizes and pass the comparison above. The width proves
        // that ffmpeg delivered a real picture.
        QVERIFY(decoded.width() >= 640);
        const double same = videofixture::difference(frame, decoded);
        const double differs = videofixture::difference(frame, other);
        qInfo() << "frame at" << at << "s differs from ffmpeg's by" << same << "and from B's by" << differs;
        QVERIFY2(same < 4, qPrintable(QString::number(same)));
        // The bound grows with the noise of the matching pair: if the panel's frame differs from
        // A's by 1, B's must differ by more than 12; at 3 it must be more than 20. The 8 keeps a
        // margin even when the match is perfect.
        QVERIFY2(differs > 4 * same + 8, qPrintable(QString::number(differs)));
    }

    // Taps: one pause path

    void pauseAndResumeByEveryPath_data()
    {
        // Each row names the item tapped to pause and the one tapped to resume. Whichever pair is
        // used, the panel, the bar and the player must end in the same states, so a new control
        // that pauses belongs here as a row.
        QTest::addColumn<QString>("pauseBy");
        QTest::addColumn<QString>("resumeBy");
        QTest::newRow("picture, paused sign") << "localVideo"
                                              << "videoStopState";
        QTest::newRow("picture, picture") << "localVideo"
                                          << "localVideo";
        QTest::newRow("bar, bar") << "playArea"
                                  << "playArea";
        QTest::newRow("bar, paused sign") << "playArea"
                                          << "videoStopState";
        QTest::newRow("picture, bar") << "localVideo"
                                      << "playArea";
    }
    void pauseAndResumeByEveryPath()
    {
        QFETCH(QString, pauseBy);
        QFETCH(QString, resumeBy);
        BUILD();
        PLAY(kServerVideo);
        // The text compared during the pause holds the total as well. Had the duration not arrived
        // yet, it would change that text later and look like a clock that runs on.
        QTRY_VERIFY(bar()->allTime() != QStringLiteral("00:00"));
        tapItem(pauseBy);
        // The bar, the feed and the pictures agree.
        QVERIFY(panel()->stopShown());
        QVERIFY(!panel()->playing());
        QVERIFY(!panel()->busyShown());
        QCOMPARE(bar()->state(), QStringLiteral("stop"));
        QVERIFY(item(QStringLiteral("stopBtn"))->isVisible());
        QTRY_COMPARE(player()->playbackState(), QMediaPlayer::PausedState);
        const QString shown = bar()->videoTime();
        const qint64 at = player()->position();
        // Longer than a second, because the bar shows whole seconds: a clock still running would
        // have to change its text in this time.
        QTest::qWait(1200);
        QCOMPARE(bar()->videoTime(), shown);
        QCOMPARE(player()->position(), at);
        QVERIFY(!panel()->busyShown());

        tapItem(resumeBy);
        QVERIFY(!panel()->stopShown());
        QVERIFY(!item(QStringLiteral("videoStopState"))->isVisible());
        QCOMPARE(bar()->state(), QStringLiteral("play"));
        QTRY_COMPARE(player()->playbackState(), QMediaPlayer::PlayingState);
        // The text changes on whole seconds, so up to a second of playback can pass before it
        // differs, plus the time the player takes to resume.
        QTRY_VERIFY_WITH_TIMEOUT(bar()->videoTime() != shown, 2500);
    }

    // The bar's feed and the end

    void theBarIsFedOnceTheDurationIsKnown()
    {
        BUILD();
        // Connected before the video starts, since the mistake it watches for would come early:
        // with a duration of still 0, position 0 could be taken for the end.
        QSignalSpy ends(bar(), &ControlVideoGroup::videoEndEvent);
        // Collects the totals the bar has shown, leaving out repeats, as timesChanged also comes
        // when just the running time moves. The last entry must be the file's length.
        QStringList totals;
        ControlVideoGroup *shown = bar();
        connect(shown, &ControlVideoGroup::timesChanged, shown, [&totals, shown] {
            if (totals.isEmpty() || totals.last() != shown->allTime())
                totals << shown->allTime();
        });
        PLAY(kServerVideo);
        QTRY_COMPARE_WITH_TIMEOUT(bar()->localTime(), QStringLiteral("00:02"), 5000);
        // Over HTTP the duration comes late; a fresh video never reads as ended.
        QCOMPARE(ends.count(), 0);
        QVERIFY(!panel()->replayShown());
        const QString total = totalOf(serverFile());
        QCOMPARE(bar()->allTime(), total);
        // The player counts in milliseconds and the slider in seconds.
        QCOMPARE(bar()->slide()->maximum(), player()->duration() / 1000.0);
        QCOMPARE(totals.last(), total);
        QCOMPARE(bar()->videoTime(), QStringLiteral("00:02 / ") + total);
    }

    void theEndOffersAReplay()
    {
        BUILD();
        PLAY(QStringLiteral("A.flv"));
        nearTheEnd();
        // A seek to 2.5 s before the end is not the end: the prompt may come only when the rest
        // has been played.
        QVERIFY(!panel()->replayShown());
        QTRY_VERIFY_WITH_TIMEOUT(panel()->replayShown(), 10000);
        QVERIFY(itemfinder::shown(item(QStringLiteral("videorePlayState"))));
        QCOMPARE(bar()->state(), QStringLiteral("stop"));
        // The total is checked twice, against the length the player reports and against the file
        // as measured independently.
        QCOMPARE(bar()->allTime(), ControlVideoGroup::timeText(player()->duration() / 1000.0));
        QCOMPARE(bar()->allTime(), totalOf(videofixture::packagedVideo("A.flv")));
        barEndsFull();
        QVERIFY(!panel()->busyShown());
        // The panel neither replays nor closes by itself. The replay shows once the clock reaches
        // the length; the pipeline's own end waits for the sound sink to drain, which behind a busy
        // shared sound server may not come at all (20 s and more were seen), so what is checked is
        // what the child sees: the last frames come, then none.
        QVERIFY(testsupport::waitFor([this] { return framesOver(1000) == 0; }, 20000));
        QCOMPARE(framesOver(1000), 0);
        QVERIFY(panel()->isVisible());
        QVERIFY(panel()->replayShown());

        tapItem(QStringLiteral("videorePlayState"));
        QVERIFY(!panel()->replayShown());
        QCOMPARE(bar()->state(), QStringLiteral("play"));
        QVERIFY(framesOver(1000) >= 8);
        // The replay starts from the beginning. About a second has been watched by now, so a
        // position under 2 s rules out that it went on from near the end.
        QVERIFY(player()->position() < 2000);
        QVERIFY(bar()->slide()->position() < 0.2);
        // And to the end again.
        nearTheEnd();
        QTRY_VERIFY_WITH_TIMEOUT(panel()->replayShown(), 10000);
        barEndsFull();
    }

    void letGoAtTheEndStopsThere()
    {
        BUILD();
        PLAY(kServerVideo);
        const QString total = totalOf(serverFile());
        // The slider has to be scaled to the full length before it is dragged, and the texts below
        // are compared with this total.
        QTRY_VERIFY(bar()->allTime() == total);
        // Paused first: the replay prompt then takes the paused sign's place.
        tapItem(QStringLiteral("localVideo"));
        slideTo(1.0);
        // Checked without waiting: the prompt comes with the release itself, not from the player,
        // which is paused and would not reach the end. The player's own state may follow later.
        QVERIFY(panel()->replayShown());
        QVERIFY(!panel()->stopShown());
        QCOMPARE(bar()->videoTime(), total + QStringLiteral(" / ") + total);
        barEndsFull();
        QCOMPARE(bar()->state(), QStringLiteral("stop"));
        QTRY_COMPARE(player()->playbackState(), QMediaPlayer::PausedState);
        QTest::qWait(300);
        QCOMPARE(framesOver(800), 0);
        // Back before the end: it plays from there.
        slideTo(0.25);
        QVERIFY(!panel()->replayShown());
        QCOMPARE(bar()->state(), QStringLiteral("play"));
        // Letting go before the end starts playback although the video was paused before, and the
        // second counted here includes the time the seek takes.
        QVERIFY(framesOver(1000) >= 5);
    }

    void aSeekOverHttpLandsWhereAsked()
    {
        BUILD("Lesson", 414, 736, true);
        PLAY(kServerVideo);
        QTRY_VERIFY(player()->duration() > 0);
        QTRY_VERIFY(m_frames->lastStartUs > 1000000);
        // The share of the travel that stands for 20 s: in a video of 40 s it would be 20000 /
        // 40000 = 0.5. The file must be longer than 20 s, or the share would pass 1 and the press
        // would miss the slider's end.
        const double share = 20000.0 / player()->duration();
        // Emptied just before the drag, so that the list holds what arrived from the seek on and
        // an index in it counts the pictures since then.
        m_frames->shots.clear();
        slideTo(share);
        // The value is in seconds. Half a second is allowed because the press falls on a whole
        // pixel.
        QVERIFY(qAbs(bar()->value() - 20) < 0.5);
        // The first pictures after the seek come from about 20 s, not from the start.
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->shots.size() >= 5, 8000);
        // The video was a little over 1 s in when the seek came, and the target is 20 s, so 10 s
        // parts old pictures from new ones. firstAt is then also the number of old pictures that
        // came before the first new one.
        qsizetype firstAt = -1;
        QStringList seen;
        for (qsizetype i = 0; i < m_frames->shots.size(); ++i) {
            seen << QString::number(m_frames->shots[i].startUs / 1e6, 'f', 2);
            if (firstAt < 0 && m_frames->shots[i].startUs > 10000000)
                firstAt = i;
        }
        QVERIFY2(firstAt >= 0, qPrintable(QStringLiteral("no frame from after 10 s: ") + seen.join(' ')));
        const qint64 first = m_frames->shots[firstAt].startUs;
        qInfo() << "first frame after the seek starts at" << first / 1e6 << "s; position"
                << player()->position() << "; frames since the seek:" << seen.join(' ');
        // Accepts a first picture from 17 to 23 s. The position gets one second more, since
        // playback has moved on while the five pictures were gathered.
        QVERIFY(qAbs(first / 1e6 - 20) <= 3);
        QVERIFY(qAbs(player()->position() / 1000.0 - 20) <= 4);
        // At most the pictures already decoded when the finger let go come from before.
        QVERIFY2(firstAt <= 2, qPrintable(seen.join(' ')));
        // It is the picture the file holds there.
        const QImage there = videofixture::ffmpegFrame(serverFile(), first / 1e6);
        // The file is read at the frame's own start time and not at 20 s, so a landing slightly
        // off the target does not count as a wrong picture.
        QVERIFY(videofixture::difference(m_frames->shots[firstAt].image, there) < 6);
        QTRY_VERIFY(bar()->localTime().startsWith(QStringLiteral("00:2")) ||
                    bar()->localTime().startsWith(QStringLiteral("00:1")));
    }

    // Replacing, failing, closing

    void aSecondVideoReplacesTheFirst()
    {
        BUILD();
        PLAY(QStringLiteral("A.flv"));
        // Waits until A's total stands in the bar, so that the server's total further down can
        // only have come from the second video.
        QTRY_VERIFY(bar()->allTime() == totalOf(videofixture::packagedVideo("A.flv")));
        tapItem(QStringLiteral("localVideo")); // paused...
        QVERIFY(panel()->stopShown());
        panel()->PlayVideo(kServerVideo); // ...and a fresh playback of the next
        QCOMPARE(panel()->source(), QUrl(contentBase() + QStringLiteral("murrin/ABC.flv")));
        // The pause belonged to the first video: a new PlayVideo() drops the paused sign and
        // starts playing without another tap.
        QVERIFY(!panel()->stopShown());
        QCOMPARE(bar()->state(), QStringLiteral("play"));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->allTime(), totalOf(serverFile()), 5000);
        QVERIFY(qAbs(player()->duration() / 1000.0 - videofixture::fileSeconds(serverFile())) < 0.1);
        // Ten new frames (in 1.5 s unloaded; a loaded machine decodes slower), and on past half a
        // second (at 25 frames a second, ten frames may come before it).
        const int before = m_frames->count;
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count - before >= 10, 6000);
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 500, 5000);
        // The change of video must not let the screen sleep, though the first playback ended.
        QVERIFY(Device::isKeptAwake());
    }

    void aFailingServerIsSilentAndBackStillWorks_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        // Three ways to fail: the server answers without the file, no connection is made at all,
        // and a five character name that is taken as packaged but is not there, for which the
        // server is not asked.
        QTest::newRow("404") << contentBase() + QStringLiteral("no-such-folder/") << kServerVideo;
        QTest::newRow("refused") << "http://127.0.0.1:9/" << kServerVideo;
        QTest::newRow("no such packaged video") << contentBase() << "Q.mp4";
    }
    void aFailingServerIsSilentAndBackStillWorks()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        testsupport::setVideoServer(server);
        BUILD();
        panel()->setVisible(true);
        panel()->PlayVideo(address);
        // The busy sign while the server is asked, then nothing at all.
        if (address == kServerVideo)
            QVERIFY(panel()->busyShown());
        QTRY_VERIFY_WITH_TIMEOUT(!panel()->busyShown(), 5000);
        // Time for a late frame, alert or sign to turn up before their absence is checked.
        QTest::qWait(1200);
        QCOMPARE(m_frames->count, 0);
        QVERIFY(!Alerts::instance()->shown());
        QVERIFY(!panel()->busyShown());
        QVERIFY(!panel()->replayShown());
        QVERIFY(panel()->isVisible());
        QVERIFY(itemfinder::shown(item(QStringLiteral("backBtn"))));
        tapItem(QStringLiteral("backBtn"));
        QVERIFY(!panel()->isVisible());
        QVERIFY(!Device::isKeptAwake());
        // Back closed the panel alone; the screen below did not take it as its own.
        QCOMPARE(screen()->leaves, 0);
    }

    void backKeyClosesThePanelNotTheScreen()
    {
        BUILD();
        PLAY(kServerVideo);
        // The screen below takes no touch while the panel is open.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(20, 20));
        // In this 414 by 736 window the picture is 310.5 high and centred, so it runs from about
        // 213 to 523. The two clicks lie above and below it, where a touch could fall through to
        // the screen.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(200, 700));
        QCOMPARE(screen()->taps, 0);
        screen()->backClean();
        QVERIFY(!panel()->isVisible());
        QVERIFY(!panel()->opened());
        QCOMPARE(screen()->leaves, 0);
        QCOMPARE(player()->playbackState(), QMediaPlayer::StoppedState);
        // Closing lets go of the file as well as stopping, so nothing is left to resume.
        QVERIFY(player()->source().isEmpty());
        QVERIFY(panel()->source().isEmpty());
        QCOMPARE(framesOver(800), 0);
        // The next press is the screen's own.
        screen()->backClean();
        QCOMPARE(screen()->leaves, 1);
    }

    void turnedTheBackKeyTurnsUprightFirst()
    {
        // Set before the scene is built, so that the panel finds a phone's name from the start and
        // offers to turn.
        testsupport::setOsName(QStringLiteral("Android 13"));
        BUILD();
        QVERIFY(panel()->canTurn());
        PLAY(kServerVideo);
        QVERIFY(itemfinder::shown(item(QStringLiteral("turnBtn"))));
        QQuickItem *stage = item(QStringLiteral("videoStage"));
        QQuickItem *surface = item(QStringLiteral("localVideo"));
        QQuickItem *barItem = item(QStringLiteral("controlVideo"));
        const double upright = surface->width();
        // Calls made while opening are dropped, so the list below holds what the turn alone
        // caused.
        ext()->clearCalls();
        tapItem(QStringLiteral("turnBtn"));
        QVERIFY(panel()->hasTurn());
        QVERIFY(Device::isLandscape());
        // Every banner goes in landscape.
        QCOMPARE(ext()->callNames(), QStringList{QStringLiteral("hide")});
        QTRY_VERIFY(panel()->landscape());
        // Landscape: the long side across, the picture fitted, the bar on the lower edge.
        QCOMPARE(stage->width(), 736.0);
        QCOMPARE(stage->height(), 414.0);
        QCOMPARE(surface->height(), 414.0);
        // The picture is 4:3, so the height of 414 sets its width: 414 * 4 / 3 = 552, less than
        // the 736 at hand.
        QCOMPARE(surface->width(), 552.0);
        QVERIFY(surface->width() > upright);
        // Unlike the upright layout, where the bar sits under the picture, here it lies over its
        // lower edge, as the picture takes the full height.
        QCOMPARE(barItem->y() + barItem->height(), 414.0);
        // 0.08 * 736 = 58.88; the 0.01 allows for rounding in the multiplication.
        QVERIFY(barItem->height() >= 0.08 * 736 - 0.01);
        QVERIFY(item(QStringLiteral("backBtn"))->y() < 20);
        // The window stayed upright here: the stage is turned to fit it.
        QCOMPARE(stage->rotation(), 90.0);
        const QRectF onScreen = stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height()));
        QCOMPARE(onScreen.size().toSize(), QSize(414, 736));

        ext()->clearCalls();
        // The key undoes one step at a time: the first press turns the panel upright and leaves
        // the video playing, the second closes the panel, and neither reaches the screen.
        screen()->backClean();
        QVERIFY(!panel()->hasTurn());
        QVERIFY(!Device::isLandscape());
        QTRY_VERIFY(!panel()->landscape());
        // Upright, the banner stands at the bottom again.
        QCOMPARE(ads()->localPostionStr(), QStringLiteral("bottom"));
        QCOMPARE(ext()->callNames(), QStringList{QStringLiteral("show")});
        QVERIFY(panel()->isVisible());
        QVERIFY(panel()->playing());
        QCOMPARE(surface->width(), upright);
        QCOMPARE(stage->rotation(), 0.0);
        QVERIFY(framesOver(600) >= 3);
        screen()->backClean();
        QVERIFY(!panel()->isVisible());
        QCOMPARE(screen()->leaves, 0);
    }

    void landscapeControlsHideAndComeBack()
    {
        testsupport::setOsName(QStringLiteral("Android 13"));
        BUILD();
        PLAY(kServerVideo);
        // Calls what the turn button calls; the button itself is covered by
        // turnedTheBackKeyTurnsUprightFirst().
        bar()->turnTap();
        QTRY_VERIFY(panel()->landscape());
        QVERIFY(panel()->controlsShown());
        // Once, after 3 s.
        QTest::qWait(2500);
        QVERIFY(panel()->controlsShown());
        // With the 2.5 s already waited, the controls have to go between 2.5 and 4 s after the
        // turn, which brackets the 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(!panel()->controlsShown(), 1500);
        QVERIFY(!item(QStringLiteral("controlVideo"))->isVisible());
        QVERIFY(!item(QStringLiteral("backBtn"))->isVisible());
        // A tap on the picture brings them up, the next sends them away; the video runs on.
        tapItem(QStringLiteral("localVideo"));
        QVERIFY(panel()->controlsShown());
        QVERIFY(panel()->playing());
        tapItem(QStringLiteral("localVideo"));
        QVERIFY(!panel()->controlsShown());
        QVERIFY(panel()->playing());
        // A finger held on the bar keeps it up; letting go starts the 3 s again.
        tapItem(QStringLiteral("localVideo"));
        itemfinder::press(item(QStringLiteral("videoTime")));
        // Longer than the 3 s, so a timer that went on running under the finger would have hidden
        // the bar by now.
        QTest::qWait(3500);
        QVERIFY(panel()->controlsShown());
        itemfinder::release(item(QStringLiteral("videoTime")));
        QTRY_VERIFY_WITH_TIMEOUT(!panel()->controlsShown(), 4000);
        // Paused from the bar: a tap on the picture resumes and clears the way.
        tapItem(QStringLiteral("localVideo"));
        tapItem(QStringLiteral("playArea"));
        QVERIFY(panel()->stopShown());
        // The same tap means two things in landscape: while playing it toggles the controls, while
        // paused it resumes and hides them.
        tapItem(QStringLiteral("localVideo"));
        QVERIFY(!panel()->stopShown());
        QVERIFY(!panel()->controlsShown());
        QVERIFY(panel()->playing());
    }

    void noTurnWhereTheScreenCannotTurn()
    {
        BUILD();
        QVERIFY(!panel()->canTurn());
        PLAY(QStringLiteral("A.flv"));
        QVERIFY(!item(QStringLiteral("turnBtn"))->isVisible());
        // Called directly, past the hidden button, to show that the panel itself refuses to turn
        // and does not rely on the button being out of reach.
        bar()->turnTap();
        QVERIFY(!panel()->hasTurn());
        QVERIFY(!Device::isLandscape());
    }

    void portraitLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("4") << 640 << 960;
        QTest::newRow("6") << 414 << 736;
        QTest::newRow("x") << 414 << 896;
        QTest::newRow("pad") << 683 << 911;
    }
    void portraitLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        BUILD("Lesson", width, height);
        PLAY(QStringLiteral("A.flv"));
        // The scale is the smaller of the two ratios to a 360 by 640 layout. For 640 by 960 it is
        // min(1.78, 1.5) = 1.5, so the 48 dp touch size is 72 pixels; for 414 by 736 both ratios
        // are 1.15, which gives 55.2.
        const double dp = qMin(width / 360.0, height / 640.0);
        QQuickItem *surface = item(QStringLiteral("localVideo"));
        const QRectF picture = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
        QCOMPARE(picture.width(), double(width));
        // The picture takes the full width at 4:3, so 414 wide gives 310.5 high, whatever the
        // window's height.
        QCOMPARE(picture.height(), width * 0.75);
        // Centred, to the pixel.
        QVERIFY((picture.center() - QPointF(width / 2.0, height / 2.0)).manhattanLength() <= 1);
        auto scene = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        const QRectF barRect = scene(item(QStringLiteral("controlVideo")));
        const QRectF back = scene(item(QStringLiteral("backBtn")));
        QVERIFY(qAbs(barRect.top() - picture.bottom()) <= 1);
        // The bar must meet both bounds. In the 640 wide window 0.09 * 640 = 57.6 is less than the
        // 72 pixels of 48 dp, so there the touch size decides.
        QVERIFY(barRect.height() >= 0.09 * width - 0.01 && barRect.height() >= 48 * dp);
        QVERIFY(barRect.bottom() <= height);
        QVERIFY(back.bottom() <= picture.top());
        QVERIFY(back.width() >= 48 * dp && back.height() >= 48 * dp);
        QVERIFY(back.top() >= 0);
        tapItem(QStringLiteral("localVideo"));
        const QRectF sign = scene(item(QStringLiteral("videoStopState")));
        QVERIFY((sign.center() - picture.center()).manhattanLength() <= 1);
        QVERIFY(sign.width() >= 48 * dp);
    }

    // Keeping awake

    void theScreenStaysAwakeFromPlayUntilClose()
    {
        BUILD();
        QVERIFY(!Device::isKeptAwake());
        panel()->setVisible(true);
        // It is playing that keeps the screen awake, not the open panel.
        QVERIFY(!Device::isKeptAwake());
        PLAY(QStringLiteral("A.flv"));
        QVERIFY(Device::isKeptAwake());
        tapItem(QStringLiteral("localVideo"));
        // A pause does not let the screen sleep; the hold ends when the panel closes, and the
        // three ways of closing are tried below.
        QVERIFY(Device::isKeptAwake());
        // Closed by its host.
        panel()->setVisible(false);
        QVERIFY(!Device::isKeptAwake());
        QCOMPARE(player()->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(player()->source().isEmpty());
        // Closed by back.
        PLAY(QStringLiteral("B.flv"));
        QVERIFY(Device::isKeptAwake());
        tapItem(QStringLiteral("backBtn"));
        QVERIFY(!Device::isKeptAwake());
        // Gone with its screen.
        PLAY(kServerVideo);
        QVERIFY(Device::isKeptAwake());
        // Takes the panel with it without a close or a back press, so the hold has to be released
        // on destruction. After this panel() must not be used, and only the static Device is
        // asked.
        delete screen();
        QVERIFY(!Device::isKeptAwake());
    }

    // The two hosts

    void theHomePanelFollowsConfig()
    {
        BUILD("Home");
        Config *config = Config::self();
        QVERIFY(!panel()->isVisible());
        // The address is set before the flag, because raising the flag opens the panel, which
        // reads the address at that moment.
        config->setVideoUrl(QStringLiteral("C.flv"));
        config->setVideoVisible(true);
        QVERIFY(panel()->isVisible());
        QCOMPARE(panel()->source(), VideoGroup::addressOf(QStringLiteral("C.flv")));
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count >= 3, 5000);
        tapItem(QStringLiteral("backBtn"));
        // The panel clears the flag when it is left. Otherwise Config would still say it is open,
        // and setting the flag again would be no change.
        QVERIFY(!config->videoVisible());
        QVERIFY(!panel()->isVisible());
        QVERIFY(!Device::isKeptAwake());
        // The special row's address plays the server's video; the flag cleared elsewhere closes it.
        config->setVideoUrl(QStringLiteral("1702/ABC.flv"));
        config->setVideoVisible(true);
        QCOMPARE(panel()->source(), QUrl(contentBase() + QStringLiteral("murrin/ABC.flv")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->playbackState() == QMediaPlayer::PlayingState, 5000);
        config->setVideoVisible(false);
        QVERIFY(!panel()->isVisible());
        QCOMPARE(player()->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(!Device::isKeptAwake());
        // No address: opening starts nothing.
        config->setVideoUrl({});
        config->setVideoVisible(true);
        QVERIFY(panel()->isVisible());
        QVERIFY(panel()->source().isEmpty());
        QCOMPARE(framesOver(600), 0);
    }

    void theLessonPanelNeverPlaysTheHomeVideo()
    {
        Config::self()->setVideoUrl(QStringLiteral("B.flv"));
        BUILD("Lesson");
        Config::self()->setVideoVisible(true);
        // The home flag is raised and the lesson's panel stays hidden; its host shows it directly
        // instead, and even then it does not take up the address in Config.
        QVERIFY(!panel()->isVisible());
        panel()->setVisible(true);
        QVERIFY(panel()->opened());
        QVERIFY(panel()->source().isEmpty());
        QCOMPARE(framesOver(600), 0);
        PLAY(QStringLiteral("C.flv"));
        QCOMPARE(panel()->source(), VideoGroup::addressOf(QStringLiteral("C.flv")));
        tapItem(QStringLiteral("backBtn"));
        // The home flag is the home panel's.
        QVERIFY(Config::self()->videoVisible());
        QCOMPARE(Config::self()->videoUrl(), QStringLiteral("B.flv"));
    }

    void playOnAClosedPanelDoesNothing()
    {
        BUILD();
        panel()->PlayVideo(QStringLiteral("A.flv"));
        // The address is not kept for a later opening either: the call leaves no source behind.
        QVERIFY(panel()->source().isEmpty());
        QVERIFY(!Device::isKeptAwake());
        QCOMPARE(framesOver(500), 0);
    }

    void theScreenGoneWhilePlaying()
    {
        BUILD();
        PLAY(kServerVideo);
        // A QPointer turns null when its object is deleted, so it can tell after the screen is
        // gone that the player went too and was not left playing.
        QPointer<QMediaPlayer> mediaPlayer = player();
        delete screen();
        QVERIFY(!mediaPlayer);
        QVERIFY(!Device::isKeptAwake());
        // Lets calls still queued from the playback run with the panel gone; one that reached for
        // it would show here.
        QTest::qWait(500);
        // And with the whole window, turned.
        testsupport::setOsName(QStringLiteral("Android 13"));
        BUILD();
        PLAY(kServerVideo);
        bar()->turnTap();
        QTRY_VERIFY(panel()->landscape());
        // Forgets the hide that the turn caused, so what is listed after the teardown comes from
        // the teardown.
        ext()->clearCalls();
        teardown();
        QVERIFY(!Device::isKeptAwake());
        QVERIFY(!Device::isLandscape());
        // Upright again, with the banner back at the bottom.
        QCOMPARE(ext()->callNames(), QStringList{QStringLiteral("show")});
        QCOMPARE(ads()->localPostionStr(), QStringLiteral("bottom"));
        QTest::qWait(300);
    }

    void theBackgroundPausesAndReturnLeavesItPaused_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("pauses");
        // The same inactive state pauses on a phone or tablet and not on a desktop, so the OS name
        // is part of each row. Suspended and hidden pause even with no name set.
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << QString() << true;
        QTest::newRow("hidden") << int(Qt::ApplicationHidden) << QString() << true;
        // The screen locking, a call coming in.
        QTest::newRow("inactive, a phone")
            << int(Qt::ApplicationInactive) << QStringLiteral("Android 13") << true;
        QTest::newRow("inactive, a tablet")
            << int(Qt::ApplicationInactive) << QStringLiteral("iPad OS 17") << true;
        // A desktop window that lost the focus is still in front of the child.
        QTest::newRow("inactive, a desktop") << int(Qt::ApplicationInactive) << QString() << false;
    }
    void theBackgroundPausesAndReturnLeavesItPaused()
    {
        QFETCH(int, state);
        QFETCH(QString, os);
        QFETCH(bool, pauses);
        BUILD();
        PLAY(kServerVideo);
        testsupport::setOsName(os);
        // Emitting the signal by hand does not change qGuiApp's own state, so the panel is tested
        // on the state the signal carries. The OS name is set around this one call, as it matters
        // at the moment the state changes.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationState(state));
        testsupport::setOsName({});
        if (!pauses) {
            QVERIFY(!panel()->stopShown());
            QVERIFY(panel()->playing());
            return;
        }
        QVERIFY(panel()->stopShown());
        QCOMPARE(bar()->state(), QStringLiteral("stop"));
        QTRY_COMPARE(player()->playbackState(), QMediaPlayer::PausedState);
        // Coming back must not start the sound unasked: the pause stays until the child taps.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(300);
        QVERIFY(panel()->stopShown());
        QCOMPARE(player()->playbackState(), QMediaPlayer::PausedState);
    }

    // Ads and the network

    void offlineNothingOpens_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("address");
        QTest::newRow("home, packaged") << "Home"
                                        << "A.flv";
        QTest::newRow("home, the server's") << "Home"
                                            << "1702/ABC.flv";
        QTest::newRow("lesson, packaged") << "Lesson"
                                          << "B.flv";
    }
    void offlineNothingOpens()
    {
        QFETCH(QString, host);
        QFETCH(QString, address);
        network(false);
        BUILD(qPrintable(host));
        // Counts changes of visibility, so a panel that was shown and hidden again within one call
        // would still be found out.
        QSignalSpy shows(panel(), &QQuickItem::visibleChanged);
        Config *config = Config::self();
        if (host == QLatin1String("Home")) {
            config->setVideoUrl(address);
            config->setVideoVisible(true);
            // The refusal clears the flag inside the setVideoVisible() call, so the flag can be
            // raised again once the network is back.
            QVERIFY(!config->videoVisible());
            // It never showed, not even for a moment.
            QCOMPARE(shows.count(), 0);
        } else {
            panel()->setVisible(true);
            // The opening was refused just above, so this call finds a closed panel and must leave
            // no source behind.
            panel()->PlayVideo(address);
        }
        QVERIFY(!panel()->isVisible());
        QVERIFY(!panel()->opened());
        QVERIFY(Alerts::instance()->shown());
        QCOMPARE(Alerts::instance()->text(), QStringLiteral("网络连接失败！"));
        QVERIFY(panel()->source().isEmpty());
        QVERIFY(!Device::isKeptAwake());
        QCOMPARE(framesOver(600), 0);
        QCOMPARE(screen()->leaves, 0);

        // With the network back it opens.
        Alerts::instance()->dismiss();
        network(true);
        if (host == QLatin1String("Home"))
            config->setVideoVisible(true);
        else
            panel()->setVisible(true);
        QVERIFY(panel()->opened());
        if (host == QLatin1String("Lesson"))
            panel()->PlayVideo(address);
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count >= 3, 10000);
        // The alert was dismissed before the second try, so one shown now would come from an
        // opening that was allowed.
        QVERIFY(!Alerts::instance()->shown());
    }

    void aFullScreenAdPausesWhatRanAndResumesOnlyThat_data()
    {
        QTest::addColumn<bool>("pausedBefore");
        QTest::newRow("playing when the ad came") << false;
        QTest::newRow("paused by the child before") << true;
    }
    void aFullScreenAdPausesWhatRanAndResumesOnlyThat()
    {
        QFETCH(bool, pausedBefore);
        BUILD();
        // Off by default; without it the panel ignores full-screen ads, as
        // withoutTheScreenAdOptionAdsPassBy() shows.
        panel()->setCanShowScreen(true);
        PLAY(kServerVideo);
        QTRY_VERIFY(bar()->allTime() == totalOf(serverFile()));
        if (pausedBefore)
            tapItem(QStringLiteral("localVideo"));
        // Pushed through the scripted extension, the event passes through the real controller to
        // the panel, so the controller's isScreenShow() changes along with it.
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QVERIFY(ads()->isScreenShow());
        QVERIFY(!panel()->playing());
        QVERIFY(!panel()->busyShown());
        // The ad leaves the paused sign as it was.
        QCOMPARE(panel()->stopShown(), pausedBefore);
        QTRY_COMPARE(player()->playbackState(), QMediaPlayer::PausedState);
        QTest::qWait(300);
        QCOMPARE(framesOver(1000), 0);

        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        QVERIFY(!ads()->isScreenShow());
        QCOMPARE(panel()->stopShown(), pausedBefore);
        // The panel has to remember who paused: a video stopped by the ad goes on by itself, one
        // paused by the child keeps its sign and its state.
        QCOMPARE(bar()->state(), pausedBefore ? QStringLiteral("stop") : QStringLiteral("play"));
        if (pausedBefore) {
            // Paused it was, paused it stays, until the child taps.
            QTest::qWait(300);
            QCOMPARE(framesOver(1000), 0);
            QCOMPARE(player()->playbackState(), QMediaPlayer::PausedState);
            tapItem(QStringLiteral("videoStopState"));
        }
        QVERIFY(panel()->playing());
        QVERIFY(framesOver(1200) >= 8);
    }

    void withoutTheScreenAdOptionAdsPassBy()
    {
        BUILD();
        // Taken before PLAY, since opening the panel is when an ad could be asked for.
        const int asked = ext()->count(QStringLiteral("showInterstitial"));
        PLAY(kServerVideo);
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QVERIFY(panel()->playing());
        QVERIFY(framesOver(800) >= 5);
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        // Nor was an ad asked for.
        QCOMPARE(ext()->count(QStringLiteral("showInterstitial")), asked);
    }

    void anAdAskedForOnOpeningHoldsTheStart()
    {
        BUILD("Home");
        panel()->setCanShowScreen(true);
        // The counted rule asks for an ad on every third call, the next one when watchTime mod 3 = 1.
        ext()->push(QStringLiteral("interstitial_cache_ok"));
        // Brings the counter to where the next request shows an ad, whatever earlier tests left in
        // it: a remainder of 0 takes one more call, a remainder of 2 takes two. After each call
        // the extension reports an ad as loaded again.
        while (ads()->watchTime() % 3 != 1) {
            ads()->showScreenAd();
            ext()->push(QStringLiteral("interstitial_cache_ok"));
        }
        const int asked = ext()->count(QStringLiteral("showInterstitial"));
        QSignalSpy closed(ads(), &CustomAdvertise::screenClose);
        Config::self()->setVideoUrl(QStringLiteral("A.flv"));
        Config::self()->setVideoVisible(true);
        QVERIFY(panel()->opened());
        QCOMPARE(ext()->count(QStringLiteral("showInterstitial")), asked + 1);
        // Nothing starts under the ad that is on its way, or on screen.
        QCOMPARE(panel()->source(), VideoGroup::addressOf(QStringLiteral("A.flv")));
        QVERIFY(!panel()->playing());
        QCOMPARE(framesOver(800), 0);
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QCOMPARE(framesOver(500), 0);
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        QCOMPARE(closed.count(), 1);
        // Started by the closing ad, with no tap and no paused sign in between.
        QVERIFY(panel()->playing());
        QTRY_VERIFY_WITH_TIMEOUT(m_frames->count >= 3, 5000);
        QVERIFY(!panel()->stopShown());
        // Closing the panel stops the listening.
        tapItem(QStringLiteral("backBtn"));
        // A whole ad passes after the panel has closed. Were it still listening, the closing event
        // could start the video again behind a hidden panel.
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        QVERIFY(!panel()->isVisible());
        QVERIFY(panel()->source().isEmpty());
        QCOMPARE(framesOver(500), 0);
    }

    void theBusySignShowsOnlyWhileWaiting()
    {
        BUILD();
        PLAY(kServerVideo);
        QTRY_VERIFY(!panel()->busyShown());
        // Steady playback: the sign never flickers on with each whole second.
        bool busy = false;
        VideoGroup *seen = panel();
        // The watch ends with this test, not with the panel (which outlives it until cleanup).
        QObject watch;
        // Looks at the sign on each picturesChanged, so a flicker too short for a check at the end
        // is caught. The connection hangs on watch, which is declared after busy and so is
        // destroyed before it.
        connect(seen, &VideoGroup::picturesChanged, &watch,
                [&busy, seen] { busy = busy || seen->busyShown(); });
        // Long enough for the running time to pass several whole seconds, the moments at which the
        // sign might flicker.
        QTest::qWait(3000);
        QVERIFY(!busy);
        tapItem(QStringLiteral("localVideo"));
        QTest::qWait(1200);
        QVERIFY(!busy);
    }
};

// The application object comes first, since windows, timers and the media player need it, and it
// is prepared before any scene is opened. Qt Test's result is returned, so the process exits with
// zero only when no test failed.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition::prepareApplication();
    TestVideoPanel test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_video_panel.moc"
