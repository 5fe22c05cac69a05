#pragma once
// Listening at the null sink of a sound server of the test's own: was something heard since a
// moment, is it quiet now, was a given tone heard.

#include <QString>
#include <QStringList>

#include "listening.h"
#include "soundprobe.h"
#include "wholeapp.h"

namespace ear {

using listening::WINDOW;
using listening::WINDOW_MS;
// A window at this level is heard; below SILENT is quiet.
constexpr double HEARD = listening::SOUND_HEARD;
constexpr double SILENT = listening::QUIET_APP;

class Ear {
public:
    bool start() { return m_sink.start(); }
    void stop() { m_sink.stop(); }
    // Where the sink's record stands now: a moment to listen from.
    qsizetype now() const { return m_sink.size(); }

    // Sound for at least ms (in 20 ms windows) since from, within the time-out.
    bool heardSince(qsizetype from, int ms = 200, int timeoutMs = 8000)
    {
        return wholeapp::runUntil([&] { return loudMs(from) >= ms; }, timeoutMs);
    }
    // Milliseconds of sound since from.
    int loudMs(qsizetype from) const
    {
        const auto track = m_sink.rmsTrack(WINDOW_MS);
        int loud = 0;
        for (qsizetype i = from / WINDOW; i < track.size(); ++i)
            loud += track[i] >= HEARD ? 1 : 0;
        return loud * WINDOW_MS;
    }
    // Quiet for ms from now on, after what was already on its way out (the pipeline's latency).
    bool quietFor(int ms)
    {
        wholeapp::run(250);
        const qsizetype from = now();
        wholeapp::run(ms);
        return m_sink.rms(from, now()) < SILENT;
    }
    // A tone of the given frequency for at least ms since from, within the time-out.
    bool toneSince(double frequency, qsizetype from, int ms, int timeoutMs = 8000)
    {
        return wholeapp::runUntil(
            [&] {
                int windows = 0;
                for (qsizetype i = from; i + WINDOW <= now(); i += WINDOW)
                    windows +=
                        m_sink.toneAmplitude(frequency, i, i + WINDOW) >= listening::TONE_PRESENT ? 1 : 0;
                return windows * WINDOW_MS >= ms;
            },
            timeoutMs);
    }
    // The levels since from, one character per 100 ms, for a failure message.
    QString describe(qsizetype from) const
    {
        QString s;
        const auto track = m_sink.rmsTrack(100);
        for (qsizetype i = from / (soundprobe::SinkMonitor::RATE / 10); i < track.size(); ++i)
            s += track[i] >= 0.05     ? QLatin1Char('#')
                 : track[i] >= HEARD  ? QLatin1Char('+')
                 : track[i] >= SILENT ? QLatin1Char('-')
                                      : QLatin1Char('.');
        return s;
    }

private:
    soundprobe::SinkMonitor m_sink;
};

} // namespace ear
