// The app's watchdog: a UI thread held still while the app is in front leaves one report in the
// app's log folder, naming the UI thread and every marked thread with what it last did (and on
// Linux the UI thread's own stack); held still while the app is away, it leaves none.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <qpa/qwindowsysteminterface.h>
#include <thread>

#include "breadcrumbs.h"
#include "composition.h"
#include "watchdog.h"

#if defined(Q_OS_LINUX)
#include <pthread.h>
#endif

using platform::Watchdog;

namespace {

// A worker that marks what it does and waits there until released.
class MarkedWorker {
public:
    explicit MarkedWorker(const char *what)
    {
        m_thread = std::thread([this, what] {
#if defined(Q_OS_LINUX)
            pthread_setname_np(pthread_self(), "test-worker");
#endif
            const platform::breadcrumbs::Scope crumb(what);
            std::unique_lock<std::mutex> lock(m_mutex);
            m_started = true;
            m_wake.notify_all();
            m_wake.wait(lock, [this] { return m_released; });
        });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_started; });
    }
    ~MarkedWorker()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_started = false;
    bool m_released = false;
    std::thread m_thread;
};

QStringList reports(const QString &folder)
{
    return QDir(folder).entryList({Watchdog::reportPattern()}, QDir::Files, QDir::Name);
}

QString read(const QString &folder, const QString &name)
{
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The UI thread held still, marked as a test build's hook would mark it.
void holdTheUiThread(int ms)
{
    const platform::breadcrumbs::Scope crumb("test: holding the UI thread");
    QThread::msleep(ms);
}

void becomes(Qt::ApplicationState state)
{
    QWindowSystemInterface::handleApplicationStateChanged(state);
    QTRY_COMPARE(QGuiApplication::applicationState(), state);
}

} // namespace

class TestWatchdog : public QObject {
    Q_OBJECT

private slots:
    void init() { becomes(Qt::ApplicationActive); }

    void aUiThreadHeldInFrontLeavesOneReportInTheAppsLogFolder()
    {
        murrin::Composition app;
        Watchdog *dog = app.watchdog();
        QVERIFY(dog);
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/logs");
        QCOMPARE(dog->folder(), folder);
        QDir(folder).removeRecursively();
        dog->setTimes(300, 50);
        MarkedWorker worker("test: a worker waiting");
        QTest::qWait(100); // a beat or two taken: the loop turns

        holdTheUiThread(1500);
        // Written during the stall, once however long it lasts.
        QTRY_COMPARE(reports(folder).size(), 1);
        QTest::qWait(200);
        QCOMPARE(reports(folder).size(), 1);

        const QString report = read(folder, reports(folder).first());
        QVERIFY2(report.contains(QLatin1String("has not turned its event loop")), qPrintable(report));
        QVERIFY2(report.contains(QLatin1String("(UI thread): in \"test: holding the UI thread\" for")),
                 qPrintable(report));
        QVERIFY2(report.contains(QLatin1String("in \"test: a worker waiting\"")), qPrintable(report));
#if defined(Q_OS_LINUX)
        // By the names the system knows the threads by, the UI thread's own stack, and every thread.
        const QString uiName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
        QVERIFY2(report.contains(QStringLiteral("\"%1\" (UI thread)").arg(uiName)), qPrintable(report));
        QVERIFY2(report.contains(QLatin1String("\"test-worker\": in \"test: a worker waiting\"")),
                 qPrintable(report));
        const QString stack =
            report.section(QLatin1String("The UI thread's stack:"), 1).section(QLatin1String("\n\n"), 0, 0);
        QVERIFY2(stack.contains(QLatin1String("msleep")), qPrintable(report));
        QVERIFY2(report.contains(QLatin1String("\"murrin-watchdog\"")), qPrintable(report));
#endif

        // Watching goes on: the next stall is a report of its own.
        holdTheUiThread(800);
        QTRY_COMPARE(reports(folder).size(), 2);
    }

    void aUiThreadHeldWhileAwayLeavesNone()
    {
        QTemporaryDir dir;
        Watchdog dog(dir.path());
        dog.setTimes(300, 50);
        QTest::qWait(100);
        becomes(Qt::ApplicationHidden);
        holdTheUiThread(1200);
        QTest::qWait(400);
        QCOMPARE(reports(dir.path()), QStringList());

        // In front again, it watches again.
        becomes(Qt::ApplicationActive);
        QTest::qWait(100);
        holdTheUiThread(1000);
        QTRY_COMPARE(reports(dir.path()).size(), 1);
    }

    void theOldestReportsGo()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 12; ++i) {
            QFile old(
                dir.filePath(QStringLiteral("hang-20000101-0000%1-1.txt").arg(i, 2, 10, QLatin1Char('0'))));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        Watchdog dog(dir.path());
        dog.setTimes(300, 50);
        QTest::qWait(100);
        holdTheUiThread(1000);
        QTRY_VERIFY(!reports(dir.path()).last().startsWith(QLatin1String("hang-2000")));
        const QStringList kept = reports(dir.path());
        QCOMPARE(kept.size(), Watchdog::KEPT_REPORTS);
        QCOMPARE(kept.first(), QStringLiteral("hang-20000101-000003-1.txt"));
    }
};

QTEST_MAIN(TestWatchdog)
#include "tst_watchdog.moc"
