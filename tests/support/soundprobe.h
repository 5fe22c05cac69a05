#pragma once
// Test helpers: a private sound server, and a recorder of what reaches the null sink.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QtGlobal>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "listening.h"

namespace soundprobe {

inline QString fixture(const QString &name)
{
    return QStringLiteral(MURRIN_SOUND_FIXTURES "/") + name;
}

inline int run(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(args.first(), args.mid(1));
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A sound server of this process alone, in a folder made for it (under the test's data folder
// when there is one), so that two runs at the same time, of one build or two, never find or stop
// each other's server. Start it before the application object exists: the media backend reads
// PULSE_SERVER once.
class PrivatePulse {
public:
    PrivatePulse()
    {
        const QByteArray data = qgetenv("MURRIN_TEST_DATA");
        QString base = data.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(data);
        QDir().mkpath(base);
        // A unix socket's path is short: from a deep folder the server moves to the temporary one.
        if ((base + QStringLiteral("/pulse-XXXXXX/native")).toLocal8Bit().size() > 100)
            base = QDir::tempPath();
        m_folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/pulse-XXXXXX"));
        m_dir = m_folder->path();
    }
    ~PrivatePulse() { stop(); }
    bool start()
    {
        if (!m_folder->isValid())
            return false;
        if (run({QStringLiteral(MURRIN_PULSE_SCRIPT), QStringLiteral("start"), m_dir}) != 0)
            return false;
        m_started = true;
        qputenv("PULSE_SERVER", server().toLocal8Bit());
        return true;
    }
    void stop()
    {
        if (m_started)
            run({QStringLiteral(MURRIN_PULSE_SCRIPT), QStringLiteral("stop"), m_dir});
        m_started = false;
    }
    QString server() const { return QStringLiteral("unix:") + m_dir + QStringLiteral("/native"); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_dir;
    bool m_started = false;
};

inline QString currentServer()
{
    return QString::fromLocal8Bit(qgetenv("PULSE_SERVER"));
}

// pactl against the server of this process.
inline int pactl(const QStringList &args)
{
    return run(QStringList{QStringLiteral("pactl"), QStringLiteral("-s"), currentServer()} + args);
}

// Records a source of the sound server (by default the null sink's monitor) as mono floats.
// parec writes into a file, so a busy event loop in the test never makes it drop samples.
class SinkMonitor {
public:
    static constexpr int RATE = listening::RATE;

    bool start(const QString &source = QStringLiteral("murrin_null_sink.monitor"))
    {
        stop();
        m_samples.clear();
        m_rmsTracks.clear();
        m_toneTracks.clear();
        m_pending.clear();
        static int serial = 0;
        const QByteArray data = qgetenv("MURRIN_TEST_DATA");
        const QString dir = data.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(data);
        QDir().mkpath(dir);
        m_file.close();
        m_file.setFileName(QStringLiteral("%1/monitor-%2-%3.raw")
                               .arg(dir)
                               .arg(QCoreApplication::applicationPid())
                               .arg(++serial));
        m_file.remove();
        m_proc.setStandardOutputFile(m_file.fileName());
        m_proc.start(QStringLiteral("parec"),
                     {QStringLiteral("--server=") + currentServer(), QStringLiteral("--device=") + source,
                      QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
                      QStringLiteral("--rate=%1").arg(RATE), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=5")});
        if (!m_proc.waitForStarted(5000))
            return false;
        // The file exists once parec runs.
        for (int i = 0; i < 100 && !m_file.open(QIODevice::ReadOnly); ++i)
            QThread::msleep(10);
        return m_file.isOpen();
    }
    void stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.terminate();
            if (!m_proc.waitForFinished(3000))
                m_proc.kill();
            m_proc.waitForFinished(1000);
        }
        update();
    }
    ~SinkMonitor()
    {
        stop();
        m_file.close();
        m_file.remove();
    }

    const QList<float> &samples() const { return update(), m_samples; }
    qsizetype size() const { return update(), m_samples.size(); }

    // Index of the first sample whose magnitude reaches threshold, from `from` on; -1 if none.
    qsizetype firstAbove(float threshold, qsizetype from = 0) const
    {
        update();
        for (qsizetype i = from; i < m_samples.size(); ++i)
            if (std::fabs(m_samples[i]) >= threshold)
                return i;
        return -1;
    }
    double rms(qsizetype from, qsizetype to) const
    {
        update();
        return rmsOf(from, to);
    }
    double energy(qsizetype from = 0, qsizetype to = -1) const
    {
        update();
        if (to < 0 || to > m_samples.size())
            to = m_samples.size();
        double sum = 0;
        for (qsizetype i = from; i < to; ++i)
            sum += double(m_samples[i]) * m_samples[i];
        return sum;
    }
    // Amplitude of a sine of the given frequency within [from, to) (Goertzel).
    double toneAmplitude(double frequency, qsizetype from, qsizetype to) const
    {
        update();
        return toneOf(frequency, from, to);
    }
    // Per window of windowMs: amplitude of the tone.
    QList<double> toneTrack(double frequency, int windowMs = listening::WINDOW_MS) const
    {
        update();
        return extended(m_toneTracks[{frequency, windowMs}], windowMs,
                        [&](qsizetype from, qsizetype to) { return toneOf(frequency, from, to); });
    }
    // Per window of windowMs: RMS.
    QList<double> rmsTrack(int windowMs = listening::WINDOW_MS) const
    {
        update();
        return extended(m_rmsTracks[windowMs], windowMs,
                        [this](qsizetype from, qsizetype to) { return rmsOf(from, to); });
    }

private:
    // Reads what parec wrote since the last call.
    void update() const
    {
        if (!m_file.isOpen())
            return;
        m_pending += m_file.readAll();
        const qsizetype n = m_pending.size() / 4;
        if (n == 0)
            return;
        const qsizetype old = m_samples.size();
        m_samples.resize(old + n);
        memcpy(m_samples.data() + old, m_pending.constData(), size_t(n) * 4);
        m_pending.remove(0, n * 4);
    }
    // A track keeps the windows it has measured, so polling one while a test waits costs only
    // the new samples: the application shares the thread with the poll.
    template <class Measure>
    const QList<double> &extended(QList<double> &track, int windowMs, Measure measure) const
    {
        const qsizetype w = RATE * windowMs / 1000;
        for (qsizetype i = track.size() * w; i + w <= m_samples.size(); i += w)
            track.append(measure(i, i + w));
        return track;
    }
    double rmsOf(qsizetype from, qsizetype to) const
    {
        from = std::max<qsizetype>(0, from);
        to = std::min(to, m_samples.size());
        if (to <= from)
            return 0;
        double sum = 0;
        for (qsizetype i = from; i < to; ++i)
            sum += double(m_samples[i]) * m_samples[i];
        return std::sqrt(sum / double(to - from));
    }
    double toneOf(double frequency, qsizetype from, qsizetype to) const
    {
        to = std::min(to, m_samples.size());
        const qsizetype n = to - from;
        if (n <= 0)
            return 0;
        const double w = 2 * M_PI * frequency / RATE;
        const double c = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (qsizetype i = from; i < to; ++i) {
            const double s0 = m_samples[i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        return 2 * std::sqrt(std::max(0.0, power)) / double(n);
    }

    QProcess m_proc;
    mutable QFile m_file;
    mutable QByteArray m_pending;
    mutable QList<float> m_samples;
    mutable QHash<int, QList<double>> m_rmsTracks;
    mutable QHash<QPair<double, int>, QList<double>> m_toneTracks;
};

// Runs of consecutive windows where the track reaches threshold: (first window, length).
inline QList<QPair<int, int>> runs(const QList<double> &track, double threshold, int minLength = 2)
{
    QList<QPair<int, int>> out;
    int start = -1;
    for (int i = 0; i <= track.size(); ++i) {
        const bool on = i < track.size() && track[i] >= threshold;
        if (on && start < 0)
            start = i;
        if (!on && start >= 0) {
            if (i - start >= minLength)
                out.append({start, i - start});
            start = -1;
        }
    }
    return out;
}

inline int countAbove(const QList<double> &track, double threshold)
{
    int n = 0;
    for (double v : track)
        n += v >= threshold ? 1 : 0;
    return n;
}

} // namespace soundprobe
