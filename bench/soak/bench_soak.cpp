// The long soak: a seeded random walk of 2000 taps, holds, swipes and back presses over the whole
// app, every mode in turn, with lesson downloads cut at random by a lesson server of its own,
// against nginx (the rest of the content), a private sound server and the scripted ad extension.
// Prints the seed, what the walk did, what QML logged, and resident memory after the first 200
// actions and after the walk: the growth is the figure (flat is the goal, at most 10 %). The walk
// changes mode every 50 actions by default, so the first 200 have opened every mode once and the
// figure measures what a long session adds, not each screen's first making.
//
// bench_soak [--actions N] [--seed S] [--mode-every N]
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "nginxrunner.h"
#include "qmllog.h"
#include "soakwalk.h"
#include "soundprobe.h"

int main(int argc, char *argv[])
{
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
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--actions"))
            actions = std::max(201, args.at(i + 1).toInt());
        if (args.at(i) == QLatin1String("--seed"))
            seed = args.at(i + 1).toUInt();
        if (args.at(i) == QLatin1String("--mode-every"))
            modeEvery = std::max(1, args.at(i + 1).toInt());
    }
    std::printf("seed %u (--seed %u replays this walk)\n", seed, seed);
    std::fflush(stdout);

    NginxRunner nginx;
    if (!nginx.start(QStringLiteral(MURRIN_CONTENT_DIR))) {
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
    options.probe = nginx.base() + QStringLiteral("murrin/news/myAndroidMurrin32.xml");
    if (!app.start(options)) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }

    soak::Walk walk(app, seed);
    QStringList logged;
    qint64 rssAt200 = -1;
    const qint64 rssAtStart = soak::residentKb();
    int lost = 0;
    QStringList checkpoints;
    qint64 rssHalfway = -1;
    for (int i = 1; i <= actions; ++i) {
        if (i % modeEvery == 0 && !walk.nextMode())
            ++lost;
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

    std::printf("%s\n%s\n", qPrintable(walk.did()), qPrintable(walk.places()));
    std::printf("lesson requests %d, faults %d\n", lessons.requests(), lessons.faults());
    std::printf("QML warnings and errors: %d\n", int(logged.size()));
    for (const QString &line : std::as_const(logged).mid(0, 20))
        std::printf("  %s\n", qPrintable(line));
    std::printf("ended on: %s; back reaches the exit prompt: %s; lost on a mode change: %d\n",
                qPrintable(end), backReaches ? "yes" : "NO", lost);
    const double growth = rssAt200 > 0 ? 100.0 * double(rssAtEnd - rssAt200) / double(rssAt200) : 0;
    std::printf("resident memory: start %lld kB, after 200 actions %lld kB, after %d actions %lld kB\n",
                rssAtStart, rssAt200, actions, rssAtEnd);
    std::printf("resident memory (kB) every 250 actions: %s\n",
                qPrintable(checkpoints.join(QStringLiteral(", "))));
    std::printf("growth after the first 200 actions: %.1f %% (goal: at most 10 %%)\n", growth);
    // Half a walk later every mode has been visited many times: growth from there on is what a
    // long session adds.
    if (rssHalfway > 0)
        std::printf("growth over the second half (from %lld kB): %.1f %%\n", rssHalfway,
                    100.0 * double(rssAtEnd - rssHalfway) / double(rssHalfway));
    app.stop();
    return logged.isEmpty() && backReaches && lost == 0 ? 0 : 2;
}
