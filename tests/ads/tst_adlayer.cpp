// The overlays of the simulated ad extension in the real QML scene (offscreen): where the banner
// stands for each position, what a tap on an ad does, the full-screen ads and their close
// control, touches beside an ad reaching the screen below, and no ad UI without the simulation.
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "adfixture.h"
#include "admob.h"
#include "config.h"
#include "itemfinder.h"

using adfixture::Fixture;
using itemfinder::find;
using itemfinder::shown;
using platform::ScriptedAdExtension;

namespace {
const char *kScene = R"(
import QtQuick
import Murrin.Ads
Window {
    width: 640; height: 960; visible: true
    MouseArea {
        objectName: "below"
        property int taps: 0
        anchors.fill: parent
        onClicked: taps++
    }
    AdLayer { anchors.fill: parent }
}
)";

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
} // namespace

class TestAdLayer : public QObject {
    Q_OBJECT

    Fixture f;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    // The scene over a controller whose simulated extension answers like a healthy network.
    CustomAdvertise *start(bool extension = true)
    {
        m_engine.reset();
        CustomAdvertise *ads = f.controller(adfixture::plainFile());
        ScriptedAdExtension::setAnswering(true);
        ScriptedAdExtension::setOpenFails(!extension);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->loadData(kScene);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        if (!m_window || !QTest::qWaitForWindowExposed(m_window))
            return nullptr;
        return ads;
    }
    QQuickItem *item(const char *name) const { return find(m_window, QString::fromLatin1(name)); }

private slots:
    void initTestCase() { QVERIFY(f.up()); }
    void init() { f.prepare(); }

    void cleanup()
    {
        m_engine.reset();
        f.tidy();
    }

    void bannerWhereItWasAskedFor()
    {
        CustomAdvertise *ads = start();
        QVERIFY(ads);
        QQuickItem *banner = item("simulatedBanner");
        QVERIFY(banner);
        QTRY_VERIFY(shown(banner));
        QVERIFY(shown(item("simulatedBannerLabel")));
        // A smart banner: the phone's width, 50 dp (1.5 px each), at the bottom; the view above it.
        QCOMPARE(sceneRect(banner), QRectF(0, 885, 640, 75));
        QTRY_COMPARE(platform::RootView::instance()->height(), 885.0);

        ads->setAdPosition("top");
        QTRY_COMPARE(sceneRect(banner), QRectF(80, 0, 480, 75));
        ads->setAdPosition("middle");
        QTRY_COMPARE(sceneRect(banner), QRectF(80, 442.5, 480, 75));
        ads->handhideAllAd();
        QTRY_VERIFY(!shown(banner));
        QCOMPARE(platform::RootView::instance()->height(), 960.0);
    }

    void tapsOnAdsOnlyReportLeaving()
    {
        CustomAdvertise *ads = start();
        QVERIFY(ads);
        QQuickItem *banner = item("simulatedBanner");
        QQuickItem *below = item("below");
        QTRY_VERIFY(shown(banner));
        QSignalSpy clicks(ads, &CustomAdvertise::clickAdEvent);
        itemfinder::tap(banner);
        QTRY_COMPARE(clicks.count(), 1);
        QCOMPARE(below->property("taps").toInt(), 0);
        // Beside the banner the screen below takes the touch.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(320, 400));
        QCOMPARE(below->property("taps").toInt(), 1);
        QCOMPARE(clicks.count(), 1);
    }

    void fullScreenAds()
    {
        CustomAdvertise *ads = start();
        QVERIFY(ads);
        QQuickItem *banner = item("simulatedBanner");
        QQuickItem *full = item("simulatedFullScreen");
        QQuickItem *below = item("below");
        QTRY_VERIFY(shown(banner));
        QTRY_VERIFY(AdMob::isInterstitialReady());
        QSignalSpy shownSignal(ads, &CustomAdvertise::screenShow);
        QSignalSpy closed(ads, &CustomAdvertise::screenClose);
        QSignalSpy clicks(ads, &CustomAdvertise::clickAdEvent);
        ads->directShowScreenAd();
        QTRY_VERIFY(shown(full));
        QTRY_COMPARE(shownSignal.count(), 1);
        QVERIFY(!shown(banner));
        QVERIFY(shown(item("simulatedFullScreenLabel")));
        // The ad takes every touch while it stands.
        itemfinder::tap(full);
        QTRY_COMPARE(clicks.count(), 1);
        QCOMPARE(below->property("taps").toInt(), 0);
        QVERIFY(shown(full));
        QQuickItem *close = item("simulatedAdClose");
        QVERIFY(close->height() >= 48 * 1.5 && close->width() >= 48 * 1.5);
        itemfinder::tap(close);
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!shown(full));
        QTRY_VERIFY(shown(banner));

        // A rewarded ad (loaded by hand: the app's own offers never ask for one) earns its
        // reward when closed.
        QSignalSpy reward(ads, &CustomAdvertise::getReward);
        AdMob::getInstance()->cacheRewarded();
        QTRY_VERIFY(ads->isHasGetReword());
        ads->showPendingRewardedVideo();
        QTRY_VERIFY(shown(full));
        QCOMPARE(reward.count(), 0);
        itemfinder::tap(close);
        QTRY_COMPARE(reward.count(), 1);
        QTRY_VERIFY(!shown(full));
        QTRY_VERIFY(shown(banner));
    }

    void noAdUiWithoutTheSimulation()
    {
        CustomAdvertise *ads = start(false);
        QVERIFY(ads);
        QTRY_VERIFY(ads->hasSetKey());
        QVERIFY(!AdMob::getInstance()->extension());
        QTest::qWait(200);
        QVERIFY(!shown(item("simulatedBanner")));
        QVERIFY(!shown(item("simulatedFullScreen")));
        QCOMPARE(platform::RootView::instance()->height(), -1.0);
    }
};

QTEST_MAIN(TestAdLayer)
#include "tst_adlayer.moc"
