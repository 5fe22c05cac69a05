// One right pair as a child hears it: the letter's name after the first pick, the rising chime
// after the second, read back from the null sink of a sound server of this test alone.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "gamescene.h"
#include "heardmain.h"
#include "listening.h"
#include "soundprobe.h"

using gamescene::Scene;
using soundprobe::SinkMonitor;

using namespace listening;

namespace {
// The right-pair chime ends on a held G6.
constexpr double G6 = 1567.98;

QString describe(const QList<double> &track, qsizetype from)
{
    QString s;
    for (qsizetype i = from; i < track.size(); ++i)
        s += track[i] >= 0.1           ? QLatin1Char('#')
             : track[i] >= SOUND_HEARD ? QLatin1Char('-')
                                       : QLatin1Char('.');
    return s;
}
} // namespace

class TestGameHeard : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Scene> m_scene;

private slots:
    void initTestCase()
    {
        m_scene = std::make_unique<Scene>();
        QVERIFY(m_scene->build(m_dir.filePath(QStringLiteral("store.sqlite"))));
    }
    void cleanupTestCase() { m_scene.reset(); }

    void oneRightPairIsHeard()
    {
        Scene &s = *m_scene;
        // The board without its music, so that only the cues sound.
        s.surface()->setVisible(true);
        s.surface()->setAc(ControlGame::getInstance()->localAc);
        QVERIFY(s.settle());
        CustomPlayMp3 *cue = CustomPlayMp3::getStance();

        SinkMonitor monitor;
        QVERIFY(monitor.start());
        QTest::qWait(300);
        const qsizetype quiet = monitor.size();
        QVERIFY2(monitor.firstAbove(SOUND_HEARD) < 0, "the sink is not quiet before the first pick");

        s.touch(QStringLiteral("A"));
        QCOMPARE(cue->mp3Url(), QStringLiteral("Asset/Music/A.mp3"));
        QTRY_VERIFY_WITH_TIMEOUT(monitor.firstAbove(0.05, quiet) >= 0, 3000);
        const qsizetype letterAt = monitor.firstAbove(0.05, quiet);
        QTest::qWait(700);

        const qsizetype second = monitor.size();
        s.touch(QStringLiteral("a"));
        QCOMPARE(cue->mp3Url(), QStringLiteral("views/Game/Music/2.mp3"));
        QCOMPARE(ControlGame::getInstance()->rightNum(), 1);
        QTest::qWait(1500);
        monitor.stop();

        const QList<double> g6 = monitor.toneTrack(G6, WINDOW_MS);
        const qsizetype secondWindow = second / WINDOW;
        // The held G6: a run of windows after the second pick, none while the letter spoke.
        const auto after = soundprobe::runs(g6.mid(secondWindow), TONE_PRESENT, 4);
        QVERIFY2(!after.isEmpty(), qPrintable(describe(g6, secondWindow)));
        QVERIFY2(soundprobe::runs(g6.mid(quiet / WINDOW, secondWindow - quiet / WINDOW), TONE_PRESENT, 4)
                     .isEmpty(),
                 qPrintable(describe(g6.mid(0, secondWindow), quiet / WINDOW)));
        // The letter started within a moment of the pick.
        QVERIFY((letterAt - quiet) / double(SinkMonitor::RATE) < 1.5);
    }

    // The tip says the picked letter's name again, heard at the sink.
    void theTipIsHeard()
    {
        Scene &s = *m_scene;
        s.surface()->setAc(ControlGame::getInstance()->localAc);
        // The tip is for a game in play: timed, without its music so that only the tip sounds.
        ControlGame::getInstance()->continueGame();
        CustomPlayMp3Back::getStance()->cleanMp3();
        QVERIFY(s.settle());
        s.touch(QStringLiteral("g"));
        // The pick's own cue ends first.
        QTest::qWait(1500);

        SinkMonitor monitor;
        QVERIFY(monitor.start());
        QTest::qWait(300);
        const qsizetype quiet = monitor.size();
        QVERIFY2(monitor.firstAbove(SOUND_HEARD) < 0, "the sink is not quiet before the tip");
        itemfinder::tap(s.item(QStringLiteral("tipBtn")));
        QCOMPARE(CustomPlayMp3::getStance()->mp3Url(), QStringLiteral("Asset/Music/G.mp3"));
        QVERIFY(s.cellOf(QStringLiteral("G"))->property("hinted").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(monitor.firstAbove(0.05, quiet) >= 0, 3000);
        monitor.stop();
        QVERIFY((monitor.firstAbove(0.05, quiet) - quiet) / double(SinkMonitor::RATE) < 1.5);
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestGameHeard>(argc, argv);
}

#include "tst_game_heard.moc"
