// A lesson opened from the chart in learn mode, as a child opens it, in the whole app against
// nginx and a private sound server: from the tap to the first narrated line heard, the longest
// time the UI thread was held, the frames drawn while the screen slides in, resident memory
// before the tap and once the first line sounds (with the libraries the open brought), and for
// the first lines of the lesson how soon each one sounds after its turn and how long the child
// hears nothing between two lines, and when the lesson screen and its first picture were first
// drawn. Lessons are fetched once beforehand, by a process of their
// own, so every open here finds its lesson on the device; the first open is the first in the
// process.
//
// Baselines of the same run: the same probes over an idle second at the home screen before each
// tap (what the machine does to a 1 ms timer and to frames by itself), and paplay of the same
// line files at the same sink (the first sample of a file played by the sound server's own
// client, leading silence included).
//
//   bench_lesson_open [--lessons N] [--lines N]      (BENCH_TRACE=1 lists the blocks over 8 ms)
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "itemfinder.h"
#include "nginxrunner.h"
#include "screenstack.h"
#include "soundprobe.h"
#include "wholeapp.h"

namespace {

constexpr float THRESHOLD = 0.003f;
constexpr double RATE = soundprobe::SinkMonitor::RATE;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// From /proc/self/status, in kB.
qint64 statusField(const char *name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Resident kB per mapped file of this process.
QHash<QString, qint64> residentFiles()
{
    QHash<QString, qint64> out;
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString current;
    static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromLocal8Bit(raw);
        if (header.match(line).hasMatch()) {
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            current = parts.size() >= 6 && parts.at(5).startsWith(QLatin1Char('/')) ? parts.at(5) : QString();
        } else if (!current.isEmpty() && line.startsWith(QLatin1String("Rss:"))) {
            out[current] += line.mid(4).trimmed().split(QLatin1Char(' ')).first().toLongLong();
        }
    }
    return out;
}

// How late a 1 ms timer fires: the longest time the UI thread was held, and each hold over 8 ms.
class BlockProbe {
public:
    BlockProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double late = m_tick.nsecsElapsed() / 1e6 - 1.0;
            if (late > m_worst) {
                m_worst = late;
                m_worstAt = m_clock.nsecsElapsed() / 1e6 - late;
            }
            if (late > 8)
                m_blocks.append({m_clock.nsecsElapsed() / 1e6 - late, late});
            m_tick.restart();
        });
    }
    void start()
    {
        m_worst = 0;
        m_blocks.clear();
        m_clock.start();
        m_tick.start();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double worst() const { return m_worst; }
    double worstAt() const { return m_worstAt; }
    // (start, length) in ms since start().
    const QList<QPair<double, double>> &blocks() const { return m_blocks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_tick;
    double m_worst = 0;
    double m_worstAt = 0;
    QList<QPair<double, double>> m_blocks;
};

// When the window's frames were swapped, in ms since start().
class FrameProbe {
public:
    explicit FrameProbe(QQuickWindow *window)
        : m_swapped(QObject::connect(window, &QQuickWindow::frameSwapped, [this] {
              if (m_on)
                  m_frames.append(m_clock.nsecsElapsed() / 1e6);
          }))
    {
    }
    ~FrameProbe() { QObject::disconnect(m_swapped); }
    FrameProbe(const FrameProbe &) = delete;
    FrameProbe &operator=(const FrameProbe &) = delete;
    void start()
    {
        m_frames.clear();
        m_clock.start();
        m_on = true;
    }
    void stop() { m_on = false; }
    // Intervals between frames swapped within [from, to], the first one from `from` itself (the
    // tap: what was on the screen stays until the next frame).
    std::vector<double> intervals(double from, double to) const
    {
        std::vector<double> out;
        double last = from;
        for (double t : m_frames) {
            if (t < from || t > to)
                continue;
            out.push_back(t - last);
            last = t;
        }
        return out;
    }
    // The first frame at or after t, or -1.
    double firstAfter(double t) const
    {
        for (double f : m_frames)
            if (f >= t)
                return f;
        return -1;
    }
    const QList<double> &frames() const { return m_frames; }
    int count(double from, double to) const
    {
        return int(std::count_if(m_frames.cbegin(), m_frames.cend(),
                                 [&](double t) { return t >= from && t <= to; }));
    }

private:
    QList<double> m_frames;
    QElapsedTimer m_clock;
    bool m_on = false;
    QMetaObject::Connection m_swapped;
};

struct FrameFigures {
    double longest = 0;
    double medianMs = 0;
    int over33 = 0;
    int frames = 0;
};

FrameFigures framesOf(const FrameProbe &probe, double from, double to)
{
    const std::vector<double> v = probe.intervals(from, to);
    FrameFigures f;
    f.frames = probe.count(from, to);
    f.medianMs = median(v);
    for (double d : v) {
        f.longest = std::max(f.longest, d);
        f.over33 += d > 33 ? 1 : 0;
    }
    return f;
}

// A line as it was asked for and heard: the sink's sample count when its turn came, and the
// first sample above the threshold after it.
struct Turn {
    quint32 picture = 0;
    quint32 line = 0;
    double atMs = 0;
    qsizetype requested = 0;
    QString file;
};

struct Open {
    QString cell;
    double idleWorst = 0;
    // The slide back to the home screen: the stack's own slide, with nothing to build.
    double backBlock = 0;
    FrameFigures backSlide;
    double firstFrameMs = -1;
    // The first frames with the lesson screen on the stack, and with its first picture decoded.
    double screenDrawnMs = -1;
    double pictureDrawnMs = -1;
    double pushedMs = -1;
    double settledMs = -1;
    double firstTurnMs = -1;
    double firstHeardMs = -1;
    double worstBlock = 0;
    double worstBlockAt = 0;
    QList<QPair<double, double>> blocks;
    FrameFigures slide;
    qint64 rssBeforeKb = 0;
    qint64 rssAfterKb = 0;
    qint64 threadsBefore = 0;
    qint64 threadsAfter = 0;
    QList<QPair<QString, qint64>> newFiles;
    std::vector<double> turnToSound;
    std::vector<double> gaps;
    QStringList lineFiles;
};

// The sample index of the first sound at or after from, or -1.
qsizetype onsetAfter(const soundprobe::SinkMonitor &sink, qsizetype from)
{
    return sink.firstAbove(THRESHOLD, from);
}

// The last sample above the threshold in [from, to), or -1.
qsizetype lastSoundBefore(const soundprobe::SinkMonitor &sink, qsizetype from, qsizetype to)
{
    const QList<float> &s = sink.samples();
    for (qsizetype i = std::min(to, s.size()) - 1; i >= from; --i)
        if (std::fabs(s[i]) >= THRESHOLD)
            return i;
    return -1;
}

// The lessons' files arrive once, through the app itself, in a process of its own.
int prepare(const QStringList &cells)
{
    wholeapp::App app;
    wholeapp::App::Options options;
    options.lessonServer = qEnvironmentVariable("BENCH_LESSON_SERVER");
    options.probe = options.lessonServer + QStringLiteral("murrin/news/myAndroidMurrin32.xml");
    if (!app.start(options)) {
        std::fprintf(stderr, "prepare: the app did not start\n");
        return 1;
    }
    app.home()->tabPressed(QStringLiteral("learn"));
    for (const QString &cell : cells) {
        QQuickItem *c = app.item(cell);
        if (!c || !wholeapp::runUntil([&] { return app.settled(); }, 10000))
            return 1;
        // A tap that lands while the chart is still busy is tried again, as a child taps again.
        bool opened = false;
        for (int tries = 0; tries < 6 && !opened; ++tries) {
            if (app.depth() == 1)
                itemfinder::tap(c);
            opened = wholeapp::runUntil([&] { return app.depth() == 2 && app.settled(); }, 10000);
        }
        if (!opened) {
            std::fprintf(stderr, "prepare: %s did not open (%s)\n", qPrintable(cell),
                         qPrintable(app.where()));
            return 1;
        }
        app.back();
        if (!wholeapp::runUntil([&] { return app.depth() == 1 && app.settled(); }, 10000))
            return 1;
    }
    app.stop();
    return 0;
}

Open openOne(wholeapp::App &app, soundprobe::SinkMonitor &sink, const QString &cell, int lines)
{
    Open o;
    o.cell = cell;
    QQuickWindow *window = app.window();
    auto *stack = qobject_cast<ScreenStack *>(app.stack());
    BlockProbe blocks;
    FrameProbe frames(window);

    // An idle second at the home screen: the machine's own noise, by the same probes.
    wholeapp::run(500);
    blocks.start();
    frames.start();
    window->update();
    wholeapp::run(1000);
    blocks.stop();
    frames.stop();
    o.idleWorst = blocks.worst();

    const QHash<QString, qint64> filesBefore = residentFiles();
    o.rssBeforeKb = statusField("VmRSS:");
    o.threadsBefore = statusField("Threads:");

    QList<Turn> turns;
    QElapsedTimer clock;
    QMetaObject::Connection lineLog;
    QPointer<QQuickItem> picture;
    const auto drawn = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (o.pushedMs < 0)
            return;
        const double now = clock.nsecsElapsed() / 1e6;
        if (o.screenDrawnMs < 0)
            o.screenDrawnMs = now;
        // Image.Ready
        if (o.pictureDrawnMs < 0 && picture && picture->property("status").toInt() == 1)
            o.pictureDrawnMs = now;
    });
    const auto pushed = QObject::connect(stack, &ScreenStack::currentItemChanged, [&] {
        if (o.pushedMs >= 0 || !app.learn())
            return;
        o.pushedMs = clock.nsecsElapsed() / 1e6;
        picture = itemfinder::find(app.lesson(), QStringLiteral("image1"));
        lineLog = QObject::connect(app.learn(), &LearnClassView::playLine, [&](quint32 p, quint32 l) {
            Turn t;
            t.picture = p;
            t.line = l;
            t.atMs = clock.nsecsElapsed() / 1e6;
            t.requested = sink.size();
            t.file = app.learn()->lineUrl();
            turns.append(t);
        });
    });
    const auto settledLog = QObject::connect(stack, &ScreenStack::busyChanged, [&] {
        if (!stack->busy() && o.pushedMs >= 0 && o.settledMs < 0)
            o.settledMs = clock.nsecsElapsed() / 1e6;
    });

    QQuickItem *c = app.item(cell);
    blocks.start();
    frames.start();
    clock.start();
    // The tap is handled inside the event loop, as a finger's would be: its block counts.
    QTimer::singleShot(0, [&] { itemfinder::tap(c); });
    const bool heard = wholeapp::runUntil(
        [&] {
            if (turns.isEmpty())
                return false;
            const qsizetype at = onsetAfter(sink, turns.first().requested);
            if (at < 0)
                return false;
            o.firstHeardMs = turns.first().atMs + double(at - turns.first().requested) / RATE * 1000;
            return true;
        },
        15000);
    blocks.stop();
    frames.stop();
    if (!heard) {
        std::fprintf(stderr, "%s: the first line was never heard\n", qPrintable(cell));
        return o;
    }
    o.firstTurnMs = turns.first().atMs;
    o.worstBlock = blocks.worst();
    o.worstBlockAt = blocks.worstAt();
    o.blocks = blocks.blocks();
    o.slide = framesOf(frames, 0, o.settledMs >= 0 ? o.settledMs : o.firstHeardMs);
    o.firstFrameMs = frames.firstAfter(0);
    if (qEnvironmentVariableIsSet("BENCH_FRAMES")) {
        QStringList times;
        for (double t : frames.frames())
            times << QString::number(t, 'f', 1);
        std::printf("frames of %s: %s\n", qPrintable(cell), qPrintable(times.join(QLatin1Char(' '))));
    }
    o.rssAfterKb = statusField("VmRSS:");
    o.threadsAfter = statusField("Threads:");
    const QHash<QString, qint64> filesAfter = residentFiles();
    for (auto it = filesAfter.cbegin(); it != filesAfter.cend(); ++it)
        if (!filesBefore.contains(it.key()) && it.value() >= 256)
            o.newFiles.append({it.key(), it.value()});
    std::sort(o.newFiles.begin(), o.newFiles.end(),
              [](const auto &a, const auto &b) { return a.second > b.second; });

    // The first lines of the lesson: each one's sound after its turn, and the silence before it.
    wholeapp::runUntil([&] { return turns.size() > lines; }, 30000);
    wholeapp::run(200);
    for (qsizetype i = 0; i < std::min<qsizetype>(turns.size(), lines); ++i) {
        const Turn &t = turns.at(i);
        o.lineFiles << t.file;
        const qsizetype on = onsetAfter(sink, t.requested);
        if (on < 0)
            continue;
        o.turnToSound.push_back(double(on - t.requested) / RATE * 1000);
        if (i > 0 && turns.at(i - 1).picture == t.picture) {
            const qsizetype end = lastSoundBefore(sink, turns.at(i - 1).requested, on);
            if (end >= 0)
                o.gaps.push_back(double(on - end) / RATE * 1000);
        }
    }
    QObject::disconnect(pushed);
    QObject::disconnect(drawn);
    QObject::disconnect(settledLog);
    QObject::disconnect(lineLog);
    blocks.start();
    frames.start();
    QTimer::singleShot(0, [&] { app.back(); });
    wholeapp::runUntil([&] { return app.depth() == 1 && app.settled(); }, 10000);
    const double backMs = frames.frames().isEmpty() ? 0 : frames.frames().last();
    blocks.stop();
    frames.stop();
    o.backBlock = blocks.worst();
    o.backSlide = framesOf(frames, 0, backMs);
    return o;
}

// paplay of the same file: from its start to its first sample above the threshold.
double paplayOnset(const QString &server, soundprobe::SinkMonitor &sink, const QString &file)
{
    wholeapp::run(300);
    const qsizetype from = sink.size();
    QProcess::startDetached(QStringLiteral("paplay"), {QStringLiteral("--server=") + server, file});
    double ms = -1;
    wholeapp::runUntil(
        [&] {
            const qsizetype at = onsetAfter(sink, from);
            if (at >= 0)
                ms = double(at - from) / RATE * 1000;
            return at >= 0;
        },
        5000);
    wholeapp::run(2500);
    return ms;
}

// The silence heard between two plays of files by paplay, back to back with gapMs between the
// end of one and the start of the next (the sound server's own client, the files' silence in).
double paplayGap(const QString &server, soundprobe::SinkMonitor &sink, const QString &a, const QString &b,
                 int gapMs)
{
    wholeapp::run(300);
    const qsizetype from = sink.size();
    QProcess first;
    first.start(QStringLiteral("paplay"), {QStringLiteral("--server=") + server, a});
    wholeapp::runUntil([&] { return first.state() == QProcess::NotRunning; }, 10000);
    wholeapp::run(gapMs);
    const qsizetype second = sink.size();
    QProcess::startDetached(QStringLiteral("paplay"), {QStringLiteral("--server=") + server, b});
    double ms = -1;
    wholeapp::runUntil(
        [&] {
            const qsizetype on = onsetAfter(sink, second);
            if (on < 0)
                return false;
            const qsizetype end = lastSoundBefore(sink, from, second);
            ms = end >= 0 ? double(on - end) / RATE * 1000 : -1;
            return true;
        },
        5000);
    wholeapp::run(2500);
    return ms;
}

QString localPath(const QString &address)
{
    const QUrl url(address);
    return url.isLocalFile() ? url.toLocalFile() : address;
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool preparing = argc > 1 && qstrcmp(argv[1], "--prepare") == 0;
    QTemporaryDir home;
    if (!preparing) {
        qputenv("MURRIN_TEST_DATA", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (preparing) {
        QGuiApplication application(argc, argv);
        QStringList cells = application.arguments().mid(2);
        return prepare(cells);
    }

    soundprobe::PrivatePulse pulse;
    if (!pulse.start()) {
        std::fprintf(stderr, "cannot start a private sound server\n");
        return 1;
    }
    int rc = 0;
    {
        QGuiApplication application(argc, argv);
        const QStringList args = application.arguments();
        int lessons = 4;
        int lines = 3;
        for (int i = 1; i + 1 < args.size(); ++i) {
            if (args.at(i) == QLatin1String("--lessons"))
                lessons = std::clamp(args.at(i + 1).toInt(), 1, 9);
            if (args.at(i) == QLatin1String("--lines"))
                lines = std::clamp(args.at(i + 1).toInt(), 2, 3);
        }
        const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");

        NginxRunner nginx;
        if (!nginx.start(QStringLiteral(MURRIN_CONTENT_DIR))) {
            std::fprintf(stderr, "cannot start nginx\n");
            return 1;
        }
        QStringList cells;
        for (int i = 1; i <= lessons; ++i)
            cells << QStringLiteral("cell%1").arg(i, 2, 10, QLatin1Char('0'));
        {
            QProcess prep;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("BENCH_LESSON_SERVER"), nginx.base());
            prep.setProcessEnvironment(env);
            prep.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            prep.start(QCoreApplication::applicationFilePath(),
                       QStringList{QStringLiteral("--prepare")} + cells);
            if (!prep.waitForFinished(300000) || prep.exitCode() != 0) {
                std::fprintf(stderr, "the lessons could not be fetched beforehand\n");
                return 1;
            }
        }

        wholeapp::App app;
        wholeapp::App::Options options;
        options.lessonServer = nginx.base();
        options.probe = nginx.base() + QStringLiteral("murrin/news/myAndroidMurrin32.xml");
        if (!app.start(options, true)) {
            std::fprintf(stderr, "the app did not start\n");
            return 1;
        }
        soundprobe::SinkMonitor sink;
        if (!sink.start()) {
            std::fprintf(stderr, "cannot record the sink's monitor\n");
            return 1;
        }
        app.home()->tabPressed(QStringLiteral("learn"));
        wholeapp::runUntil([&] { return app.settled(); }, 5000);
        // The home screen has drawn and compiled what it compiles after its first frame.
        wholeapp::run(3000);

        QList<Open> opens;
        for (const QString &cell : std::as_const(cells))
            opens.append(openOne(app, sink, cell, lines));

        std::printf(
            "lesson open from the chart, lesson on the device (%s, %d lessons, first %d lines each)\n",
            qPrintable(QGuiApplication::platformName()), lessons, lines);
        std::printf("  times from the tap, ms; block: longest UI-thread hold (1 ms timer lateness)\n");
        for (const Open &o : std::as_const(opens)) {
            std::printf("%s%s\n", qPrintable(o.cell),
                        &o == &opens.first() ? " (first open in the process)" : "");
            std::printf("  idle baseline: block %.1f ms\n", o.idleWorst);
            std::printf("  pushed %.1f  slid in %.1f  first line's turn %.1f  first line heard %.1f\n",
                        o.pushedMs, o.settledMs, o.firstTurnMs, o.firstHeardMs);
            std::printf("  lesson screen first drawn %.1f ms, its first picture first drawn %.1f ms\n",
                        o.screenDrawnMs, o.pictureDrawnMs);
            std::printf("  longest block %.1f ms at %.1f ms; blocks over 16 ms: %d\n", o.worstBlock,
                        o.worstBlockAt,
                        int(std::count_if(o.blocks.cbegin(), o.blocks.cend(),
                                          [](const auto &b) { return b.second > 16; })));
            if (trace)
                for (const auto &b : o.blocks)
                    std::printf("    block %.1f ms at %.1f ms\n", b.second, b.first);
            std::printf("  frames while sliding in: %d, longest %.1f ms, median %.1f ms, over 33 ms: %d\n",
                        o.slide.frames, o.slide.longest, o.slide.medianMs, o.slide.over33);
            std::printf(
                "  first frame after the tap %.1f ms; slide back home (baseline): block %.1f ms, %d frames, "
                "longest %.1f ms\n",
                o.firstFrameMs, o.backBlock, o.backSlide.frames, o.backSlide.longest);
            std::printf("  resident %.1f MB -> %.1f MB (+%.1f MB), threads %lld -> %lld\n",
                        o.rssBeforeKb / 1024.0, o.rssAfterKb / 1024.0,
                        (o.rssAfterKb - o.rssBeforeKb) / 1024.0, o.threadsBefore, o.threadsAfter);
            qint64 libs = 0;
            for (const auto &f : o.newFiles)
                libs += f.second;
            if (!o.newFiles.isEmpty()) {
                std::printf("  files newly mapped, resident: %.1f MB in %d files (largest: ", libs / 1024.0,
                            int(o.newFiles.size()));
                for (qsizetype i = 0; i < std::min<qsizetype>(4, o.newFiles.size()); ++i)
                    std::printf("%s%s %.1f", i ? ", " : "",
                                qPrintable(QFileInfo(o.newFiles[i].first).fileName()),
                                o.newFiles[i].second / 1024.0);
                std::printf(")\n");
                if (trace)
                    for (const auto &f : o.newFiles)
                        std::printf("    %s %.1f MB\n", qPrintable(f.first), f.second / 1024.0);
            }
            QStringList turn, gap;
            for (double v : o.turnToSound)
                turn << QString::number(v, 'f', 1);
            for (double v : o.gaps)
                gap << QString::number(v, 'f', 0);
            std::printf("  lines: turn to first sound %s ms; silence heard between lines %s ms\n",
                        qPrintable(turn.join(QStringLiteral(", "))),
                        qPrintable(gap.join(QStringLiteral(", "))));
            if (o.firstHeardMs < 0)
                rc = 1;
        }

        // Baselines of the sound: paplay of the first lesson's line files at the same sink.
        const Open &first = opens.first();
        std::vector<double> papOnsets;
        for (const QString &file : first.lineFiles)
            papOnsets.push_back(paplayOnset(pulse.server(), sink, localPath(file)));
        double papGap = -1;
        if (first.lineFiles.size() >= 2)
            papGap = paplayGap(pulse.server(), sink, localPath(first.lineFiles.at(0)),
                               localPath(first.lineFiles.at(1)), 1000);
        std::vector<double> turnAll, gapAll, blockAll, frameAll, backFrameAll, backBlockAll, rssRest;
        for (const Open &o : std::as_const(opens)) {
            turnAll.insert(turnAll.end(), o.turnToSound.begin(), o.turnToSound.end());
            gapAll.insert(gapAll.end(), o.gaps.begin(), o.gaps.end());
            blockAll.push_back(o.worstBlock);
            frameAll.push_back(o.slide.longest);
            backFrameAll.push_back(o.backSlide.longest);
            backBlockAll.push_back(o.backBlock);
            if (&o != &opens.first())
                rssRest.push_back((o.rssAfterKb - o.rssBeforeKb) / 1024.0);
        }
        std::printf("summary\n");
        std::printf(
            "  longest block, tap to first line heard: first open %.1f ms, median of all %.1f ms (baselines: "
            "idle %.1f ms, slide back home %.1f ms)\n",
            first.worstBlock, median(blockAll), first.idleWorst, median(backBlockAll));
        std::printf("  longest frame, tap to slid in: first open %.1f ms, median of all %.1f ms (baseline: "
                    "slide back "
                    "home %.1f ms)\n",
                    first.slide.longest, median(frameAll), median(backFrameAll));
        std::printf("  tap to first line heard: first open %.1f ms (the lesson waits 1000 ms before it)\n",
                    first.firstHeardMs);
        std::printf("  tap to the lesson screen drawn: first open %.1f ms, its first picture %.1f ms\n",
                    first.screenDrawnMs, first.pictureDrawnMs);
        std::printf("  resident memory added: first open %.1f MB, later opens median %.1f MB\n",
                    (first.rssAfterKb - first.rssBeforeKb) / 1024.0, median(rssRest));
        std::printf(
            "  line turn to first sound: median %.1f ms, max %.1f ms; paplay of the same files %.1f ms "
            "(ratio %.2f)\n",
            median(turnAll), turnAll.empty() ? 0 : *std::max_element(turnAll.begin(), turnAll.end()),
            median(papOnsets), median(papOnsets) > 0 ? median(turnAll) / median(papOnsets) : 0);
        std::printf(
            "  silence heard between lines: median %.0f ms (the lesson's pause 1000 ms; paplay of two "
            "lines 1000 ms apart %.0f ms)\n",
            median(gapAll), papGap);
        sink.stop();
        app.stop();
    }
    pulse.stop();
    return rc;
}
