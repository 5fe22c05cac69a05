// The back key while a full-screen ad stands, through the whole app with the desktop's simulated
// ads: it closes the ad, never the screen behind it.
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "admob.h"
#include "composition.h"
#include "config.h"
#include "customadvertise.h"
#include "itemfinder.h"
#include "murrin.h"
#include "murrinview.h"

using itemfinder::find;

class TestAdBackKey : public QObject {
    Q_OBJECT

    std::unique_ptr<murrin::Composition> m_app;

    QQuickWindow *window() const { return m_app->window(); }
    QQuickItem *item(const QString &name) const { return find(window(), name); }
    MurrinView *home() const { return qobject_cast<MurrinView *>(item(QStringLiteral("homeScreen"))); }
    CustomAdvertise *ads() const { return CustomAdvertise::getInstance(); }
    QQuickItem *adOnScreen() const
    {
        QQuickItem *ad = item(QStringLiteral("simulatedFullScreen"));
        return ad && itemfinder::shown(ad) ? ad : nullptr;
    }
    void back() { QTest::keyClick(window(), Qt::Key_Escape); }
    void tapItem(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target && itemfinder::shown(target), qPrintable(name));
        itemfinder::press(target);
        itemfinder::release(target);
    }
    // The handwriting screen opened from a letter of the chart; it asks for a counted ad.
    void openWriteScreen()
    {
        tapItem(QStringLiteral("cell02"));
        QVERIFY(Config::self()->writeVisible());
    }

private slots:
    void initTestCase()
    {
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());
        QDir(data + QStringLiteral("/data")).removeRecursively();
        m_app = std::make_unique<murrin::Composition>();
        QVERIFY(m_app->start());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(home());
        QTRY_VERIFY(!item(QStringLiteral("launchImage"))->isVisible());
        QTRY_VERIFY(item(QStringLiteral("cell02")));
        QTRY_VERIFY(!item(QStringLiteral("screenStack"))->property("busy").toBool());
        // The simulated ad network is set up with a full-screen ad loaded; one every 3 showings.
        QTRY_VERIFY_WITH_TIMEOUT(ads()->hasSetAdmob() && AdMob::isInterstitialReady(), 15000);
        QCOMPARE(ads()->showScreenNum(), 3u);
    }
    void cleanupTestCase() { m_app.reset(); }

    void theBackKeyClosesTheAdNotTheScreenBehindIt()
    {
        itemfinder::drawn(window());
        tapItem(QStringLiteral("write"));
        // The first showing of the run brings no ad; the back key closes the screen.
        openWriteScreen();
        QCOMPARE(ads()->watchTime(), 1);
        QVERIFY(!adOnScreen());
        back();
        QVERIFY(!Config::self()->writeVisible());

        // The second brings one, over the handwriting screen.
        openWriteScreen();
        QVERIFY(adOnScreen());
        QTRY_VERIFY(ads()->isScreenShow());
        itemfinder::drawn(window());
        // Back: the ad goes; the handwriting screen stays as it was.
        back();
        QTRY_VERIFY(!ads()->isScreenShow());
        QVERIFY(!adOnScreen());
        QVERIFY(Config::self()->writeVisible());
        QVERIFY(!home()->exitPromptVisible());
        // With no ad the back key is the screen's again.
        back();
        QVERIFY(!Config::self()->writeVisible());
        QVERIFY(!home()->exitPromptVisible());
        back();
        QVERIFY(home()->exitPromptVisible());
        home()->setExitPromptVisible(false);
    }
};

QTEST_MAIN(TestAdBackKey)
#include "tst_ad_backkey.moc"
