// The rating prompt in its real QML look with the parental gate: only the rating is offered,
// only a passed gate hands the store page to the platform, and only an opened page counts.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "adfixture.h"
#include "appdata.h"
#include "config.h"
#include "estimateview.h"
#include "itemfinder.h"
#include "murrin_settings.h"
#include "parentalgate.h"
#include "settingsstore.h"
#include "testsupport.h"

using itemfinder::find;

static const char *kScene = R"(
import QtQuick
import Murrin.Game
Item {
    width: 414; height: 736
    RatingPrompt { objectName: "prompt"; anchors.fill: parent; dp: 1.15 }
}
)";

class TestEstimate : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_storePath;
    QQuickWindow m_window;
    std::unique_ptr<QQmlEngine> m_engine;
    QQuickItem *m_scene = nullptr;
    QList<QUrl> m_opened;
    bool m_opens = true;

    EstimateView *prompt() { return qobject_cast<EstimateView *>(find(m_scene, QStringLiteral("prompt"))); }
    ParentalGate *gate() { return prompt()->gate(); }
    QQuickItem *inWindow(const QString &name) { return find(&m_window, name); }
    bool hasEstimate() { return Config::per()->isSet(QStringLiteral("hasEstimate")); }
    void settle() { QVERIFY(itemfinder::drawn(&m_window)); }
    void tap(const QString &name)
    {
        settle();
        QQuickItem *target = inWindow(name);
        QVERIFY2(target && itemfinder::shown(target), qPrintable(name));
        itemfinder::tap(target);
    }
    // The gate's task is 100 + floor(r * 900); r = 0.5 asks for 550.
    void passGate()
    {
        QVERIFY(gate()->shown());
        QCOMPARE(gate()->question(), QStringLiteral("请依次点出：五百五十"));
        for (int d : {5, 5, 0})
            tap(QStringLiteral("gateKey%1").arg(d));
    }
    // A run of the app: the store opened from its file, a new prompt.
    void newRun()
    {
        delete m_scene;
        m_scene = nullptr;
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        SettingsStore::openShared(m_storePath);
        testsupport::resetConfig();
        QQmlComponent component(m_engine.get());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/estimate_test.qml")));
        m_scene = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_scene, qPrintable(component.errorString()));
        m_scene->setParentItem(m_window.contentItem());
    }

private slots:
    void initTestCase()
    {
        m_window.resize(414, 736);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        APPData::packgeId = QString::fromUtf8(murrin::settings::appId);
        testsupport::setGateRandom([] { return 0.5; });
        testsupport::setUrlOpener([this](const QUrl &url) {
            m_opened << url;
            return m_opens;
        });
    }
    void cleanupTestCase()
    {
        delete m_scene;
        m_engine.reset();
        testsupport::setGateRandom();
        testsupport::setUrlOpener();
    }
    void init()
    {
        static int n = 0;
        m_storePath = m_dir.filePath(QStringLiteral("store%1.sqlite").arg(++n));
        m_opened.clear();
        m_opens = true;
        newRun();
    }

    void aPassedGateHandsTheStorePageToThePlatform()
    {
        QVERIFY(!prompt()->isVisible());
        QVERIFY(prompt()->isCanOpen());
        QVERIFY(prompt()->isVisible());
        QCOMPARE(prompt()->thirdAd(), QStringLiteral("Asset/EstimateImg/estimate.jpg"));
        QQuickItem *picture = inWindow(QStringLiteral("thirdAd"));
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        for (const char *button : {"estimateClose", "estimateConfirm"})
            QVERIFY(inWindow(QLatin1String(button))->height() >= 48 * 1.15);

        tap(QStringLiteral("estimateConfirm"));
        // Nothing leaves the app before an adult answers.
        QVERIFY(gate()->shown());
        QVERIFY(m_opened.isEmpty());
        passGate();
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("market://details?id=com.murrin.letters"))});
        QVERIFY(!prompt()->isVisible());
        QVERIFY(hasEstimate());
        // Kept at once: a new run asks no more.
        newRun();
        QVERIFY(hasEstimate());
        QVERIFY(!prompt()->isCanOpen());
        QVERIFY(!prompt()->isVisible());
        QCOMPARE(m_opened.size(), 1);
    }

    void aCancelledGateDoesNothing()
    {
        QVERIFY(prompt()->isCanOpen());
        tap(QStringLiteral("estimateConfirm"));
        tap(QStringLiteral("gateCancel"));
        QVERIFY(!gate()->shown());
        QVERIFY(m_opened.isEmpty());
        QVERIFY(prompt()->isVisible());
        QVERIFY(!hasEstimate());
        // A wrong answer opens nothing either.
        tap(QStringLiteral("estimateConfirm"));
        for (int d : {1, 2, 3})
            tap(QStringLiteral("gateKey%1").arg(d));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(gate()->shown());
    }

    void anOpenerThatOpensNothingCountsNothing()
    {
        m_opens = false;
        QVERIFY(prompt()->isCanOpen());
        tap(QStringLiteral("estimateConfirm"));
        passGate();
        QCOMPARE(m_opened.size(), 1);
        // The prompt stays and says so; nothing is counted, not even later.
        QVERIFY(prompt()->isVisible());
        QVERIFY(!prompt()->note().isEmpty());
        QVERIFY(itemfinder::shown(inWindow(QStringLiteral("estimateNote"))));
        QTest::qWait(200);
        QVERIFY(!hasEstimate());
        // Another try, with a new task, that opens the page.
        m_opens = true;
        tap(QStringLiteral("estimateConfirm"));
        QVERIFY(prompt()->note().isEmpty());
        passGate();
        QCOMPARE(m_opened.size(), 2);
        QVERIFY(hasEstimate());
        QVERIFY(!prompt()->isVisible());
    }

    void closingIsNoWall()
    {
        QVERIFY(prompt()->isCanOpen());
        tap(QStringLiteral("estimateClose"));
        QVERIFY(!prompt()->isVisible());
        QVERIFY(!hasEstimate());
        QVERIFY(m_opened.isEmpty());
        // The next tap of the game tab opens the game, and every one after in this run.
        QVERIFY(!prompt()->isCanOpen());
        QVERIFY(!prompt()->isCanOpen());
        QVERIFY(!prompt()->isVisible());
        // A later run may ask again.
        newRun();
        QVERIFY(prompt()->isCanOpen());
        QVERIFY(prompt()->isVisible());
    }

    void closingWhileTheGateIsOpenClosesBoth()
    {
        QVERIFY(prompt()->isCanOpen());
        tap(QStringLiteral("estimateConfirm"));
        QVERIFY(gate()->shown());
        prompt()->closeTap();
        QVERIFY(!gate()->shown());
        QVERIFY(!prompt()->isVisible());
        // A gate answered after the prompt went opens nothing.
        gate()->ask();
        for (int d : {5, 5, 0})
            gate()->digit(d);
        QVERIFY(m_opened.isEmpty());
    }

    // The real ad controller over the scripted ad extension, its message file switching every offer
    // on, a banner up and a rewarded ad loaded: the prompt still offers nothing but the rating.
    void everyAdSwitchOnStillOnlyTheRating()
    {
        adfixture::Fixture f;
        QVERIFY(f.up());
        f.prepare();
        newRun();
        CustomAdvertise *ads = f.controller(adfixture::messageFile(
            QStringLiteral("showAd=\"1\" showScreen=\"1\" clickAd=\"1\" clickReWord=\"1\" openAdReword=\"1\" "
                           "openEstimate=\"1\" showScreenNum=\"3\" clickRate=\"10\" adStyle=\"admob1\"")));
        QTRY_VERIFY(ads->hasSetAdmob());
        platform::ScriptedAdExtension *ext = adfixture::Fixture::ads();
        ext->push(QStringLiteral("received_ad"), QStringLiteral(R"({"adWidth":640,"adHeight":75})"));
        ext->push(QStringLiteral("rewarded_cache_ok"));
        QVERIFY(ads->adShow());
        QVERIFY(ads->isHasGetReword());
        QVERIFY(ads->storedClickAd() && ads->storedClickReword() && ads->storedOpenAdReword());
        ext->clearCalls();

        for (int i = 0; i < 3; ++i) {
            QVERIFY(prompt()->isCanOpen());
            QCOMPARE(prompt()->thirdAd(), QStringLiteral("Asset/EstimateImg/estimate.jpg"));
        }
        tap(QStringLiteral("estimateConfirm"));
        tap(QStringLiteral("gateCancel"));
        tap(QStringLiteral("estimateConfirm"));
        // The confirm asks an adult, never for a rewarded ad.
        QVERIFY(gate()->shown());
        QCOMPARE(ext->count(QStringLiteral("showRewarded")), 0);
        QVERIFY(m_opened.isEmpty());
        // An ad tap or a reward counts as nothing here.
        ext->push(QStringLiteral("leave_application"));
        ext->push(QStringLiteral("rewarded_rewarded"));
        QVERIFY(!hasEstimate());
        QVERIFY(prompt()->isVisible());
        passGate();
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(hasEstimate());
        f.tidy();
    }

    void theRemoteSwitchTurnsTheRatingOff()
    {
        adfixture::Fixture f;
        QVERIFY(f.up());
        f.prepare();
        newRun();
        CustomAdvertise *ads = f.controller(adfixture::messageFile(QStringLiteral(
            "showAd=\"1\" showScreen=\"1\" openEstimate=\"0\" showScreenNum=\"3\" adStyle=\"admob1\"")));
        QTRY_VERIFY(ads->hasSetKey());
        QVERIFY(!ads->isOpenEstimate());
        QVERIFY(!prompt()->isCanOpen());
        QVERIFY(!prompt()->isVisible());
        f.tidy();
    }

    void aRatingGivenBeforeNeverAsks()
    {
        Config::per()->set(QStringLiteral("hasEstimate"), true);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!prompt()->isCanOpen());
        QVERIFY(!prompt()->isVisible());
    }
};

QTEST_MAIN(TestEstimate)
#include "tst_estimate.moc"
