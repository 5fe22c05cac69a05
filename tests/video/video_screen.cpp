// The video panel in a real X window (GL scene graph, not the offscreen one, whose VideoOutput
// draws black): the picture on screen is the video's own, and pictures of the panel at the four
// simulated phones, upright and turned, playing, paused and at the end, go to the build tree for a
// person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <memory>

#include "composition.h"
#include "config.h"
#include "device.h"
#include "testsupport.h"
#include "videoscene.h"

using itemfinder::find;

namespace {
using videofixture::contentBase;

// Grows the item's scene rectangle outward to whole pixels, so a height of 310.5 comes back as 311
// or 312. The result also indexes the grabbed image, which holds while one scene unit is one image
// pixel.
QRect sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}
} // namespace

class VideoScreen : public QObject {
    Q_OBJECT

    videofixture::Network m_network;
    videofixture::Scene m_scene;
    // Borrowed: the window belongs to the scene's QML engine and dies with it, so it is valid only
    // from build() to teardown().
    QQuickWindow *m_window = nullptr;
    QString m_dir = QStringLiteral(MURRIN_SCREENSHOT_DIR);

    VideoGroup *panel() const { return m_scene.panel(); }
    QQuickItem *item(const QString &name) const { return m_scene.item(name); }

    void build(int width, int height)
    {
        // open() closes the former scene first, so a case may build twice without a teardown() in
        // between.
        QVERIFY(m_scene.open("Lesson", width, height));
        m_window = m_scene.window();
    }
    void teardown()
    {
        m_scene.close();
        m_window = nullptr;
    }
    // Plays a video until its picture stands in the middle of the card (the letter card stands
    // still from 1.2 s to at least 1.8 s of a letter video, between its two names), with a frame drawn since.
    void playToTheCard(const QString &name)
    {
        panel()->setVisible(true);
        QVERIFY(panel()->opened());
        // The spy and the recorder are both set up before PlayVideo, so no early frame is missed.
        QSignalSpy drawn(m_window, &QQuickWindow::frameSwapped);
        // A busy machine drops late frames while the position runs on: wait for a picture of then.
        FrameRecorder frames(panel()->videoSink());
        panel()->PlayVideo(name);
        // The position is in milliseconds and the frame's start in microseconds: both mean 1.2 s,
        // well inside the 0.5 s to 2.6 s of the card. lastStartUs begins at -1, so a video that
        // delivers no frame times out here.
        QTRY_VERIFY_WITH_TIMEOUT(panel()->player()->position() > 1200 && frames.lastStartUs > 1200000, 10000);
        // Swaps counted during the wait say nothing about the new picture. The first one after it
        // may still show a scene prepared earlier, so two are asked for.
        drawn.clear();
        QTRY_VERIFY(drawn.count() >= 2);
    }
    // False when the grab is empty or the file can't be written. The path is logged before either
    // is known.
    bool save(const QString &name)
    {
        const QImage image = m_window->grabWindow();
        const QString path = QDir(m_dir).filePath(name + QStringLiteral(".png"));
        qInfo().noquote() << "wrote" << path;
        return !image.isNull() && image.save(path);
    }
    void slideToTheEnd()
    {
        // A press and release without a move, 2 pixels inside the right edge: on a slider 300 wide
        // that is x = 298. Scene coordinates serve as window coordinates for the mouse events.
        VideoSlider *slider = panel()->controlVideo()->slide();
        const QPoint end = slider->mapToScene(QPointF(slider->width() - 2, slider->height() / 2)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, {}, end);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, end);
    }
    // Keeps the event loop running for a fixed time, so that the change just made is drawn before
    // the grab. It checks nothing itself.
    void settle() { QTest::qWait(400); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run in an X window (under Xvfb)");
        QDir().mkpath(m_dir);
        const QString missing = videofixture::missingVideoElement();
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("GStreamer lacks %1 (scripts/deps.sh installs it)").arg(missing)));
        qmlRegisterType<ScreenStandIn>("VideoTest", 1, 0, "ScreenStandIn");
        QVERIFY(m_network.start());
        testsupport::setVideoServer(contentBase());
    }
    void cleanupTestCase()
    {
        teardown();
        testsupport::setOsName({});
        m_network.stop();
    }

    void theVideosPictureIsOnScreen()
    {
        build(414, 736);
        playToTheCard(QStringLiteral("A.flv"));
        // The video plays on during the grab. The card stands still until 2.6 s, so the picture
        // can be held against a frame decoded at 1.5 s.
        const QImage screen = m_window->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRect surface = sceneRect(item(QStringLiteral("localVideo")));
        // A 4:3 picture 414 wide is 310.5 high; the tolerance takes in the rounding done by
        // sceneRect().
        QVERIFY(qAbs(surface.width() - 414) <= 1 && qAbs(surface.height() - 310.5) <= 1.5);
        // Clear of the picture's rim, where scaling smears the edge.
        const QRect inner = surface.adjusted(4, 4, -4, -4);
        const QImage shown = screen.copy(inner);
        const QImage a = videofixture::ffmpegFrame(videofixture::packagedVideo(QStringLiteral("A.flv")), 1.5);
        const QImage b = videofixture::ffmpegFrame(videofixture::packagedVideo(QStringLiteral("B.flv")), 1.5);
        // Scales the decoded frame to the whole surface first and cuts afterwards, so both
        // pictures lose the same rim. With the surface at (0, 200), inner starts at (4, 204) and
        // the cut at (4, 4).
        auto crop = [&](const QImage &frame) {
            const QImage scaled =
                frame.scaled(surface.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return scaled.copy(inner.translated(-surface.topLeft()));
        };
        const double same = videofixture::difference(shown, crop(a));
        const double other = videofixture::difference(shown, crop(b));
        QImage dark(shown.size(), QImage::Format_RGB32);
        dark.fill(Qt::black);
        const double black = videofixture::difference(shown, dark);
        qInfo() << "on screen, the picture differs from A's frame by" << same << ", from B's by" << other
                << ", from black by" << black;
        // The limits work together: a small distance from A alone could also come from two videos
        // that look alike. With A at 5, B must lie beyond 16.
        QVERIFY2(same < 8, qPrintable(QString::number(same)));
        QVERIFY2(other > 2 * same + 6, qPrintable(QString::number(other)));
        // The distance from black is simply the mean channel value, so this asks for a bright
        // picture.
        QVERIFY2(black > 150, qPrintable(QString::number(black)));
    }

    // Sizes are given upright; pictures() swaps them for the turned half. Each row writes six
    // files.
    void pictures_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("4") << "4" << 640 << 960;
        QTest::newRow("6") << "6" << 414 << 736;
        QTest::newRow("x") << "x" << 414 << 896;
        QTest::newRow("pad") << "pad" << 683 << 911;
    }
    void pictures()
    {
        QFETCH(QString, phone);
        QFETCH(int, width);
        QFETCH(int, height);
        testsupport::setOsName(QStringLiteral("Android 13"));
        const QString stem = QStringLiteral("video-") + phone;

        build(width, height);
        playToTheCard(QStringLiteral("C.flv"));
        QVERIFY(save(stem + QStringLiteral("-portrait-playing")));
        itemfinder::tap(item(QStringLiteral("localVideo")));
        settle();
        QVERIFY(save(stem + QStringLiteral("-portrait-paused")));
        slideToTheEnd();
        // Checked without waiting, so the slider's release must bring up replay by itself; only
        // the drawing needs settle().
        QVERIFY(panel()->replayShown());
        settle();
        QVERIFY(save(stem + QStringLiteral("-portrait-replay")));

        // Turned: the phone's window lies on its side.
        build(height, width);
        playToTheCard(QStringLiteral("C.flv"));
        itemfinder::tap(item(QStringLiteral("turnBtn")));
        QTRY_VERIFY(panel()->landscape());
        // The window is already wide, so landscape must not rotate the stage on top of that.
        QCOMPARE(item(QStringLiteral("videoStage"))->rotation(), 0.0);
        settle();
        QVERIFY(save(stem + QStringLiteral("-landscape-playing")));
        // Turned, the tap goes to playArea instead of localVideo.
        itemfinder::tap(item(QStringLiteral("playArea")));
        settle();
        QVERIFY(save(stem + QStringLiteral("-landscape-paused")));
        slideToTheEnd();
        QVERIFY(panel()->replayShown());
        settle();
        QVERIFY(save(stem + QStringLiteral("-landscape-replay")));
        teardown();
        testsupport::setOsName({});
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition::prepareApplication();
    // Declared after app, so the scene and its window are destroyed while the application still
    // exists.
    VideoScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "video_screen.moc"
