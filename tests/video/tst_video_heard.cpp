// What the video panel plays, heard at a sound server of the test's own: sound while it plays,
// none while paused, none after a second video cuts the first, and none after the screen holding
// the panel goes away while it plays.
#include <QGuiApplication>
#include <QSignalSpy>
#include <memory>

#include "composition.h"
#include "config.h"
#include "device.h"
#include "heardmain.h"
#include "listening.h"
#include "soundprobe.h"
#include "testsupport.h"
#include "videoscene.h"

using itemfinder::find;
using soundprobe::SinkMonitor;

namespace {
constexpr qsizetype RATE = SinkMonitor::RATE;
constexpr double HEARD = listening::SOUND_HEARD;
constexpr double SILENT = listening::QUIET_VIDEO;
using videofixture::contentBase;

} // namespace

class TestVideoHeard : public QObject {
    Q_OBJECT

    videofixture::Network m_network;
    SinkMonitor m_monitor;
    videofixture::Scene m_scene;
    QQuickWindow *m_window = nullptr;

    VideoGroup *panel() const { return m_scene.panel(); }
    // The level at the sink over the last ms milliseconds.
    double lastLevel(int ms) const
    {
        return m_monitor.rms(m_monitor.size() - RATE * ms / 1000, m_monitor.size());
    }
    qsizetype now() const { return m_monitor.size(); }
    // Some 100 ms window since from was heard.
    bool heardSince(qsizetype from) const
    {
        const auto track = m_monitor.rmsTrack(100);
        for (qsizetype i = from / (RATE / 10); i < track.size(); ++i)
            if (track[i] > HEARD)
                return true;
        return false;
    }
    QString describe(qsizetype from) const
    {
        QStringList levels;
        const auto track = m_monitor.rmsTrack(100);
        for (qsizetype i = from / (RATE / 10); i < track.size(); ++i)
            levels << QString::number(track[i], 'f', 3);
        return levels.join(QLatin1Char(' '));
    }

    void build()
    {
        QVERIFY(m_scene.open());
        m_window = m_scene.window();
    }
    void teardown()
    {
        m_scene.close();
        m_window = nullptr;
    }
    void play(const QString &name)
    {
        panel()->setVisible(true);
        QVERIFY(panel()->opened());
        panel()->PlayVideo(name);
        QTRY_VERIFY_WITH_TIMEOUT(panel()->player()->playbackState() == QMediaPlayer::PlayingState &&
                                     panel()->player()->position() > 0,
                                 10000);
    }

private slots:
    void initTestCase()
    {
        const QString missing = videofixture::missingVideoElement();
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("GStreamer lacks %1 (scripts/deps.sh installs it)").arg(missing)));
        qmlRegisterType<ScreenStandIn>("VideoTest", 1, 0, "ScreenStandIn");
        QVERIFY(m_network.start());
        testsupport::setVideoServer(contentBase());
        // The media backend's first pipeline takes long to build; not inside a measurement.
        build();
        play(QStringLiteral("A.flv"));
        teardown();
    }
    void cleanupTestCase()
    {
        testsupport::setVideoServer({});
        m_network.stop();
    }
    void init()
    {
        testsupport::resetConfig();
        QVERIFY(m_network.reachable(true));
        QVERIFY(m_monitor.start());
        build();
    }
    void cleanup()
    {
        teardown();
        m_monitor.stop();
    }

    void heardWhilePlayingSilentWhilePaused()
    {
        play(QStringLiteral("A.flv"));
        QTest::qWait(1200);
        const qsizetype from = now();
        QVERIFY2(lastLevel(700) > HEARD, qPrintable(describe(0)));
        itemfinder::tap(find(m_window, QStringLiteral("localVideo")));
        QVERIFY(panel()->stopShown());
        QTest::qWait(500);
        const qsizetype quiet = now();
        QTest::qWait(1000);
        QVERIFY2(m_monitor.rms(quiet, now()) < SILENT, qPrintable(describe(from)));
        itemfinder::tap(find(m_window, QStringLiteral("videoStopState")));
        // Heard again soon after the tap (within 0.7 s unloaded; a loaded machine resumes later).
        const qsizetype resumed = now();
        QTRY_VERIFY2_WITH_TIMEOUT(heardSince(resumed), qPrintable(describe(from)), 3000);
    }

    void aSecondVideoCutsTheFirst()
    {
        play(QStringLiteral("A.flv"));
        // Into the letter's first name (from 0.72 s).
        QTRY_VERIFY_WITH_TIMEOUT(panel()->player()->position() > 1150, 5000);
        QVERIFY2(lastLevel(300) > HEARD, qPrintable(describe(0)));
        // The server's video opens with 1.6 s of silence under its title: whatever sounds then
        // is the first video's.
        const qsizetype cut = now();
        panel()->PlayVideo(QStringLiteral("1702/ABC.flv"));
        QTRY_VERIFY_WITH_TIMEOUT(panel()->player()->position() > 1100, 10000);
        const qsizetype settled = cut + RATE * 4 / 10;
        QVERIFY2(m_monitor.rms(settled, now()) < SILENT, qPrintable(describe(cut)));
        // Then the letters are named.
        QTRY_VERIFY_WITH_TIMEOUT(panel()->player()->position() > 2600, 5000);
        QVERIFY2(lastLevel(600) > HEARD, qPrintable(describe(cut)));
    }

    void theScreenGoneWhilePlayingIsSilentAfter()
    {
        play(QStringLiteral("1702/ABC.flv"));
        QTRY_VERIFY_WITH_TIMEOUT(panel()->player()->position() > 2600, 10000);
        QVERIFY2(lastLevel(600) > HEARD, qPrintable(describe(0)));
        const qsizetype gone = now();
        delete find(m_window, QStringLiteral("screen"));
        QVERIFY(!panel());
        QTest::qWait(400);
        const qsizetype from = now();
        QTest::qWait(1500);
        QVERIFY2(m_monitor.rms(from, now()) < SILENT, qPrintable(describe(gone)));
        QVERIFY(!platform::Device::isKeptAwake());
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestVideoHeard>(argc, argv, murrin::Composition::prepareApplication);
}

#include "tst_video_heard.moc"
