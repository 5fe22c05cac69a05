// The corner in the whole app: reached from the home screen's side bar through the parental
// gate, closed by the back key one thing at a time, the minutes of a screen kept when it closes,
// and nothing sent anywhere: every server the app knows records what it is asked, and the corner
// asks none of them; the usage records gain nothing. A restart finds what the actions left.
#include <QTest>

#include "appdata.h"
#include "cornerscene.h"
#include "cornerseed.h"
#include "dailyuse.h"
#include "faultserver.h"
#include "handwritegroup.h"
#include "slidebar.h"
#include "testsupport.h"
#include "wholeapp.h"

using itemfinder::find;

namespace {
const QDateTime kStart(QDate(2024, 5, 20), QTime(16, 0));
const QStringList kUsageRecords{QStringLiteral("installTime"), QStringLiteral("loginTime"),
                                QStringLiteral("historyVesion")};
} // namespace

class TestCornerApp : public QObject {
    Q_OBJECT

    wholeapp::App m_app;
    // Every server the app reaches: lessons, the message file, videos and the form service.
    FaultServer m_server;
    // The reachability probe asks here, on its own rhythm.
    FaultServer m_probe;
    QDateTime m_now = kStart;

    QQuickItem *item(const QString &name) { return m_app.item(name); }
    ParentsCorner *corner() { return m_app.home() ? m_app.home()->parentsCorner() : nullptr; }
    SlideBar *side() { return qobject_cast<SlideBar *>(item(QStringLiteral("sideBar"))); }
    SettingsStore *store() { return SettingsStore::shared(); }

    bool startApp(bool keepData)
    {
        wholeapp::App::Options options;
        options.lessonServer = m_server.base();
        options.probe = m_probe.base() + QStringLiteral("probe");
        testsupport::setVideoServer(m_server.base());
        testsupport::setFormService({m_server.base(), QStringLiteral("c2VjcmV0"), QStringLiteral("abc123")});
        return m_app.start(options, keepData);
    }
    void openSideBar()
    {
        // A slide still running (the panel leaving as the corner came) ends first.
        QTRY_VERIFY(side() && !side()->isMoving());
        if (!side()->isOpen()) {
            itemfinder::press(item(QStringLiteral("sideBarBtn")));
            itemfinder::release(item(QStringLiteral("sideBarBtn")));
        }
        QTRY_VERIFY(side()->isOpen() && !side()->isMoving());
    }
    void tapDigits(const QList<int> &digits)
    {
        QTest::qWait(50);
        for (int d : digits)
            itemfinder::tap(item(QStringLiteral("gateKey%1").arg(d)));
    }
    // Through the side bar and the gate (which asks for 550).
    void openCorner()
    {
        openSideBar();
        itemfinder::tap(find(side(), QStringLiteral("parents")));
        QTRY_VERIFY(side()->gate()->shown());
        tapDigits({5, 5, 0});
        QTRY_VERIFY(corner() && corner()->shown());
        QVERIFY(itemfinder::drawn(m_app.window()));
        if (!corner()->empty())
            QVERIFY(cornerscene::rowsMade(m_app.window()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        QVERIFY(m_probe.listen());
        testsupport::setGateRandom([] { return 0.5; });
        testsupport::setUseClock([this] { return m_now; });
        QVERIFY(startApp(false));
    }
    void cleanupTestCase()
    {
        m_app.stop();
        testsupport::setUseClock();
        testsupport::setGateRandom();
    }

    void theGateStandsInFront()
    {
        openSideBar();
        QQuickItem *row = find(side(), QStringLiteral("parents"));
        QVERIFY(itemfinder::shown(row));
        // Cancelled: nothing opens, nothing is even made.
        itemfinder::tap(row);
        QTRY_VERIFY(side()->gate()->shown());
        itemfinder::tap(item(QStringLiteral("gateCancel")));
        QVERIFY(!side()->gate()->shown());
        // A wrong answer: a new task, and still nothing.
        itemfinder::tap(row);
        QTRY_VERIFY(side()->gate()->shown());
        tapDigits({1, 2, 3});
        QVERIFY(side()->gate()->shown());
        QVERIFY(!m_app.home()->cornerWanted());
        QVERIFY(!corner());
        QVERIFY(!find(m_app.window(), QStringLiteral("parentsCorner")));
        itemfinder::tap(item(QStringLiteral("gateCancel")));

        // Passed: the corner, over everything, with the side bar gone behind it.
        openCorner();
        QVERIFY(itemfinder::shown(corner()));
        QTRY_VERIFY(!side()->isOpen());
        QCOMPARE(corner()->width(), m_app.window()->width());
        QCOMPARE(corner()->height(), m_app.window()->height());
    }

    void backClosesTheDetailThenTheCorner()
    {
        cornerseed::lesson(store(), 0);
        cornerseed::take(store(), 0, 0, 0, cornerseed::takeSamples(1.0));
        QVERIFY(store()->save());
        if (!corner() || !corner()->shown())
            openCorner();
        corner()->open(); // the figures as they are now
        QVERIFY(itemfinder::drawn(m_app.window()));
        QVERIFY(cornerscene::rowsMade(m_app.window()));
        cornerscene::tap(m_app.window(), find(corner(), QStringLiteral("letterRowA")));
        QCOMPARE(corner()->detailIndex(), 0);
        m_app.back();
        QCOMPARE(corner()->detailIndex(), -1);
        QVERIFY(corner()->shown());
        m_app.back();
        QVERIFY(!corner()->shown());
        QVERIFY(!m_app.exitPromptShown());
        // The next press is the home screen's own.
        m_app.back();
        QVERIFY(m_app.exitPromptShown());
        m_app.home()->setExitPromptVisible(false);
    }

    void theMinutesOfAScreenAreKeptWhenItCloses()
    {
        const QDate today = kStart.date();
        const QString writeKey = dailyuse::key(today, QStringLiteral("write"));
        const qint64 before = store()->get(writeKey).toLongLong();
        m_app.tab(QStringLiteral("write"));
        itemfinder::tap(item(QStringLiteral("cell01")));
        QTRY_VERIFY(Config::self()->writeVisible());
        m_now = m_now.addSecs(95);
        m_app.back();
        QTRY_VERIFY(!Config::self()->writeVisible());
        QCOMPARE(store()->get(writeKey).toLongLong(), before + 95);
        // Time in the corner is the grown-up's: it counts for no mode.
        const QStringList days = store()->keysStartingWith(dailyuse::PREFIX);
        openCorner();
        m_now = m_now.addSecs(600);
        m_app.back();
        QVERIFY(!corner()->shown());
        QCOMPARE(store()->keysStartingWith(dailyuse::PREFIX), days);
        QCOMPARE(store()->get(writeKey).toLongLong(), before + 95);
        // The corner's chart shows it: today's writing bar.
        openCorner();
        QCOMPARE(corner()->days()->data(corner()->days()->index(13), DayListModel::WriteRole).toReal(),
                 (before + 95) / 60.0 / corner()->chartMinutes());
        m_app.back();
        m_app.tab(QStringLiteral("video"));
    }

    void nothingLeavesTheDeviceAndARestartFindsWhatTheActionsLeft()
    {
        cornerseed::full(store(), kStart.date(), 30, 20, 1.0);
        QVERIFY(store()->save());
        // Whatever the app asked at its start is done; from here on, count.
        wholeapp::run(1500);
        const QStringList asked = m_server.log();
        // The servers are the app's: it asked them at its start (the message file, the download
        // record of a first start).
        QVERIFY2(!asked.isEmpty() && m_probe.totalRequests() > 0, qPrintable(asked.join(' ')));
        QVariantMap usage;
        for (const QString &key : kUsageRecords)
            usage.insert(key, store()->get(key));
        QVERIFY(usage.value(QStringLiteral("loginTime")).isValid());

        // The handwriting screen shows the stars the store holds as it opens.
        auto *writing = qobject_cast<HandWriteGroup *>(item(QStringLiteral("writeGroup")));
        const auto litStars = [&] {
            m_app.tab(QStringLiteral("write"));
            itemfinder::tap(item(QStringLiteral("cell01")));
            const int lit = int(writing->stars().count(QVariant(true)));
            m_app.back();
            m_app.tab(QStringLiteral("video"));
            return lit;
        };
        QVERIFY(writing);
        QCOMPARE(litStars(), 26 + 17);

        openCorner();
        QVERIFY(!corner()->empty());
        cornerscene::tap(m_app.window(), find(corner(), QStringLiteral("letterRowB")));
        corner()->playModel(0);
        wholeapp::run(600);
        corner()->playTake(1);
        wholeapp::run(600);
        corner()->stopSound();
        m_app.back();
        QSignalSpy erased(corner(), &ParentsCorner::recordingsErased);
        cornerscene::tap(m_app.window(), find(corner(), QStringLiteral("deleteRecordings")));
        itemfinder::tap(find(corner(), QStringLiteral("confirmYes")));
        QTRY_COMPARE_WITH_TIMEOUT(erased.count(), 1, 20000);
        cornerscene::tap(m_app.window(), find(corner(), QStringLiteral("resetProgress")));
        itemfinder::tap(find(corner(), QStringLiteral("confirmYes")));
        QVERIFY(itemfinder::drawn(m_app.window()));
        m_app.back();
        wholeapp::run(1500);

        QCOMPARE(m_server.log(), asked);
        QCOMPARE(litStars(), 0);
        for (const QString &key : kUsageRecords)
            QCOMPARE(store()->get(key), usage.value(key));

        // A new run of the app on the same device.
        m_app.stop();
        QVERIFY(startApp(true));
        QCOMPARE(CornerFigures::takeKeys(store()), QStringList());
        for (const QString &key : CornerFigures::progressKeys(store()))
            QVERIFY2(!store()->contains(key), qPrintable(key));
        QCOMPARE(store()->get(lesson::HAS_LOAD_ARRAY).toList().size(), 26);
        QCOMPARE(store()->get(QStringLiteral("624loadFinish")).toString(), QStringLiteral("finish"));
    }
};

QTEST_MAIN(TestCornerApp)
#include "tst_corner_app.moc"
