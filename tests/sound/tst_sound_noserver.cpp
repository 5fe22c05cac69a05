// No sound server at all (PULSE_SERVER names a socket that does not exist): every sound call
// returns, clicks end, and the app goes on.
#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "custommic.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "customsoundeffect.h"
#include "soundprobe.h"
#include "testsupport.h"

using soundprobe::fixture;
using State = Mp3Player::State;

// The tests use a 10 ms timer as a heartbeat. Its count rises only while the event loop turns, so
// a sound call that blocks the thread shows up as missing ticks.
class TestSoundNoServer : public QObject {
    Q_OBJECT
private slots:
    // When this fails, Qt Test runs none of the test functions, so they cannot pass merely because
    // a device was there after all.
    void initTestCase() { QVERIFY(QMediaDevices::defaultAudioOutput().isNull()); }

    void clicksReturnAndEnd()
    {
        CustomSoundEffect *click = CustomSoundEffect::getInstance();
        QVERIFY(click->setClip(fixture("click.wav")));
        int ticks = 0;
        QTimer beat;
        connect(&beat, &QTimer::timeout, this, [&] { ++ticks; });
        beat.start(10);
        for (int i = 0; i < 3; ++i)
            click->playSound();
        QTRY_COMPARE_WITH_TIMEOUT(click->playingCount(), 0, 5000);
        // playingCount() may already be 0 before the timer has fired at all, so this waits for the
        // beat instead of checking once.
        QTRY_VERIFY(ticks > 5);
        // The packaged click too.
        testsupport::reset<CustomSoundEffect>();
        CustomSoundEffect::getInstance()->playSound();
        QTRY_COMPARE_WITH_TIMEOUT(CustomSoundEffect::getInstance()->playingCount(), 0, 5000);
    }

    void playRequestsReturnAndTheAppGoesOn()
    {
        CustomPlayMp3 *fg = CustomPlayMp3::getStance();
        QSignalSpy finished(fg, &CustomPlayMp3::mp3PlayFinsih);
        QSignalSpy failed(fg, &CustomPlayMp3::loadError);
        int ticks = 0;
        QTimer beat;
        connect(&beat, &QTimer::timeout, this, [&] { ++ticks; });
        beat.start(10);
        fg->playMp3(fixture("tone440.mp3"));
        // This comes before the event loop has turned for the first request, so the wait below
        // accepts one or more endings, not exactly one.
        fg->playMp3(QStringLiteral("Asset/Music/A.mp3"));
        // However the backend treats a missing device, the request ends one way or the other.
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() + failed.count() >= 1, 15000);
        QVERIFY(ticks > 5);
        fg->playMp3(fixture("tone1000.mp3"));
        fg->stopMp3Sound();
        // The first call mutes and the second unmutes, which asks for the last address again and
        // leaves the mute setting as it was.
        fg->controlMp3();
        fg->controlMp3();
        fg->cleanMp3();
        QCOMPARE(fg->state(), State::Idle);

        CustomPlayMp3Back *bg = CustomPlayMp3Back::getStance();
        bg->controlVolume(0.5);
        bg->playMp3(fixture("long440.mp3"));
        QTest::qWait(500);
        bg->controlVolume(0.2);
        bg->stopMp3Sound();
        bg->cleanMp3();
        QCOMPARE(bg->state(), State::Idle);
        const int before = ticks;
        QTRY_VERIFY(ticks > before + 5);
    }

    void recorderWithoutMicrophoneDoesNothing()
    {
        CustomMic *mic = CustomMic::getInstance();
        QVERIFY(!mic->microphone());
        QByteArray take;
        mic->startRecord(&take);
        QCOMPARE(mic->canRecord, false);
        QTest::qWait(300);
        mic->stopRecord();
        QVERIFY(take.isEmpty());
        // cleanAll also gives up the single instance, so mic must not be used after this call.
        mic->cleanAll();
        QVERIFY(!murrin::SingleInstance<CustomMic>::existing());
    }
};

int main(int argc, char *argv[])
{
    // Declared first so that it exists before the test object and is destroyed after it.
    QGuiApplication app(argc, argv);
    TestSoundNoServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_noserver.moc"
