// Downloads one lesson and all 26 lessons from nginx on loopback with the app's downloader and
// with curl (same files, same order, one keep-alive connection), and reports the ratio. While
// the downloader runs, a 1 ms timer measures how late it fires: the longest time the UI thread
// was held (file writes and store saves included).
//
//   bench_download [--rounds N] [--base http://host:port/]     (BENCH_TRACE=1 lists the blocks)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "assets.h"
#include "chartlist.h"
#include "config.h"
#include "download.h"
#include "nginxrunner.h"
#include "settingsstore.h"
#include "testsupport.h"

namespace {

// Times the app's downloader against curl over the same address lists and prints medians and
// ratios. main points the environment at a temporary folder, finds or starts a server, then builds
// the address lists from the lesson documents on disk. Each round runs the app and curl on one
// lesson, then on all 26, then repeats the file writes alone. Every run gets a fresh folder
// through BENCH_HOME, so that variable must be set before the first run. The downloader and the
// settings store are shared objects, so appRun resets what it handed them before it returns.
const QString kContent = QStringLiteral(MURRIN_CONTENT_DIR);

// The chart as the catalogue builds it, so that marks and their saves cost what they cost in the app.
QVariantList chartRows()
{
    // Cells per row; they add up to 26, so n runs from 1 to 26 and the video letters from A to Z.
    // The second row, for example, holds lessons 2, 3 and 4 with videos B, C and D.
    const int groups[] = {1, 3, 1, 2, 1, 2, 3, 2, 2, 2, 1, 2, 3, 1};
    const char *prefixes[] = {"frist", "second", "third"};
    QVariantList rows;
    int n = 1;
    for (int cells : groups) {
        QVariantMap row;
        for (int s = 0; s < cells; ++s, ++n) {
            const QString p = QLatin1String(prefixes[s]);
            row.insert(p, Config::classNumber(n));
            row.insert(p + "Num", n);
            row.insert(p + "Alpha", 0.3);
            // Lesson ids are 598 plus the lesson number, 599 to 624. startNext and main use the
            // same sum, so the three must change together.
            row.insert(p + "Class", 598 + n);
            row.insert(p + "Video", QString(QChar(u'A' + n - 1)) + ".flv");
        }
        rows.append(row);
    }
    return rows;
}

// The addresses the downloader asks for, in its order: document, sounds, pictures.
QStringList lessonUrls(const QString &base, int id, const QString &classStr)
{
    QFile file(kContent + QStringLiteral("/murrin/json/%1.json").arg(id));
    file.open(QIODevice::ReadOnly);
    const QJsonArray slides = QJsonDocument::fromJson(file.readAll())["content"]["slides"].toArray();
    const QString files = base + "murrin/" + classStr;
    QStringList urls{base + QStringLiteral("murrin/json/%1.json").arg(id)};
    for (const QJsonValue &slide : slides)
        for (const QJsonValue &line : slide["dialogLines"].toArray())
            for (const QJsonValue &sound : line["dialogLineSounds"].toArray())
                if (sound["language"]["langId"].toInt() == 1) {
                    // Only the first sound with langId 1 counts for a line; the break keeps
                    // further ones out, so a line adds at most one address.
                    urls << files + sound["library"]["url"].toString();
                    break;
                }
    // A second pass over the slides, because all sounds come before the first picture.
    for (const QJsonValue &slide : slides)
        urls << files + slide["library"]["url"].toString();
    return urls;
}

// Figures of one run. files leaves out the lesson documents for both sides, so the counts can be
// compared; worstBlockMs and saves stay 0 for curl.
struct Run {
    double ms = 0;
    double worstBlockMs = 0;
    int files = 0;
    int saves = 0;
};

// Every run writes into folders of its own, and nothing is deleted until the end: a file system
// busy reclaiming what the previous run deleted would be measured otherwise.
QString runFolder(const QString &kind)
{
    // One counter for all kinds, so folder names never repeat within the process: app-1, curl-2,
    // app-3 and so on.
    static int runs = 0;
    const QString folder =
        qEnvironmentVariable("BENCH_HOME") + QStringLiteral("/%1-%2").arg(kind).arg(++runs);
    QDir().mkpath(folder);
    return folder;
}

// The app's downloader: lessons one after the other, from a device that has none of them.
Run appRun(const QList<int> &lessons)
{
    // The store is closed before the data folder changes, so that the shared() calls below come
    // after the new path is set.
    SettingsStore::closeShared();
    qputenv("XDG_DATA_HOME", runFolder("app").toUtf8());
    auto *chart = new ChartList(chartRows());
    Config::self()->setAc(chart);
    SettingsStore::shared()->setLive("pngArray1.0.0", chart);
    // Saved before savesBefore is read, so this set-up save is not counted as the download's.
    SettingsStore::shared()->save();

    DownLoad *down = DownLoad::getInstance();
    Run run;
    static const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE"); // print every block over 3 ms
    QEventLoop loop;
    int next = 0;
    QElapsedTimer tick;
    QElapsedTimer clockAll;
    clockAll.start();
    QTimer lateness;
    lateness.setTimerType(Qt::PreciseTimer);
    lateness.setInterval(1);
    QObject::connect(&lateness, &QTimer::timeout, [&] {
        // Time since the previous tick less the 1 ms interval: a gap of 6 ms counts as 5 ms late.
        // The restart comes last, so printing the trace is not measured as a block.
        const double late = tick.nsecsElapsed() / 1e6 - 1.0;
        if (trace && late > 3)
            std::fprintf(stderr, "block %.2f ms at %.1f ms, lesson %d, have %d files\n", late,
                         clockAll.nsecsElapsed() / 1e6, next, int(down->mp3UrlArray().size()));
        run.worstBlockMs = std::max(run.worstBlockMs, late);
        tick.restart();
    });
    auto startNext = [&] {
        // next is advanced here, so afterwards it equals the number of lessons started, which is
        // what the trace prints.
        const int n = lessons.at(next++);
        Config::self()->setLocalClassStr(Config::classNumber(n));
        down->startDownLoad(QString::number(598 + n));
    };
    auto onFinish = QObject::connect(down, &DownLoad::loadFinish, [&] {
        // Counted before cleanAll, while the arrays still describe the finished lesson. Sounds are
        // a list of lines per picture, hence the inner sum.
        run.files += int(down->imageUrlArray().size());
        for (const QVariant &lines : down->mp3UrlArray())
            run.files += int(lines.toList().size());
        down->cleanAll();
        // Started from the event loop, not from inside the downloader's own loadFinish signal.
        if (next < lessons.size())
            QTimer::singleShot(0, startNext);
        else
            loop.quit();
    });
    auto onFail = QObject::connect(down, &DownLoad::netDisconnect, [&] {
        std::fprintf(stderr, "download failed\n");
        // Ends the run early. The failed lesson adds nothing to files, so the count falls behind
        // curl's and main reports the difference.
        loop.exit(1);
    });
    const quint64 savesBefore = SettingsStore::shared()->saveCount();
    QElapsedTimer clock;
    clock.start();
    tick.start();
    lateness.start();
    // Queued so that the first start happens inside loop.exec: its hold on the thread is measured,
    // and a quit cannot arrive before the loop runs.
    QTimer::singleShot(0, startNext);
    loop.exec();
    run.ms = clock.nsecsElapsed() / 1e6;
    run.saves = int(SettingsStore::shared()->saveCount() - savesBefore);
    lateness.stop();
    // The downloader outlives this call, while both handlers capture local variables by reference;
    // left connected, they would touch a dead stack frame in the next run.
    QObject::disconnect(onFinish);
    QObject::disconnect(onFail);
    // The chart is deleted only after Config and the store, which were both given its pointer,
    // have been reset.
    Config::self()->setAc(nullptr);
    SettingsStore::closeShared();
    delete chart;
    return run;
}

// curl: the same addresses, one command line, so one keep-alive connection; each body to a file.
Run curlRun(const QStringList &urls, int documents, int *connections)
{
    const QString out = runFolder("curl");
    // curl writes one line per transfer with the connections newly opened for it. With keep-alive
    // the lines are 1, 0, 0 and so on, and the sum below is 1.
    QStringList args{"--silent",    "--show-error",      "--fail", "--noproxy", "*",
                     "--write-out", "%{num_connects}\\n"};
    for (int i = 0; i < urls.size(); ++i)
        args << "-o" << out + "/" + QString::number(i) << urls.at(i);
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    // The clock already runs, so curl's process start is part of its time.
    curl.start("curl", args);
    curl.waitForFinished(-1);
    Run run;
    run.ms = clock.nsecsElapsed() / 1e6;
    run.files = int(urls.size()) - documents;
    *connections = 0;
    for (const QByteArray &line : curl.readAllStandardOutput().split('\n'))
        *connections += line.toInt();
    if (curl.exitCode() != 0)
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
    return run;
}

// The durable writes alone: the same files, whole and synced one by one as the downloader writes them.
double writeRun(const QStringList &urls, const QString &base)
{
    const QString out = runFolder("writes");
    QList<QByteArray> bodies;
    for (const QString &url : urls) {
        if (url.contains("/json/"))
            continue;
        // Cutting off the base leaves a path below the content folder, which needs a base ending
        // in a slash. Bodies are read before the clock starts, so only writing is timed.
        QFile in(kContent + "/" + url.mid(base.size()));
        in.open(QIODevice::ReadOnly);
        bodies << in.readAll();
    }
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < bodies.size(); ++i) {
        QSaveFile file(out + "/" + QString::number(i));
        file.open(QIODevice::WriteOnly);
        file.write(bodies.at(i));
        file.commit();
    }
    return clock.nsecsElapsed() / 1e6;
}

// Sorts its own copy. With an even count it takes the upper middle value: 1, 2, 3, 4 gives 3. An
// empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("BENCH_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int rounds = 5;
    QString base;
    for (int i = 1; i + 1 < args.size(); ++i) {
        // A value that is no number reads as 0 and becomes 1 round, so the lists are never empty
        // when the maximum is taken at the end. An option without a value after it is ignored.
        if (args.at(i) == "--rounds")
            rounds = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == "--base")
            base = args.at(i + 1);
    }
    NginxRunner nginx;
    if (base.isEmpty()) {
        if (!nginx.start(kContent)) {
            std::fprintf(stderr, "cannot start nginx on %s\n", qPrintable(kContent));
            return 1;
        }
        // With --base no nginx is started, but address lists and writeRun still read the local
        // content folder, so that server must offer the same content.
        base = nginx.base();
    }
    testsupport::setContentServer(base);

    QList<int> all;
    QStringList allUrls;
    for (int n = 1; n <= 26; ++n) {
        all << n;
        allUrls << lessonUrls(base, 598 + n, Config::classNumber(n));
    }
    const QStringList oneUrls = lessonUrls(base, 599, "01");

    // One warm-up of each, then alternating rounds.
    appRun({1});
    int connections = 0;
    curlRun(oneUrls, 1, &connections);

    QList<double> appOne, curlOne, appAll, curlAll, blocks, writesAll;
    int oneFiles = 0, allFiles = 0, oneConnections = 0, allConnections = 0, oneSaves = 0, allSaves = 0;
    for (int r = 0; r < rounds; ++r) {
        const Run a1 = appRun({1});
        const Run c1 = curlRun(oneUrls, 1, &oneConnections);
        const Run aAll = appRun(all);
        const Run cAll = curlRun(allUrls, 26, &allConnections);
        writesAll << writeRun(allUrls, base);
        appOne << a1.ms;
        curlOne << c1.ms;
        appAll << aAll.ms;
        curlAll << cAll.ms;
        // One value per round, the worse of its two app runs.
        blocks << std::max(a1.worstBlockMs, aAll.worstBlockMs);
        oneFiles = a1.files;
        allFiles = aAll.files;
        oneSaves = std::max(oneSaves, a1.saves);
        allSaves = std::max(allSaves, aAll.saves);
        if (a1.files != c1.files || aAll.files != cAll.files)
            std::fprintf(stderr, "file counts differ: app %d/%d, curl %d/%d\n", a1.files, aAll.files,
                         c1.files, cAll.files);
    }
    std::printf("lesson download from nginx on loopback (%s), median of %d rounds\n", qPrintable(base),
                rounds);
    // Ratio of the two medians, app over curl: 120 ms against 100 ms prints 1.20, so above 1 the
    // app is slower.
    std::printf("  one lesson (599, %d files):  app %.1f ms, curl %.1f ms (%d connection), ratio %.2f\n",
                oneFiles, median(appOne), median(curlOne), oneConnections, median(appOne) / median(curlOne));
    std::printf("  all 26 lessons (%d files):   app %.1f ms, curl %.1f ms (%d connection), ratio %.2f\n",
                allFiles, median(appAll), median(curlAll), allConnections, median(appAll) / median(curlAll));
    // Measured separately by writeRun, one file after another, not cut out of the app's own time.
    std::printf("  of which durable file writes (QSaveFile, synced, off the UI thread): %.1f ms for all 26\n",
                median(writesAll));
    std::printf("  longest UI-thread block during a download: median %.2f ms, worst %.2f ms\n",
                median(blocks), *std::max_element(blocks.cbegin(), blocks.cend()));
    std::printf("  store saves (most in a round): one lesson %d, all 26 lessons %d\n", oneSaves, allSaves);
    return 0;
}
