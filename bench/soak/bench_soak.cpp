// The long soak: a seeded random walk of 2000 taps, holds, swipes and back presses over the whole
// app, every mode in turn, with lesson downloads cut at random by a lesson server of its own,
// against nginx (the rest of the content), a private sound server and the scripted ad extension.
// Prints the seed, what the walk did, what QML logged, and resident memory after the first 200
// actions and after the walk: the growth is the figure (flat is the goal, at most 10 %). The walk
// changes mode every 50 actions by default, so the first 200 have opened every mode once and the
// figure measures what a long session adds, not each screen's first making.
// Both figures are taken in the same place and state: on the home screen (the mode change of
// action 200; the way back at the end), once the app has come to rest (nothing of a closed screen
// still being handed back). A reading wherever the walk happens to stand (inside a video, say)
// swings by tens of MB between seeds; it is printed too, as "sampled at once".
//
// bench_soak [--actions N] [--seed S] [--mode-every N] [--modes video,learn,game,write] [--hold-on-exit]
// --hold-on-exit leaves at once after the last figure, tearing nothing down: a heap profiler then
// reports what the walk held at its end as never freed.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <optional>
#include <unistd.h>

#include "memory.h"
#include "nginxrunner.h"
#include "qmllog.h"
#include "soakwalk.h"
#include "soundprobe.h"

// Where anonymous memory sits: the mappings holding the most of it (the main heap, the
// allocator's per-thread pools, thread stacks), resident kB of mapped kB.
static QString biggestAnon(int count)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    QList<std::pair<qint64, QString>> maps;
    QString current;
    bool anon = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts.at(0).contains('-') && !line.startsWith("VmFlags")) {
            const QList<QByteArray> range = parts.at(0).split('-');
            const qint64 size =
                (range.at(1).toLongLong(nullptr, 16) - range.at(0).toLongLong(nullptr, 16)) / 1024;
            anon = parts.size() == 5 || parts.at(5).startsWith('[');
            current = QStringLiteral("%1kB %2").arg(size).arg(
                parts.size() > 5 ? QString::fromUtf8(parts.at(5)) : QString());
        } else if (anon && line.startsWith("Rss:")) {
            maps.append({parts.value(1).toLongLong(), current});
        }
    }
    std::sort(maps.begin(), maps.end(), [](auto a, auto b) { return a.first > b.first; });
    qint64 total = 0;
    for (const auto &m : maps)
        total += m.first;
    QStringList out{QStringLiteral("anon total %1 in %2 maps").arg(total).arg(maps.size())};
    for (int i = 0; i < std::min(count, int(maps.size())); ++i)
        out << QStringLiteral("%1 of %2").arg(maps.at(i).first).arg(maps.at(i).second);
    return out.join(QStringLiteral("; "));
}

// A crash in a long walk says where it stood: the crashing thread's stack goes to stderr.
static void onCrash(int signal)
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    const char header[] = "\nbench_soak: crashed; the stack:\n";
    (void)!write(STDERR_FILENO, header, sizeof header - 1);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Resident memory once the app is at rest: what a closed screen freed has been handed back.
static qint64 residentAtRest()
{
    wholeapp::run(200);
    wholeapp::runUntil([] { return !platform::memory::givingBack(); }, 5000);
    wholeapp::run(100);
    return soak::residentKb();
}

int main(int argc, char *argv[])
{
    std::signal(SIGSEGV, onCrash);
    std::signal(SIGABRT, onCrash);
    QTemporaryDir home;
    qputenv("MURRIN_TEST_DATA", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    soundprobe::PrivatePulse pulse;
    if (!pulse.start()) {
        std::fprintf(stderr, "cannot start a private sound server\n");
        return 1;
    }
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    int actions = 2000;
    quint32 seed = soak::seedFromEnvironment();
    int modeEvery = 50;
    QStringList modes = soak::Walk::allModes();
    const bool holdOnExit = args.contains(QStringLiteral("--hold-on-exit"));
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--actions"))
            actions = std::max(201, args.at(i + 1).toInt());
        if (args.at(i) == QLatin1String("--seed"))
            seed = args.at(i + 1).toUInt();
        if (args.at(i) == QLatin1String("--mode-every"))
            modeEvery = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == QLatin1String("--modes"))
            modes = args.at(i + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    std::printf("seed %u (--seed %u replays this walk)\n", seed, seed);
    std::fflush(stdout);

    std::optional<NginxRunner> nginx;
    nginx.emplace();
    if (!nginx->start(QStringLiteral(MURRIN_CONTENT_DIR))) {
        std::fprintf(stderr, "cannot start nginx\n");
        return 1;
    }
    soak::LessonServer lessons;
    if (!lessons.start(QStringLiteral(MURRIN_CONTENT_DIR), seed ^ 0x5eed)) {
        std::fprintf(stderr, "cannot start the lesson server\n");
        return 1;
    }
    qmllog::install();
    // A stalled transfer gives up soon, so that the walk meets the network panel often.
    testsupport::setTransferTimeout(1500);
    testsupport::setDocumentTimeout(1500);
    wholeapp::App app;
    wholeapp::App::Options options;
    options.answeringAds = true;
    options.lessonServer = lessons.base();
    options.probe = nginx->base() + QStringLiteral("murrin/news/myAndroidMurrin32.xml");
    if (!app.start(options)) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }

    soak::Walk walk(app, seed);
    walk.setModes(modes);
    std::printf("modes in turn: %s\n", qPrintable(modes.join(QStringLiteral(", "))));
    QStringList logged;
    qint64 rssAt200 = -1;
    qint64 restingAt200 = -1;
    const qint64 rssAtStart = soak::residentKb();
    int lost = 0;
    QStringList checkpoints;
    qint64 rssHalfway = -1;
    for (int i = 1; i <= actions; ++i) {
        if (i % modeEvery == 0 && !walk.nextMode())
            ++lost;
        if (i == 200) {
            if (i % modeEvery != 0 && !walk.nextMode())
                ++lost;
            restingAt200 = residentAtRest();
            std::printf("memory at 200, at rest: rss %lld, %s\n", restingAt200, qPrintable(soak::memoryKb()));
            std::printf("  maps: %s\n", qPrintable(biggestAnon(12)));
        }
        if (i % 250 == 0) {
            // The curve: memory that only warms up flattens, a leak keeps climbing.
            const qint64 rss = soak::residentKb();
            checkpoints << QStringLiteral("%1: %2").arg(i).arg(rss);
            std::printf("memory at %d: rss %lld, %s\n", i, rss, qPrintable(soak::memoryKb()));
            std::fflush(stdout);
            if (i == actions / 2 / 250 * 250)
                rssHalfway = rss;
        }
        walk.act();
        logged += qmllog::take();
        if (!app.window() || !app.home() || (app.depth() != 1 && app.depth() != 2)) {
            std::fprintf(stderr, "action %d: the app is gone (%s)\n", i, qPrintable(app.where()));
            return 1;
        }
        if (i == 200) {
            rssAt200 = soak::residentKb();
            std::printf("memory at 200: rss %lld, %s\n", rssAt200, qPrintable(soak::memoryKb()));
        }
    }
    const QString end = app.where();
    const bool backReaches = app.backToExitPrompt(15) >= 0;
    const qint64 rssAtEnd = soak::residentKb();
    std::printf("memory at the end: rss %lld, %s\n", rssAtEnd, qPrintable(soak::memoryKb()));
    const qint64 restingAtEnd = residentAtRest();
    std::printf("memory at the end, at rest: rss %lld, %s\n", restingAtEnd, qPrintable(soak::memoryKb()));
    std::printf("  maps: %s\n", qPrintable(biggestAnon(12)));

    std::printf("%s\n%s\n", qPrintable(walk.did()), qPrintable(walk.places()));
    std::printf("lesson requests %d, faults %d\n", lessons.requests(), lessons.faults());
    std::printf("QML warnings and errors: %d\n", int(logged.size()));
    for (const QString &line : std::as_const(logged).mid(0, 20))
        std::printf("  %s\n", qPrintable(line));
    std::printf("ended on: %s; back reaches the exit prompt: %s; lost on a mode change: %d\n",
                qPrintable(end), backReaches ? "yes" : "NO", lost);
    const auto growth = [](qint64 from, qint64 to) {
        return from > 0 ? 100.0 * double(to - from) / double(from) : 0;
    };
    std::printf(
        "resident memory at rest: start %lld kB, after 200 actions %lld kB, after %d actions %lld kB\n",
        rssAtStart, restingAt200, actions, restingAtEnd);
    std::printf(
        "resident memory sampled at once: after 200 actions %lld kB, after %d actions %lld kB (%.1f %%)\n",
        rssAt200, actions, rssAtEnd, growth(rssAt200, rssAtEnd));
    std::printf("resident memory (kB) every 250 actions: %s\n",
                qPrintable(checkpoints.join(QStringLiteral(", "))));
    std::printf("growth after the first 200 actions: %.1f %% (goal: at most 10 %%)\n",
                growth(restingAt200, restingAtEnd));
    // Half a walk later every mode has been visited many times: growth from there on is what a
    // long session adds.
    if (rssHalfway > 0)
        std::printf("growth over the second half (from %lld kB, sampled at once): %.1f %%\n", rssHalfway,
                    growth(rssHalfway, rssAtEnd));
    std::fflush(stdout);
    if (holdOnExit) {
        // Only what lives outside this process is ended.
        nginx.reset();
        pulse.stop();
        home.remove();
        std::_Exit(3);
    }
    app.stop();
    return logged.isEmpty() && backReaches && lost == 0 ? 0 : 2;
}
