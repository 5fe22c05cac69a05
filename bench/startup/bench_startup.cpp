// Process start to the first frame of the home screen, against a bare Qt Quick window, both under
// the offscreen platform; runs alternate so both see the same machine.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double timeToFrame(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    while (p.waitForReadyRead(30000)) {
        if (p.readAllStandardOutput().contains("frame"))
            break;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(30000);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());

    // The first start posts the download record; measure the starts after it, as a family sees them.
    timeToFrame(QStringLiteral(APP_PROBE), env);
    timeToFrame(QStringLiteral(BARE_PROBE), env);

    std::vector<double> appTimes, bareTimes;
    for (int i = 0; i < runs; ++i) {
        appTimes.push_back(timeToFrame(QStringLiteral(APP_PROBE), env));
        bareTimes.push_back(timeToFrame(QStringLiteral(BARE_PROBE), env));
    }
    const double a = median(appTimes), b = median(bareTimes);
    std::printf("%d runs each, offscreen\n", runs);
    std::printf("app: process start to first home-screen frame, median %.1f ms\n", a);
    std::printf("bare Qt Quick window: process start to first frame, median %.1f ms\n", b);
    std::printf("ratio app / bare: %.2f\n", a / b);
    return 0;
}
