// The video panel's opening rules without a panel or a scene: the network as the real ad
// controller sees it (its probe on a server of the test), the full-screen ads pushed through the
// scripted ad extension, the home panel's Config fields, and the alert.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "alerts.h"
#include "config.h"
#include "testsupport.h"
#include "videofixture.h"
#include "videoopening.h"

using Host = VideoOpening::Host;
Q_DECLARE_METATYPE(VideoOpening::Host)

class TestVideoOpening : public QObject {
    Q_OBJECT

    videofixture::Network m_network;

    static platform::ScriptedAdExtension *ext() { return adfixture::Fixture::ads(); }
    static CustomAdvertise *ads() { return CustomAdvertise::getInstance(); }
    void network(bool on) { QVERIFY(m_network.reachable(on)); }
    // The counted rule asks for a full-screen ad on every third call, the next one when
    // watchTime mod 3 = 1: calls until the next one asks, or does not.
    void nextCallAsks(bool asks = true)
    {
        ext()->push(QStringLiteral("interstitial_cache_ok"));
        while ((ads()->watchTime() % 3 == 1) != asks) {
            ads()->showScreenAd();
            ext()->push(QStringLiteral("interstitial_cache_ok"));
        }
    }

private slots:
    void initTestCase() { QVERIFY(m_network.start()); }
    void cleanupTestCase() { m_network.stop(); }
    void init()
    {
        network(true);
        testsupport::resetConfig();
        Alerts::instance()->dismiss();
    }

    void offlineTheOpeningIsRefused_data()
    {
        QTest::addColumn<Host>("host");
        QTest::newRow("home") << VideoOpening::Home;
        QTest::newRow("lesson") << VideoOpening::Lesson;
    }
    void offlineTheOpeningIsRefused()
    {
        QFETCH(Host, host);
        VideoOpening rules;
        rules.setHost(host);
        Config::self()->setVideoVisible(true);
        QSignalSpy refused(&rules, &VideoOpening::refused);
        network(false);
        QVERIFY(!rules.admit());
        QVERIFY(!rules.isOpen());
        QCOMPARE(refused.count(), 1);
        QVERIFY(Alerts::instance()->shown());
        QCOMPARE(Alerts::instance()->text(), QStringLiteral("网络连接失败！"));
        // The home flag is the home panel's: cleared for it, left alone for the lesson's.
        QCOMPARE(Config::self()->videoVisible(), host == VideoOpening::Lesson);

        Alerts::instance()->dismiss();
        network(true);
        QVERIFY(rules.admit());
        QVERIFY(rules.isOpen());
        QCOMPARE(refused.count(), 1);
        QVERIFY(!Alerts::instance()->shown());
        rules.close();
        QVERIFY(!rules.isOpen());
    }

    void theHomePanelFollowsConfig()
    {
        VideoOpening rules;
        rules.setHost(VideoOpening::Home);
        QSignalSpy wanted(&rules, &VideoOpening::showWanted);
        QSignalSpy refused(&rules, &VideoOpening::refused);
        Config *config = Config::self();
        // At once, then with every change.
        rules.followConfig();
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.takeFirst().first().toBool(), false);
        config->setVideoVisible(true);
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.takeFirst().first().toBool(), true);
        config->setVideoVisible(false);
        QCOMPARE(wanted.takeFirst().first().toBool(), false);
        // Offline, a wish to show is refused before the panel ever shows.
        network(false);
        config->setVideoVisible(true);
        for (const QList<QVariant> &shown : std::as_const(wanted))
            QCOMPARE(shown.first().toBool(), false);
        wanted.clear();
        QCOMPARE(refused.count(), 1);
        QVERIFY(!config->videoVisible());
        QVERIFY(Alerts::instance()->shown());
        // An open panel is not refused (it was let in with the network there).
        network(true);
        QVERIFY(rules.admit());
        network(false);
        config->setVideoVisible(true);
        QCOMPARE(wanted.takeFirst().first().toBool(), true);
        QCOMPARE(refused.count(), 1);
    }

    void theLessonPanelLeavesConfigAlone()
    {
        Config *config = Config::self();
        config->setVideoUrl(QStringLiteral("B.flv"));
        VideoOpening rules;
        rules.setHost(VideoOpening::Lesson);
        QSignalSpy wanted(&rules, &VideoOpening::showWanted);
        rules.followConfig();
        config->setVideoVisible(true);
        QVERIFY(wanted.isEmpty());
        QVERIFY(rules.admit());
        QVERIFY(rules.videoAtOpening().isEmpty());
        rules.leave();
        QVERIFY(config->videoVisible());
        QCOMPARE(config->videoUrl(), QStringLiteral("B.flv"));
    }

    void theHomePanelPlaysConfigsVideoAndLeavingClearsTheFlag()
    {
        Config *config = Config::self();
        VideoOpening rules;
        rules.setHost(VideoOpening::Home);
        rules.followConfig();
        config->setVideoUrl(QStringLiteral("C.flv"));
        config->setVideoVisible(true);
        QVERIFY(rules.admit());
        QCOMPARE(rules.videoAtOpening(), QStringLiteral("C.flv"));
        config->setVideoUrl({});
        QVERIFY(rules.videoAtOpening().isEmpty());
        rules.leave();
        QVERIFY(!config->videoVisible());
    }

    void anAdAskedForOnOpeningHoldsTheStart()
    {
        VideoOpening rules;
        rules.setHost(VideoOpening::Home);
        rules.setCanShowScreen(true);
        nextCallAsks();
        const int asked = ext()->count(QStringLiteral("showInterstitial"));
        QSignalSpy events(&rules, &VideoOpening::adEvent);
        QVERIFY(rules.admit());
        QVERIFY(!rules.adHold());
        rules.askForAd();
        QCOMPARE(ext()->count(QStringLiteral("showInterstitial")), asked + 1);
        // Held while the ad is on its way, and while it is on screen.
        QVERIFY(rules.adHold());
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QCOMPARE(events.count(), 1);
        QVERIFY(rules.adHold());
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        QCOMPARE(events.count(), 2);
        QVERIFY(!rules.adHold());
        // Any later full-screen ad holds what runs while the panel is open.
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QVERIFY(rules.adHold());
        // Closed, the panel hears no more of the ads.
        rules.close();
        QVERIFY(!rules.adHold());
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QCOMPARE(events.count(), 3);
        QVERIFY(!rules.adHold());
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
    }

    void anOpeningTheCountedRulePassesHoldsNothing()
    {
        VideoOpening rules;
        rules.setCanShowScreen(true);
        nextCallAsks(false);
        const int asked = ext()->count(QStringLiteral("showInterstitial"));
        QVERIFY(rules.admit());
        rules.askForAd();
        QCOMPARE(ext()->count(QStringLiteral("showInterstitial")), asked);
        QVERIFY(!rules.adHold());
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QVERIFY(rules.adHold());
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        QVERIFY(!rules.adHold());
    }

    void withoutTheScreenAdOptionAdsPassBy()
    {
        VideoOpening rules;
        nextCallAsks();
        const int asked = ext()->count(QStringLiteral("showInterstitial"));
        QSignalSpy events(&rules, &VideoOpening::adEvent);
        QVERIFY(rules.admit());
        rules.askForAd();
        QCOMPARE(ext()->count(QStringLiteral("showInterstitial")), asked);
        ext()->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QVERIFY(!rules.adHold());
        ext()->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        QCOMPARE(events.count(), 0);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestVideoOpening test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_video_opening.moc"
