// The daily clock of minutes per mode: what a stretch in a mode's screen adds to the store, the
// background that stops the count, midnight, and what a restart still finds.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "appstate.h"
#include "config.h"
#include "dailyuse.h"
#include "dailyusekeys.h"
#include "settingsstore.h"
#include "testsupport.h"

class TestDailyUse : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_stores = 0;
    QString m_path;
    QDateTime m_now;

    DailyUse *use() { return DailyUse::getInstance(); }
    SettingsStore *store() { return SettingsStore::shared(); }
    qint64 seconds(QDate day, const QString &mode)
    {
        return store()->get(dailyuse::key(day, mode)).toLongLong();
    }
    void pass(qint64 ms) { m_now = m_now.addMSecs(ms); }

private slots:
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("use%1.sqlite").arg(++m_stores));
        SettingsStore::openShared(m_path);
        m_now = QDateTime(QDate(2024, 5, 20), QTime(9, 0));
        testsupport::setUseClock([this] { return m_now; });
        testsupport::setApplicationState(Qt::ApplicationActive);
        testsupport::reset<DailyUse>();
    }
    void cleanup()
    {
        testsupport::reset<DailyUse>();
        testsupport::setUseClock();
        SettingsStore::closeShared();
    }

    void eachModeGetsItsOwnTimeWhenItsScreenCloses()
    {
        const QDate day = m_now.date();
        use()->setActivity(QStringLiteral("learn"));
        pass(90000);
        // Nothing is written while the screen stays open.
        QVERIFY(!store()->contains(dailyuse::key(day, QStringLiteral("learn"))));
        use()->setActivity(QStringLiteral("game"));
        QCOMPARE(seconds(day, QStringLiteral("learn")), 90);
        pass(30500);
        use()->setActivity(QString());
        QCOMPARE(seconds(day, QStringLiteral("game")), 30);
        // The chart and the corner count nothing; an unknown mode neither.
        pass(600000);
        use()->setActivity(QStringLiteral("chart"));
        pass(600000);
        use()->setActivity(QStringLiteral("game"));
        pass(29500);
        use()->setActivity(QString());
        // The half seconds of both stretches make one more.
        QCOMPARE(seconds(day, QStringLiteral("game")), 60);
        QCOMPARE(seconds(day, QStringLiteral("video")), 0);
        // Saved: a fresh store reads them from the file.
        SettingsStore reread(m_path);
        QCOMPARE(reread.get(dailyuse::key(day, QStringLiteral("learn"))).toLongLong(), 90);
        QCOMPARE(reread.get(dailyuse::key(day, QStringLiteral("game"))).toLongLong(), 60);
    }

    void theBackgroundStopsTheCountAndWritesIt()
    {
        const QDate day = m_now.date();
        use()->setActivity(QStringLiteral("video"));
        pass(120000);
        testsupport::setApplicationState(Qt::ApplicationSuspended);
        QVERIFY(!use()->counting());
        // Written as the app went away, before it might be ended there.
        QCOMPARE(SettingsStore(m_path).get(dailyuse::key(day, QStringLiteral("video"))).toLongLong(), 120);
        pass(3600000);
        testsupport::setApplicationState(Qt::ApplicationActive);
        QVERIFY(use()->counting());
        pass(60000);
        use()->setActivity(QStringLiteral("write"));
        QCOMPARE(seconds(day, QStringLiteral("video")), 180);
    }

    void aStretchOverMidnightCountsOnBothDays()
    {
        m_now = QDateTime(QDate(2024, 5, 20), QTime(23, 58, 30));
        use()->setActivity(QStringLiteral("write"));
        pass(5 * 60000);
        use()->setActivity(QString());
        QCOMPARE(seconds(QDate(2024, 5, 20), QStringLiteral("write")), 90);
        QCOMPARE(seconds(QDate(2024, 5, 21), QStringLiteral("write")), 210);
        // Time added to a day already in the store.
        use()->setActivity(QStringLiteral("write"));
        pass(10000);
        use()->setActivity(QString());
        QCOMPARE(seconds(QDate(2024, 5, 21), QStringLiteral("write")), 220);
    }

    void aClockThatJumpsAddsNothing()
    {
        use()->setActivity(QStringLiteral("learn"));
        m_now = m_now.addSecs(-3600);
        use()->setActivity(QString());
        use()->setActivity(QStringLiteral("learn"));
        m_now = m_now.addDays(3);
        use()->setActivity(QString());
        QCOMPARE(store()->keysStartingWith(dailyuse::PREFIX), QStringList());
    }
};

QTEST_MAIN(TestDailyUse)
#include "tst_daily_use.moc"
