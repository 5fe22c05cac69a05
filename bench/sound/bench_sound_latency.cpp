// From a play request to the first non-silent sample at the null sink's monitor: the foreground
// player against paplay of the same packaged file, on a private sound server.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "assets.h"
#include "customplaymp3.h"
#include "soundprobe.h"

namespace {
constexpr float THRESHOLD = 0.003f;

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Starts the sound with `start`, then polls the monitor until a sample reaches the threshold.
// Milliseconds from the request to seeing that sample, or -1.
double onset(soundprobe::SinkMonitor &monitor, const std::function<void()> &start)
{
    const qsizetype from = monitor.size();
    QElapsedTimer clock;
    clock.start();
    start();
    while (clock.elapsed() < 5000) {
        if (monitor.firstAbove(THRESHOLD, from) >= 0)
            return double(clock.nsecsElapsed()) / 1e6;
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
    while (clock.elapsed() < 5000) {
        QTest::qWait(100);
        const qsizetype n = monitor.size();
        if (n > 13230 && monitor.firstAbove(THRESHOLD, n - 13230) < 0)
            return;
    }
}
} // namespace

int main(int argc, char *argv[])
{
    soundprobe::PrivatePulse pulse;
    if (!pulse.start()) {
        fprintf(stderr, "cannot start a private sound server\n");
        return 1;
    }
    int rc = 0;
    {
        QGuiApplication app(argc, argv);
        const int trials = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
        const QString sound =
            argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Asset/Music/A.mp3");
        const QString file = QFileInfo(sound).isAbsolute() ? sound : platform::Assets::path(sound);
        QTextStream out(stdout);
        if (!QFile::exists(file)) {
            out << "missing packaged sound " << file << "\n";
            return 1;
        }
        soundprobe::SinkMonitor monitor;
        if (!monitor.start()) {
            out << "cannot record the sink's monitor\n";
            return 1;
        }
        QTest::qWait(300);
        CustomPlayMp3 *player = CustomPlayMp3::getStance();

        const auto ours = [&] { player->playMp3(sound); };
        const auto paplay = [&] {
            QProcess::startDetached(QStringLiteral("paplay"),
                                    {QStringLiteral("--server=") + pulse.server(), file});
        };
        // The first request also builds the media backend.
        const double cold = onset(monitor, ours);
        quiet(monitor);
        QList<double> mine, theirs;
        for (int i = 0; i < trials; ++i) {
            mine.append(onset(monitor, ours));
            quiet(monitor);
            player->cleanMp3();
            theirs.append(onset(monitor, paplay));
            quiet(monitor);
        }
        monitor.stop();
        const auto line = [&](const char *name, const QList<double> &v) {
            QList<double> s = v;
            std::sort(s.begin(), s.end());
            out << QStringLiteral("%1 median %2 ms  min %3  max %4\n")
                       .arg(QString::fromLatin1(name), -22)
                       .arg(median(v), 0, 'f', 1)
                       .arg(s.first(), 0, 'f', 1)
                       .arg(s.last(), 0, 'f', 1);
        };
        out << "sound " << sound << ", " << trials << " trials each, onset at |sample| >= " << THRESHOLD
            << "\n";
        out << QStringLiteral("first request (cold)   %1 ms\n").arg(cold, 0, 'f', 1);
        line("CustomPlayMp3.playMp3", mine);
        line("paplay", theirs);
        out << QStringLiteral("ratio (player / paplay, medians) %1\n")
                   .arg(median(mine) / median(theirs), 0, 'f', 2);
        if (mine.contains(-1) || theirs.contains(-1)) {
            out << "some onsets were never seen\n";
            rc = 1;
        }
    }
    pulse.stop();
    return rc;
}
