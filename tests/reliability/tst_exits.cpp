// The real app binary started and ended again and again while its server answers slowly: each
// answer trickles, stops half-way or never comes, so requests are in flight (and the home
// screen's sounds playing) when the app is asked to end. Every run must end by itself with exit
// code 0: no signal, no sanitizer report. Several run at a time; MURRIN_EXIT_RUNS sets how many
// runs in all (200 by default).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "faultserver.h"

namespace {

struct Run {
    int index = 0;
    std::unique_ptr<QProcess> process;
    QByteArray output;
};

// The process handles SIGTERM (its signal mask in /proc says so).
bool takesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// What a run left that says it did not end cleanly; empty when it did.
QString fault(const QProcess &p, const QByteArray &output)
{
    if (p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("ended by a signal (%1)").arg(p.exitCode());
    if (p.exitCode() != 0)
        return QStringLiteral("exit code %1").arg(p.exitCode());
    for (const char *report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "QFATAL"}) {
        if (output.contains(report))
            return QStringLiteral("its output holds \"%1\"").arg(QLatin1String(report));
    }
    return {};
}

} // namespace

class TestExits : public QObject {
    Q_OBJECT

    FaultServer m_server;

private slots:
    void initTestCase()
    {
        // The content tree's small files, answered slowly; anything else is never answered.
        const QString root = QStringLiteral(MURRIN_CONTENT_DIR) + QLatin1Char('/');
        for (QDirIterator it(root + QStringLiteral("murrin/news"), QDir::Files); it.hasNext();) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            m_server.setFile(f.fileName().mid(root.size()), f.readAll());
        }
        m_server.setPlan([this](const QString &path, int earlier) {
            using Fault = FaultServer::Fault;
            if (m_server.file(path).isEmpty())
                return Fault{Fault::Silent};
            switch (earlier % 3) {
            case 0:
                return Fault{Fault::Throttle, 16, 100};
            case 1:
                return Fault{Fault::StallAfter, m_server.file(path).size() / 2};
            default:
                return Fault{Fault::Silent};
            }
        });
        QVERIFY(m_server.listen());
    }

    void theAppEndsCleanlyWhileAnswersAreUnderWay()
    {
        const int runs = qEnvironmentVariableIsSet("MURRIN_EXIT_RUNS")
                             ? qEnvironmentVariableIntValue("MURRIN_EXIT_RUNS")
                             : 200;
        // Most of a run is spent waiting on the slow server: more runs than cores at a time.
        const int atOnce = std::clamp(QThread::idealThreadCount() / 2, 4, 8);
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CONNECT_REDIRECT));
        env.insert(QStringLiteral("MURRIN_CONNECT_REDIRECT"), QStringLiteral("%1=%3,%2=%3")
                                                                  .arg(MURRIN_CONTENT_PORT)
                                                                  .arg(MURRIN_FORM_PORT)
                                                                  .arg(m_server.port()));
        // A sanitized app reports what it finds; the preloaded library stands before its runtime.
        QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                                                       QStringLiteral("verify_asan_link_order=0"));

        QRandomGenerator random(30);
        std::vector<std::unique_ptr<Run>> running(atOnce);
        QStringList faults;
        int started = 0, ended = 0, requestsBefore = 0;
        const int requestsAtStart = m_server.totalRequests();

        std::function<void(int)> startIn = [&](int slot) {
            if (started == runs)
                return;
            auto run = std::make_unique<Run>();
            run->index = started++;
            // Each slot has a data folder of its own; one run in four starts afresh, as a first
            // start (whose download record goes out) does.
            const QString folder = data + QStringLiteral("/slot%1").arg(slot);
            if (run->index % 4 == 0)
                QDir(folder).removeRecursively();
            QProcessEnvironment own = env;
            own.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
            own.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
            own.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
            run->process = std::make_unique<QProcess>();
            QProcess *p = run->process.get();
            p->setProcessEnvironment(own);
            p->setProcessChannelMode(QProcess::MergedChannels);
            Run *r = run.get();
            connect(p, &QProcess::readyRead, p, [r, p] { r->output += p->readAll(); });
            connect(p, &QProcess::finished, this, [&, r, p, slot] {
                r->output += p->readAll();
                const QString why = fault(*p, r->output);
                if (!why.isEmpty())
                    faults << QStringLiteral("run %1: %2\n%3")
                                  .arg(r->index)
                                  .arg(why, QString::fromUtf8(r->output.right(3000)));
                ++ended;
                QTimer::singleShot(0, this, [&, slot] { startIn(slot); });
            });
            // Asked to end at any moment from the one it takes termination requests on (before
            // that, the system's default ends it) to well into its requests.
            const int endAfterMs = int(random.bounded(1400));
            auto *watch = new QTimer(p);
            watch->start(10);
            connect(watch, &QTimer::timeout, p, [&, r, p, watch, endAfterMs] {
                if (!takesTermination(p->processId()))
                    return;
                watch->stop();
                QTimer::singleShot(endAfterMs, p, [p] { p->terminate(); });
                // One that does not end is a hang at exit.
                QTimer::singleShot(endAfterMs + 30000, p, [&, r, p] {
                    faults << QStringLiteral("run %1: still running 30 s after it was asked to end")
                                  .arg(r->index);
                    p->kill();
                });
            });
            p->start(QStringLiteral(MURRIN_APP));
            running[size_t(slot)] = std::move(run);
        };
        for (int s = 0; s < atOnce; ++s)
            startIn(s);
        QTRY_VERIFY_WITH_TIMEOUT(ended == runs, runs * 30000);
        requestsBefore = m_server.totalRequests() - requestsAtStart;

        QMap<QString, int> asked;
        for (const QString &path : m_server.log().mid(requestsAtStart))
            ++asked[path];
        QStringList paths;
        for (auto it = asked.cbegin(); it != asked.cend(); ++it)
            paths << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        qInfo("%d runs, %d at a time: %d ended cleanly; %d requests reached the slow server (%s)", runs,
              atOnce, runs - int(faults.size()), requestsBefore, qPrintable(paths.join(QLatin1String(", "))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n\n"))));
        // The runs did meet the slow server (a first start alone asks it three things).
        QVERIFY2(requestsBefore >= runs, qPrintable(QString::number(requestsBefore)));
    }
};

QTEST_MAIN(TestExits)
#include "tst_exits.moc"
