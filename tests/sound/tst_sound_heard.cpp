// What the players and the click put on the null sink, read back from its monitor. The test runs
// its own sound server so that no other test's sound mixes in.
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <algorithm>

#include "assets.h"
#include "clipvoice.h"
#include "custommic.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "customsoundeffect.h"
#include "internal/soundoverrides.h"
#include "listening.h"
#include "soundprobe.h"
#include "testsupport.h"
#include "waitfor.h"

using soundprobe::fixture;
using soundprobe::SinkMonitor;
using State = Mp3Player::State;

using namespace listening;

namespace {

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Windows of track from..to (window indexes) that reach threshold.
QList<double> above(const QList<double> &track, double threshold, qsizetype from = 0, qsizetype to = -1)
{
    QList<double> out;
    if (to < 0 || to > track.size())
        to = track.size();
    for (qsizetype i = from; i < to; ++i)
        if (track[i] >= threshold)
            out.append(track[i]);
    return out;
}

QString describe(const QList<double> &track)
{
    QString s;
    for (double v : track)
        s += v >= TONE_FULL     ? QLatin1Char('#')
             : v >= 0.1         ? QLatin1Char('+')
             : v >= SOUND_HEARD ? QLatin1Char('-')
                                : QLatin1Char('.');
    return s;
}
} // namespace

class TestSoundHeard : public QObject {
    Q_OBJECT
    CustomPlayMp3 *fg() { return CustomPlayMp3::getStance(); }
    CustomPlayMp3Back *bg() { return CustomPlayMp3Back::getStance(); }
    SinkMonitor monitor;

    // Waits until the tone has been heard for the given time.
    bool waitHeard(double frequency, int ms, int timeoutMs = 6000)
    {
        const int windows = ms / WINDOW_MS;
        return testsupport::waitFor(
            [&] {
                // A run anywhere since this test's monitor started counts, even if the tone has ended
                // by the time the check comes round; one window dropped by a loaded machine is forgiven.
                const auto track = monitor.toneTrack(frequency, WINDOW_MS);
                int run = 0;
                bool gap = false;
                for (double v : track) {
                    if (v >= TONE_PRESENT) {
                        ++run;
                        gap = false;
                    } else if (run > 0 && !gap) {
                        gap = true;
                    } else {
                        run = 0;
                        gap = false;
                    }
                    if (run >= windows)
                        return true;
                }
                return false;
            },
            timeoutMs);
    }

private slots:
    void initTestCase()
    {
        // The media backend's first pipeline takes long to build; not inside a measurement.
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("short.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QStringList inputs;
        for (const QAudioDevice &d : QMediaDevices::audioInputs())
            inputs << QString::fromUtf8(d.id());
        qInfo() << "default input" << QMediaDevices::defaultAudioInput().id() << "inputs" << inputs;
    }
    void init()
    {
        QVERIFY(monitor.start());
        QTest::qWait(200);
    }
    void cleanup()
    {
        monitor.stop();
        testsupport::reset<CustomPlayMp3>();
        testsupport::reset<CustomPlayMp3Back>();
        testsupport::reset<CustomSoundEffect>();
    }

    void onlyTheNewestRequestIsHeard()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("tone440.mp3"));
        fg()->playMp3(fixture("tone1000.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QTest::qWait(300);
        const auto t440 = monitor.toneTrack(440, WINDOW_MS);
        const auto t1000 = monitor.toneTrack(1000, WINDOW_MS);
        QVERIFY2(soundprobe::countAbove(t440, TONE_PRESENT) == 0, qPrintable(describe(t440)));
        // Nearly the whole second of the second sound, at its own level.
        QVERIFY2(soundprobe::countAbove(t1000, 0.4) >= 40, qPrintable(describe(t1000)));
    }

    void aNewRequestCutsOffThePlayingSound()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("long440.mp3"));
        QVERIFY(waitHeard(440, 300));
        fg()->playMp3(fixture("tone1000.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QTest::qWait(300);
        const auto t440 = monitor.toneTrack(440, WINDOW_MS);
        const auto t1000 = monitor.toneTrack(1000, WINDOW_MS);
        const auto runs1000 = soundprobe::runs(t1000, 0.1);
        QCOMPARE(runs1000.size(), 1);
        const int firstOf1000 = runs1000.first().first;
        QVERIFY2(soundprobe::countAbove(t440.mid(firstOf1000 + 1), TONE_PRESENT) == 0,
                 qPrintable(describe(t440)));
        QVERIFY2(soundprobe::countAbove(t440, TONE_PRESENT) < 100, qPrintable(describe(t440)));
    }

    void muteSilencesAndUnmuteReplaysFromTheStart()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("marker.mp3"));
        // Past the 1000 Hz opening, into the 440 Hz part.
        QVERIFY(waitHeard(440, 300));
        fg()->controlMp3();
        QVERIFY(fg()->mp3IsStop());
        QTest::qWait(600);
        const qsizetype quietEnd = monitor.size();
        fg()->controlMp3();
        QVERIFY(!fg()->mp3IsStop());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QTest::qWait(300);

        // Silent while muted (a margin for the monitor's own delay).
        QVERIFY2(monitor.rms(quietEnd - SinkMonitor::RATE * 3 / 10, quietEnd) < 0.01,
                 qPrintable(QString::number(monitor.rms(quietEnd - SinkMonitor::RATE * 3 / 10, quietEnd))));
        const auto t1000 = monitor.toneTrack(1000, WINDOW_MS);
        const auto t440 = monitor.toneTrack(440, WINDOW_MS);
        // The opening is heard twice: the replay starts from the beginning, and plays through.
        const auto openings = soundprobe::runs(t1000, TONE_RUN, 5);
        QVERIFY2(openings.size() == 2, qPrintable(describe(t1000)));
        const int replay = openings[1].first;
        QVERIFY2(soundprobe::countAbove(t440.mid(replay), TONE_FULL) >= 50, qPrintable(describe(t440)));
    }

    void stopSilencesAtOnce()
    {
        fg()->playMp3(fixture("long440.mp3"));
        QVERIFY(waitHeard(440, 300));
        fg()->stopMp3Sound();
        const qsizetype stoppedAt = monitor.size();
        QTest::qWait(1200);
        const qsizetype settled = stoppedAt + SinkMonitor::RATE / 5;
        QVERIFY2(monitor.rms(settled, monitor.size()) < QUIET_PLAYER,
                 qPrintable(describe(monitor.toneTrack(440, WINDOW_MS))));
    }

    void backgroundVolume_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before a sound") << QStringLiteral("before");
        QTest::newRow("during a sound") << QStringLiteral("during");
        QTest::newRow("after cleanMp3") << QStringLiteral("after");
    }
    void backgroundVolume()
    {
        QFETCH(QString, when);
        // The fixture tone has amplitude 0.5; the volume scales it linearly.
        double expected = 0;
        qsizetype measureFrom = 0;
        if (when == QLatin1String("before")) {
            bg()->controlVolume(0.5);
            QVERIFY(!bg()->hasSoundForm());
            bg()->playMp3(fixture("long440.mp3"));
            expected = 0.25;
        } else if (when == QLatin1String("during")) {
            bg()->controlVolume(1);
            bg()->playMp3(fixture("long440.mp3"));
            QVERIFY(waitHeard(440, 400));
            const auto early = monitor.toneTrack(440, WINDOW_MS);
            QVERIFY2(std::abs(median(above(early, TONE_PRESENT)) - TONE_AMPLITUDE) < 0.05,
                     qPrintable(describe(early)));
            bg()->controlVolume(0.5);
            measureFrom = monitor.size() / WINDOW + 10;
            expected = 0.25;
        } else {
            bg()->controlVolume(1);
            bg()->playMp3(fixture("long440.mp3"));
            bg()->cleanMp3();
            bg()->controlVolume(0.25);
            QVERIFY(!bg()->hasSoundForm());
            QCOMPARE(bg()->state(), State::Idle);
            QTest::qWait(500);
            QVERIFY(monitor.rms(0, monitor.size()) < QUIET_PLAYER);
            bg()->playMp3(fixture("long440.mp3"));
            expected = 0.125;
        }
        QTest::qWait(1200);
        const auto track = monitor.toneTrack(440, WINDOW_MS);
        const auto heard = above(track, 0.03, measureFrom);
        QVERIFY2(heard.size() >= 20, qPrintable(describe(track)));
        QVERIFY2(std::abs(median(heard) - expected) < expected * 0.12,
                 qPrintable(QStringLiteral("median %1, expected %2").arg(median(heard)).arg(expected)));
        bg()->cleanMp3();
    }

    void backgroundRepeatsItsSound()
    {
        bg()->controlVolume(1);
        bg()->playMp3(fixture("tone440.mp3"));
        QTRY_VERIFY_WITH_TIMEOUT(bg()->playsDone() >= 3, 15000);
        QTest::qWait(300);
        bg()->cleanMp3();
        const auto track = monitor.toneTrack(440, WINDOW_MS);
        // Each play is heard whole (about 50 windows of 20 ms), one after the other.
        const auto heard = soundprobe::runs(track, TONE_RUN, 5);
        QVERIFY2(heard.size() >= 3, qPrintable(describe(track)));
        for (qsizetype i = 0; i < 3; ++i)
            QVERIFY2(heard[i].second >= 45, qPrintable(describe(track)));
    }

    void gameCuesSoundOverTheMusic()
    {
        bg()->controlVolume(0.5);
        bg()->playMp3(fixture("long440.mp3"));
        QVERIFY(waitHeard(440, 200));
        QSignalSpy cueFinished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("tone1000.mp3"));
        QVERIFY(waitHeard(1000, 400));
        // Counted over the whole cue, not over what had been heard when the wait above returned:
        // the opening of a sound may stutter (the media pipeline's does), the rest counts too.
        QTRY_COMPARE_WITH_TIMEOUT(cueFinished.count(), 1, 8000);
        QTest::qWait(300);
        const auto t440 = monitor.toneTrack(440, WINDOW_MS);
        const auto t1000 = monitor.toneTrack(1000, WINDOW_MS);
        int both = 0;
        for (qsizetype i = 0; i < std::min(t440.size(), t1000.size()); ++i)
            both += t440[i] >= 0.15 && t1000[i] >= TONE_FULL ? 1 : 0;
        QVERIFY2(both >= 15, qPrintable(describe(t440) + QLatin1Char('\n') + describe(t1000)));
    }

    void aBusyUiThreadDoesNotInterruptTheSound()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("long440.mp3"));
        QVERIFY(waitHeard(440, 300));
        // A screen being built, say: nothing runs on the UI thread for a while.
        QThread::msleep(700);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QTest::qWait(300);
        // One unbroken tone of about 3 s.
        const auto track = monitor.toneTrack(440, WINDOW_MS);
        const auto heard = soundprobe::runs(track, TONE_FULL, 5);
        QVERIFY2(heard.size() == 1 && heard.first().second >= 140, qPrintable(describe(track)));
    }

    void clicksOverlap()
    {
        CustomSoundEffect *click = CustomSoundEffect::getInstance();
        QVERIFY(click->setClip(fixture("click.wav")));
        click->playSound();
        QTRY_COMPARE_WITH_TIMEOUT(click->playingCount(), 0, 3000);
        QTest::qWait(300);
        const double oneEnergy = monitor.energy();
        const auto oneTrack = monitor.rmsTrack(WINDOW_MS);
        const double onePeak = *std::max_element(oneTrack.begin(), oneTrack.end());
        const int oneSpan = soundprobe::countAbove(oneTrack, SOUND_HEARD);
        QVERIFY2(oneEnergy > 0 && oneSpan >= 5, qPrintable(describe(oneTrack)));

        const qsizetype start = monitor.size();
        click->playSound();
        click->playSound();
        click->playSound();
        QCOMPARE(click->playingCount(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(click->playingCount(), 0, 3000);
        QTest::qWait(300);
        const auto threeTrack = monitor.rmsTrack(WINDOW_MS).mid(start / WINDOW);
        const double threeEnergy = monitor.energy(start);
        const double threePeak = *std::max_element(threeTrack.begin(), threeTrack.end());
        const int threeSpan = soundprobe::countAbove(threeTrack, SOUND_HEARD);
        const QString figures = QStringLiteral("energy %1 vs %2, peak %3 vs %4, span %5 vs %6\n%7\n%8")
                                    .arg(threeEnergy)
                                    .arg(oneEnergy)
                                    .arg(threePeak)
                                    .arg(onePeak)
                                    .arg(threeSpan)
                                    .arg(oneSpan)
                                    .arg(describe(oneTrack), describe(threeTrack));
        // All three are heard in full, at the same time rather than one after another.
        QVERIFY2(threeEnergy > 2.4 * oneEnergy, qPrintable(figures));
        QVERIFY2(threePeak > 1.5 * onePeak, qPrintable(figures));
        QVERIFY2(threeSpan < 2 * oneSpan, qPrintable(figures));
    }

    void aSoundAtATapWaitsForTheClick()
    {
        // A cell tap clicks, and the screen it opens says a name at once: the name starts when the
        // click has ended, whole, rather than under it.
        CustomSoundEffect *click = CustomSoundEffect::getInstance();
        QVERIFY(click->setClip(fixture("click.wav")));
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        click->playSound();
        fg()->playMp3(fixture("tone1000.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QTest::qWait(300);
        const auto tone = monitor.toneTrack(1000, WINDOW_MS);
        const auto level = monitor.rmsTrack(WINDOW_MS);
        const QString picture = describe(level) + QLatin1Char('\n') + describe(tone);
        const qsizetype clickStart = monitor.firstAbove(SOUND_HEARD) / WINDOW;
        const auto toneRuns = soundprobe::runs(tone, TONE_FULL, 5);
        QVERIFY2(clickStart >= 0 && toneRuns.size() == 1, qPrintable(picture));
        // The noise of 150 ms comes first (a window of margin for where it falls in a window).
        QVERIFY2(toneRuns.first().first >= clickStart + 150 / WINDOW_MS - 1, qPrintable(picture));
        QVERIFY2(toneRuns.first().second >= 45, qPrintable(picture));
    }

    // A clip longer than what is handed to the server ahead (a long take) is topped up as it
    // plays: heard whole, unbroken, and its end comes when it has played.
    void aLongClipIsToppedUpAndHeardWhole()
    {
        // Some 0.19 s ahead, so that the two seconds take a dozen top-ups.
        sound::overrides::clipAheadBytes() = 64 * 1024;
        auto clip = std::make_shared<PcmClip>();
        clip->format.setSampleRate(SinkMonitor::RATE);
        clip->format.setChannelCount(2);
        clip->format.setSampleFormat(QAudioFormat::Float);
        const qsizetype frames = 2 * SinkMonitor::RATE;
        clip->pcm.resize(frames * clip->format.bytesPerFrame());
        auto *out = reinterpret_cast<float *>(clip->pcm.data());
        for (qsizetype i = 0; i < frames; ++i)
            out[2 * i] = out[2 * i + 1] =
                float(TONE_AMPLITUDE * std::sin(2 * M_PI * 440 * double(i) / SinkMonitor::RATE));
        QVERIFY(clip->pcm.size() > 10 * sound::overrides::clipAheadBytes());
        ClipVoice voice(clip);
        QSignalSpy ended(&voice, &ClipVoice::ended);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(voice.start());
        QVERIFY(testsupport::waitFor([&] { return !ended.isEmpty(); }, 6000));
        const qint64 endedAfter = clock.elapsed();
        sound::overrides::clipAheadBytes() = 0;
        QTest::qWait(300);
        const auto track = monitor.toneTrack(440, WINDOW_MS);
        const auto heard = soundprobe::runs(track, TONE_FULL, 5);
        QVERIFY2(heard.size() == 1 && heard.first().second >= 1950 / WINDOW_MS, qPrintable(describe(track)));
        QVERIFY2(endedAfter >= 1950, qPrintable(QString::number(endedAfter)));
    }

    void packagedClickIsHeardAndEnds()
    {
        CustomSoundEffect *click = CustomSoundEffect::getInstance();
        if (!QFile::exists(platform::Assets::path(QString::fromLatin1(CustomSoundEffect::CLICK_PATH))))
            QSKIP("packaged click not there yet");
        click->playSound();
        QTRY_COMPARE_WITH_TIMEOUT(click->playingCount(), 0, 3000);
        QTest::qWait(300);
        QVERIFY(monitor.firstAbove(SOUND_HEARD) >= 0);
    }

    void microphoneHearsWhatIsPlayedToIt()
    {
        // The default source hears the sink "murrin_mic_feed" (see main).
        CustomMic *mic = CustomMic::getInstance();
        QVERIFY(mic->microphone());
        QByteArray take;
        mic->startRecord(&take);
        QTest::qWait(200);
        QCOMPARE(soundprobe::run({QStringLiteral("paplay"),
                                  QStringLiteral("--server=") + soundprobe::currentServer(),
                                  QStringLiteral("--device=murrin_mic_feed"), fixture("tone1000.mp3")}),
                 0);
        QTest::qWait(300);
        mic->stopRecord();
        const qsizetype recorded = take.size();
        QTest::qWait(300);
        QCOMPARE(take.size(), recorded);
        mic->cleanAll();
        QVERIFY(recorded % 4 == 0);
        QVERIFY2(recorded > 44100 * 4, qPrintable(QString::number(recorded)));

        QList<double> track;
        double peak = 0;
        const qsizetype n = recorded / 4;
        QList<float> samples(n);
        for (qsizetype i = 0; i < n; ++i) {
            samples[i] = qFromBigEndian<float>(take.constData() + 4 * i);
            peak = std::max(peak, double(std::fabs(samples[i])));
        }
        // The 0.5 tone at gain 60 (1.2 times).
        QVERIFY2(std::abs(peak - 0.6) < 0.06, qPrintable(QString::number(peak)));
    }
};

int main(int argc, char *argv[])
{
    soundprobe::PrivatePulse pulse;
    if (!pulse.start())
        qFatal("cannot start a private sound server");
    // A microphone that hears what is played to the sink murrin_mic_feed.
    soundprobe::pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                       QStringLiteral("sink_name=murrin_mic_feed")});
    soundprobe::pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                       QStringLiteral("source_name=murrin_mic"),
                       QStringLiteral("master=murrin_mic_feed.monitor")});
    soundprobe::pactl({QStringLiteral("set-default-source"), QStringLiteral("murrin_mic")});
    // Qt 6.4 does not follow the server's default source and takes the first: leave only this one.
    soundprobe::pactl({QStringLiteral("unload-module"), QStringLiteral("module-null-source")});
    soundprobe::pactl({QStringLiteral("set-default-sink"), QStringLiteral("murrin_null_sink")});
    int rc = 0;
    {
        QGuiApplication app(argc, argv);
        TestSoundHeard test;
        rc = QTest::qExec(&test, argc, argv);
    }
    pulse.stop();
    return rc;
}

#include "tst_sound_heard.moc"
