// Process start to the first frame of the home screen, against a bare Qt Quick window, both under
// the offscreen platform; runs alternate so both see the same machine. Each probe reports its
// resident memory at that frame (VmRSS and the peak VmHWM, from /proc) and ends there.
//
//   bench_startup [runs]          wall-clock medians and memory (15 runs each by default)
//   bench_startup --callgrind     instructions to the first frame of each probe under callgrind
//                                 (all threads; repeatable), same environment; the profiles stay
//                                 in the folder it names, for callgrind_annotate
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Start {
    double ms = -1;
    double rssMb = -1;
    double hwmMb = -1;
};

double kbField(const QByteArray &line, const char *name)
{
    const QRegularExpression re(QStringLiteral("%1=(\\d+)").arg(QLatin1String(name)));
    const auto m = re.match(QString::fromLatin1(line));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1;
}

Start start(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    Start s;
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    QByteArray out;
    while (p.waitForReadyRead(30000)) {
        out += p.readAllStandardOutput();
        const qsizetype at = out.indexOf("frame");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            s.ms = t.nsecsElapsed() / 1e6;
            const QByteArray line = out.mid(at, out.indexOf('\n', at) - at);
            s.rssMb = kbField(line, "rss");
            s.hwmMb = kbField(line, "hwm");
            break;
        }
    }
    p.waitForFinished(30000);
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Instructions the probe ran (every thread) up to its first frame, or -1.
double instructions(const QString &program, const QProcessEnvironment &env, const QString &outFile)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + outFile, program});
    if (!p.waitForFinished(300000))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Collected : (\\d+)"))
                       .match(QString::fromLocal8Bit(p.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool callgrind = args.contains(QStringLiteral("--callgrind"));
    const int runs = !callgrind && !args.isEmpty() ? args.first().toInt() : 15;
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());

    const QString appProbe = QStringLiteral(APP_PROBE), bareProbe = QStringLiteral(BARE_PROBE);
    // The first start posts the download record; measure the starts after it, as a family sees them.
    start(appProbe, env);
    start(bareProbe, env);

    if (callgrind) {
        const QString dir = QDir::temp().filePath(QStringLiteral("bench_startup_callgrind"));
        QDir().mkpath(dir);
        const double a = instructions(appProbe, env, dir + QStringLiteral("/app.out"));
        const double b = instructions(bareProbe, env, dir + QStringLiteral("/bare.out"));
        std::printf("callgrind, offscreen, instructions to the first frame (all threads)\n");
        std::printf("app: %.1f M\n", a / 1e6);
        std::printf("bare Qt Quick window: %.1f M\n", b / 1e6);
        std::printf("ratio app / bare: %.2f\n", a / b);
        std::printf("profiles: %s/app.out, %s/bare.out\n", qPrintable(dir), qPrintable(dir));
        return a > 0 && b > 0 ? 0 : 1;
    }

    std::vector<double> appMs, bareMs, appRss, bareRss, appHwm, bareHwm, pairRatios;
    for (int i = 0; i < runs; ++i) {
        const Start a = start(appProbe, env);
        const Start b = start(bareProbe, env);
        if (b.ms > 0)
            pairRatios.push_back(a.ms / b.ms);
        appMs.push_back(a.ms);
        appRss.push_back(a.rssMb);
        appHwm.push_back(a.hwmMb);
        bareMs.push_back(b.ms);
        bareRss.push_back(b.rssMb);
        bareHwm.push_back(b.hwmMb);
    }
    const double a = median(appMs), b = median(bareMs);
    std::printf("%d runs each, offscreen\n", runs);
    std::printf("app: process start to first home-screen frame, median %.1f ms\n", a);
    std::printf("bare Qt Quick window: process start to first frame, median %.1f ms\n", b);
    std::printf("ratio app / bare: %.2f\n", a / b);
    // Each round's app and bare run follow each other: the median of their own ratios moves less
    // with a machine whose speed drifts from minute to minute.
    std::printf("median of the rounds' own ratios: %.2f\n", median(pairRatios));
    std::printf("resident memory at the first frame, median: app %.1f MB (peak %.1f MB), bare %.1f MB (peak "
                "%.1f MB)\n",
                median(appRss), median(appHwm), median(bareRss), median(bareHwm));
    std::printf("app - bare: %.1f MB resident, %.1f MB peak\n", median(appRss) - median(bareRss),
                median(appHwm) - median(bareHwm));
    return 0;
}
