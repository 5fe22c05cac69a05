// Programs that play sound end cleanly, however busy their sound server is. A private server is
// kept telling every client that its sink changed (sink_flood.py), so the media backend's engine is
// always handling an event of its connection when a program ends; meanwhile a program that plays
// as the app does (sound_exit_probe: voices started, cut off and run dry again and again) is
// started and ended many times, several at a time. Every run must end by itself with exit code 0.
// MURRIN_SOUND_EXIT_RUNS sets how many runs in all.
#include <QProcess>
#include <QTest>
#include <memory>
#include <vector>

#include "soundprobe.h"

namespace {
// Every thread's stack of a running process, by gdb.
QString stacksOf(qint64 pid)
{
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid),
                                      QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
    if (!gdb.waitForFinished(60000))
        gdb.kill();
    return QString::fromLocal8Bit(gdb.readAll());
}
} // namespace

// Between two sink changes: every client asks back for each, and a server that falls behind (two
// cores, a loaded machine) keeps a new stream waiting for longer than a run may take.
constexpr double FLOOD_PAUSE_MS = 0.5;

class TestSoundExit : public QObject {
    Q_OBJECT
    soundprobe::PrivatePulse m_pulse;
    QProcess m_flood;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pulse.start(), "cannot start a private sound server");
        m_flood.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_flood.start(QStringLiteral(MURRIN_PYTHON),
                      {QStringLiteral(SINK_FLOOD), QStringLiteral("murrin_null_sink"),
                       QString::number(FLOOD_PAUSE_MS)});
        QVERIFY2(m_flood.waitForReadyRead(10000), "the sink flood did not start");
    }

    void cleanupTestCase()
    {
        m_flood.kill();
        m_flood.waitForFinished(5000);
        m_pulse.stop();
    }

    void endsWhileTheServerIsBusy()
    {
        const int runs = qEnvironmentVariableIntValue("MURRIN_SOUND_EXIT_RUNS") > 0
                             ? qEnvironmentVariableIntValue("MURRIN_SOUND_EXIT_RUNS")
                             : 100;
        constexpr int AT_ONCE = 4;
        constexpr int END_WITHIN_MS = 20000;
        struct Run {
            int index;
            std::unique_ptr<QProcess> process;
        };
        std::vector<Run> running;
        QStringList faults;
        int started = 0;
        int ended = 0;
        const auto finish = [&](Run &run) {
            QProcess &p = *run.process;
            const bool done = p.state() == QProcess::NotRunning || p.waitForFinished(END_WITHIN_MS);
            const QByteArray output = p.readAll();
            QString fault;
            if (!done) {
                qWarning().noquote() << "run" << run.index << "still running; its threads:\n"
                                     << stacksOf(p.processId());
                p.kill();
                p.waitForFinished(5000);
                fault = QStringLiteral("did not end within %1 s").arg(END_WITHIN_MS / 1000);
            } else if (p.exitStatus() != QProcess::NormalExit) {
                fault = QStringLiteral("ended by a signal");
            } else if (p.exitCode() != 0) {
                fault = QStringLiteral("exit code %1").arg(p.exitCode());
            }
            ++ended;
            if (!fault.isEmpty()) {
                faults.append(QStringLiteral("run %1: %2").arg(run.index).arg(fault));
                qWarning().noquote() << "run" << run.index << fault << "\n" << output.right(2000);
            }
        };
        while (ended < runs) {
            while (started < runs && int(running.size()) < AT_ONCE) {
                Run run{started++, std::make_unique<QProcess>()};
                run.process->setProcessChannelMode(QProcess::MergedChannels);
                // Lives of 60 to 560 ms: the end falls anywhere in a clip, a cut or a drain.
                run.process->start(QStringLiteral(SOUND_EXIT_PROBE),
                                   {QString::number(60 + (run.index * 37) % 500)});
                QVERIFY2(run.process->waitForStarted(10000), "the probe did not start");
                running.push_back(std::move(run));
            }
            // The oldest run first: it has had the longest to end.
            finish(running.front());
            running.erase(running.begin());
            QVERIFY2(m_flood.state() == QProcess::Running, "the sink flood stopped");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 runs did not end cleanly: %3")
                                                  .arg(faults.size())
                                                  .arg(runs)
                                                  .arg(faults.join(QStringLiteral("; ")))));
    }
};

QTEST_GUILESS_MAIN(TestSoundExit)
#include "tst_sound_exit.moc"
