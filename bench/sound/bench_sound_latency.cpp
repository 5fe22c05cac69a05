// From a play request to the first non-silent sample at the null sink's monitor, on a private
// sound server, in one run: the foreground player through the media pipeline (the old path),
// the same player from decoded samples (the first request of a sound includes its decode), the
// click, a stored take through the record tab's take player, and paplay of the same sounds.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>

#include "assets.h"
#include "customplaymp3.h"
#include "customsoundeffect.h"
#include "internal/soundoverrides.h"
#include "recordsounds.h"
#include "soundclips.h"
#include "soundprobe.h"
#include "testsupport.h"

namespace {
// Both onset() and quiet() use this level, so a tail too faint to end the silence check cannot
// count as the next sound's start either. The test tone passes it at once: sample 0 is 0, sample 1
// is about 0.031.
constexpr float THRESHOLD = 0.003f;

double median(QList<double> v)
{
    // Sorts its own copy, so a series keeps its trial order. The middle of 15 values is v[7]; 10,
    // 20, 30, 40 give (20 + 30) / 2 = 25.
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Starts the sound with `start`, then polls the monitor until a sample reaches the threshold.
// Milliseconds from the request to seeing that sample, or -1.
double onset(soundprobe::SinkMonitor &monitor, const std::function<void()> &start)
{
    // Taken before the request, so that older sound already recorded is not searched and nothing
    // that arrives during start() is missed.
    const qsizetype from = monitor.size();
    QElapsedTimer clock;
    // Runs before start(), so work done inside the call, such as a decode or launching a process,
    // is part of the figure.
    clock.start();
    start();
    while (clock.elapsed() < 5000) {
        if (monitor.firstAbove(THRESHOLD, from) >= 0)
            return double(clock.nsecsElapsed()) / 1e6;
        // Lets this thread's Qt events run between polls. It returns at once when none are
        // pending, so the short sleep keeps the loop from spinning; both add a little to the
        // resolution of the figure.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
    return -1;
}

void quiet(soundprobe::SinkMonitor &monitor)
{
    // Until the monitor has been silent for 300 ms.
    QElapsedTimer clock;
    clock.start();
    // Gives up after 5 s without telling the caller, which then carries on with the next step.
    while (clock.elapsed() < 5000) {
        QTest::qWait(100);
        const qsizetype n = monitor.size();
        // 13230 samples are 0.3 s at 44100 per second. The size check keeps the start index
        // positive while the recording is still shorter than that.
        if (n > 13230 && monitor.firstAbove(THRESHOLD, n - 13230) < 0)
            return;
    }
}

// One row of the printed table: a time per trial, with -1 for an onset that was not seen.
struct Series {
    QString name;
    QList<double> ms;
};

// A second of a 440 Hz tone at 0.5 as the recorder keeps a take: mono 32-bit big-endian floats.
QList<float> toneSamples()
{
    QList<float> v(44100);
    for (qsizetype i = 0; i < v.size(); ++i)
        v[i] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i) / 44100));
    return v;
}

QByteArray asTake(const QList<float> &samples)
{
    // May stay uninitialized because the loop fills all of it: 44100 samples make 176400 bytes.
    QByteArray out(samples.size() * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToBigEndian<float>(samples[i], out.data() + 4 * i);
    return out;
}

// The same samples as a WAV file of 32-bit floats, for paplay.
bool writeWav(const QString &path, const QList<float> &samples)
{
    QByteArray data(samples.size() * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToLittleEndian<float>(samples[i], data.data() + 4 * i);
    QByteArray wav("RIFF");
    // Writes little-endian on any host, as RIFF needs. The explicit length matters: these bytes
    // may hold zeros, where appending a plain C string would stop.
    const auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        wav.append(b, 4);
    };
    const auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        wav.append(b, 2);
    };
    // Counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // header, then the samples. One second of tone gives 176436.
    u32(quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(3); // IEEE float
    u16(1);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(32);
    wav.append("data");
    u32(quint32(data.size()));
    wav.append(data);
    QFile f(path);
    // A short write counts as failure. The file closes on return, so paplay finds it complete.
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}
} // namespace

int main(int argc, char *argv[])
{
    // Started before the app object and stopped after the inner block, so the app, monitor and
    // take player declared there are destroyed while the server still runs.
    soundprobe::PrivatePulse pulse;
    if (!pulse.start()) {
        fprintf(stderr, "cannot start a private sound server\n");
        return 1;
    }
    int rc = 0;
    {
        QGuiApplication app(argc, argv);
        // The first argument is the trial count and the sounds follow it. Text that is not a
        // number becomes 0 and then 1, so no series is ever empty.
        const int trials = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
        QStringList sounds;
        for (int i = 2; i < argc; ++i)
            sounds << QString::fromLocal8Bit(argv[i]);
        if (sounds.isEmpty())
            sounds = {QStringLiteral("Asset/Music/A.mp3"), QStringLiteral("views/Game/Music/2.mp3")};
        QTextStream out(stdout);
        soundprobe::SinkMonitor monitor;
        if (!monitor.start()) {
            out << "cannot record the sink's monitor\n";
            return 1;
        }
        QTest::qWait(300);
        const auto paplay = [&](const QString &file) {
            // The file name is captured by value because the returned function outlives this
            // call's argument.
            return [&pulse, file] {
                QProcess::startDetached(QStringLiteral("paplay"),
                                        {QStringLiteral("--server=") + pulse.server(), file});
            };
        };
        // The clean-up runs only after the sound has died away, so it neither cuts the sound short
        // nor enters the timing. An empty function means there is nothing to clean up.
        const auto measure = [&](Series &s, const std::function<void()> &start,
                                 const std::function<void()> &after) {
            s.ms.append(onset(monitor, start));
            quiet(monitor);
            if (after)
                after();
        };
        // The base is paplay's median for the same sound: 30 ms against 60 ms prints 0.50, and
        // paplay's own row prints 1.00.
        const auto line = [&](const Series &s, double base) {
            QList<double> v = s.ms;
            std::sort(v.begin(), v.end());
            out << QStringLiteral("  %1 median %2 ms  min %3  max %4  ratio to paplay %5\n")
                       .arg(s.name, -34)
                       .arg(median(s.ms), 6, 'f', 1)
                       .arg(v.first(), 0, 'f', 1)
                       .arg(v.last(), 0, 'f', 1)
                       .arg(median(s.ms) / base, 0, 'f', 2);
            // A missed onset stays in the row as its minimum, so the row is marked and the exit
            // code becomes 1.
            if (s.ms.contains(-1)) {
                out << "  some onsets were never seen\n";
                rc = 1;
            }
        };
        out << trials << " trials each, onset at |sample| >= " << THRESHOLD << "\n";

        CustomPlayMp3 *player = CustomPlayMp3::getStance();
        for (const QString &sound : sounds) {
            const QString file = QFileInfo(sound).isAbsolute() ? sound : platform::Assets::path(sound);
            if (!QFile::exists(file)) {
                out << "missing sound " << file << "\n";
                return 1;
            }
            const auto ours = [&] { player->playMp3(sound); };
            // The first requests in the process also start the media backend (the first sound's
            // decoded request comes first, so it pays for that).
            const double coldClip = onset(monitor, ours);
            quiet(monitor);
            player->cleanMp3();
            sound::overrides::mediaPlayerOnly() = true;
            const double coldMedia = onset(monitor, ours);
            quiet(monitor);
            player->cleanMp3();
            sound::overrides::mediaPlayerOnly() = false;
            Series media{QStringLiteral("media pipeline (old path)"), {}};
            Series firstUse{QStringLiteral("decoded, first request (decodes)"), {}};
            Series decoded{QStringLiteral("decoded clip"), {}};
            Series reference{QStringLiteral("paplay"), {}};
            // The four ways take turns within each trial, so a drift in machine speed touches them
            // alike.
            for (int i = 0; i < trials; ++i) {
                sound::overrides::mediaPlayerOnly() = true;
                measure(media, ours, [&] { player->cleanMp3(); });
                sound::overrides::mediaPlayerOnly() = false;
                // Must come right before the first-use request, which then has to decode again;
                // the decoded request after it relies on the clip that one left behind.
                testsupport::reset<SoundClips>();
                measure(firstUse, ours, [&] { player->cleanMp3(); });
                measure(decoded, ours, [&] { player->cleanMp3(); });
                measure(reference, paplay(file), {});
            }
            out << "sound " << sound
                << QStringLiteral(" (first request in the process: media %1 ms, decoded %2 ms)\n")
                       .arg(coldMedia, 0, 'f', 1)
                       .arg(coldClip, 0, 'f', 1);
            const double base = median(reference.ms);
            for (const Series *s : {&media, &firstUse, &decoded, &reference})
                line(*s, base);
        }

        CustomSoundEffect *click = CustomSoundEffect::getInstance();
        const QString clickFile = platform::Assets::path(QString::fromLatin1(CustomSoundEffect::CLICK_PATH));
        Series clicks{QStringLiteral("CustomSoundEffect.playSound"), {}};
        Series reference{QStringLiteral("paplay"), {}};
        for (int i = 0; i < trials; ++i) {
            measure(clicks, [&] { click->playSound(); }, {});
            measure(reference, paplay(clickFile), {});
        }
        out << "click " << CustomSoundEffect::CLICK_PATH << "\n";
        line(clicks, median(reference.ms));
        line(reference, median(reference.ms));

        // One list of samples feeds both the take and the WAV file, so the two players are
        // compared on the same sound.
        const QList<float> tone = toneSamples();
        const QByteArray take = asTake(tone);
        QTemporaryDir dir;
        const QString takeFile = dir.filePath(QStringLiteral("take.wav"));
        if (!writeWav(takeFile, tone)) {
            out << "cannot write " << takeFile << "\n";
            return 1;
        }
        TakeSound takeSound;
        Series takes{QStringLiteral("TakeSound.play"), {}};
        Series takeReference{QStringLiteral("paplay"), {}};
        for (int i = 0; i < trials; ++i) {
            measure(
                takes, [&] { takeSound.play(take); }, [&] { takeSound.stop(); });
            measure(takeReference, paplay(takeFile), {});
        }
        out << "take of 1 s (a 440 Hz tone as the recorder keeps it)\n";
        line(takes, median(takeReference.ms));
        line(takeReference, median(takeReference.ms));
        monitor.stop();
    }
    pulse.stop();
    return rc;
}
