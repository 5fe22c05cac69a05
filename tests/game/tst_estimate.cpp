// The rating prompt in its real QML look with the parental gate: a small card for grown-ups, at
// most once a run; only the rating is offered, its question stands behind the gate, only a passed
// gate leads to the store page, and only an opened page counts.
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
    EstimateView::Stage stage() { return prompt()->stage(); }
    // The card, then the gate passed: the question stands.
    void toTheQuestion()
    {
        QVERIFY(prompt()->isCanOpen());
        tap(QStringLiteral("ratingCardOpen"));
        passGate();
        QCOMPARE(stage(), EstimateView::Stage::Question);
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

    void aPassedGateShowsTheQuestionThatLeadsToTheStore()
    {
        QVERIFY(!prompt()->isVisible());
        QVERIFY(prompt()->isCanOpen());
        QVERIFY(prompt()->isVisible());
        // A small card at the bottom: the question is not on screen yet.
        QCOMPARE(stage(), EstimateView::Stage::Card);
        settle();
        QQuickItem *card = inWindow(QStringLiteral("ratingCard"));
        QVERIFY(itemfinder::shown(card));
        QVERIFY(card->height() >= 48 * 1.15 && card->height() < 736 / 8);
        QVERIFY(inWindow(QStringLiteral("ratingCardClose"))->height() >= 48 * 1.15);
        QCOMPARE(card->mapToScene(QPointF(0, card->height())).y(), 736 - 12 * 1.15);
        QVERIFY(!itemfinder::shown(inWindow(QStringLiteral("estimateConfirm"))));
        QVERIFY(!itemfinder::shown(inWindow(QStringLiteral("thirdAd"))));

        tap(QStringLiteral("ratingCardOpen"));
        // Nothing of the question before an adult answers.
        QVERIFY(gate()->shown());
        QCOMPARE(stage(), EstimateView::Stage::Card);
        prompt()->confirmTap();
        QVERIFY(m_opened.isEmpty());
        passGate();
        QCOMPARE(stage(), EstimateView::Stage::Question);
        QCOMPARE(prompt()->thirdAd(), QStringLiteral("Asset/EstimateImg/estimate.jpg"));
        QQuickItem *picture = inWindow(QStringLiteral("thirdAd"));
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        for (const char *button : {"estimateClose", "estimateConfirm"})
            QVERIFY(inWindow(QLatin1String(button))->height() >= 48 * 1.15);
        QVERIFY(m_opened.isEmpty());
        tap(QStringLiteral("estimateConfirm"));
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
        tap(QStringLiteral("ratingCardOpen"));
        tap(QStringLiteral("gateCancel"));
        QVERIFY(!gate()->shown());
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(stage(), EstimateView::Stage::Card);
        QVERIFY(!hasEstimate());
        // A wrong answer shows nothing either.
        tap(QStringLiteral("ratingCardOpen"));
        for (int d : {1, 2, 3})
            tap(QStringLiteral("gateKey%1").arg(d));
        QCOMPARE(stage(), EstimateView::Stage::Card);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(gate()->shown());
    }

    void anOpenerThatOpensNothingCountsNothing()
    {
        m_opens = false;
        toTheQuestion();
        tap(QStringLiteral("estimateConfirm"));
        QCOMPARE(m_opened.size(), 1);
        // The prompt stays and says so; nothing is counted, not even later.
        QVERIFY(prompt()->isVisible());
        QVERIFY(!prompt()->note().isEmpty());
        QVERIFY(itemfinder::shown(inWindow(QStringLiteral("estimateNote"))));
        QTest::qWait(200);
        QVERIFY(!hasEstimate());
        // Another try that opens the page.
        m_opens = true;
        tap(QStringLiteral("estimateConfirm"));
        QVERIFY(prompt()->note().isEmpty());
        QCOMPARE(m_opened.size(), 2);
        QVERIFY(hasEstimate());
        QVERIFY(!prompt()->isVisible());
    }

    // Closed, ignored (the result left) or answered: a run asks once.
    void askedAtMostOnceARun_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the card closed") << "ratingCardClose";
        QTest::newRow("the question closed") << "estimateClose";
        QTest::newRow("left aside") << "";
    }
    void askedAtMostOnceARun()
    {
        QFETCH(QString, how);
        if (how == QLatin1String("estimateClose"))
            toTheQuestion();
        else
            QVERIFY(prompt()->isCanOpen());
        if (how.isEmpty())
            prompt()->withdraw();
        else
            tap(how);
        QVERIFY(!prompt()->isVisible());
        QCOMPARE(stage(), EstimateView::Stage::Hidden);
        QVERIFY(m_opened.isEmpty());
        // Closing says "not now" (kept as false); leaving it aside says nothing.
        QCOMPARE(Config::per()->contains(QStringLiteral("hasEstimate")), !how.isEmpty());
        QVERIFY(!hasEstimate());
        for (int i = 0; i < 3; ++i)
            QVERIFY(!prompt()->isCanOpen());
        QVERIFY(!prompt()->isVisible());
        // A later run may ask again.
        newRun();
        QVERIFY(prompt()->isCanOpen());
        QVERIFY(prompt()->isVisible());
    }

    // One thing per press: the gate, then the card; nothing when nothing is open.
    void theBackKeyClosesTheGateThenTheCard()
    {
        QVERIFY(!prompt()->backKey());
        QVERIFY(prompt()->isCanOpen());
        tap(QStringLiteral("ratingCardOpen"));
        QVERIFY(prompt()->backKey());
        QVERIFY(!gate()->shown());
        QCOMPARE(stage(), EstimateView::Stage::Card);
        QVERIFY(prompt()->backKey());
        QCOMPARE(stage(), EstimateView::Stage::Hidden);
        QVERIFY(!prompt()->backKey());
        QVERIFY(m_opened.isEmpty());
    }

    void closingWhileTheGateIsOpenClosesBoth()
    {
        QVERIFY(prompt()->isCanOpen());
        tap(QStringLiteral("ratingCardOpen"));
        QVERIFY(gate()->shown());
        prompt()->closeTap();
        QVERIFY(!gate()->shown());
        QVERIFY(!prompt()->isVisible());
        // A gate answered after the prompt went opens nothing.
        gate()->ask();
        for (int d : {5, 5, 0})
            gate()->digit(d);
        QCOMPARE(stage(), EstimateView::Stage::Hidden);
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

        QVERIFY(prompt()->isCanOpen());
        QCOMPARE(prompt()->thirdAd(), QStringLiteral("Asset/EstimateImg/estimate.jpg"));
        tap(QStringLiteral("ratingCardOpen"));
        tap(QStringLiteral("gateCancel"));
        tap(QStringLiteral("ratingCardOpen"));
        // The card asks an adult, never for a rewarded ad.
        QVERIFY(gate()->shown());
        QCOMPARE(ext->count(QStringLiteral("showRewarded")), 0);
        QVERIFY(m_opened.isEmpty());
        // An ad tap or a reward counts as nothing here.
        ext->push(QStringLiteral("leave_application"));
        ext->push(QStringLiteral("rewarded_rewarded"));
        QVERIFY(!hasEstimate());
        QVERIFY(prompt()->isVisible());
        passGate();
        tap(QStringLiteral("estimateConfirm"));
        QCOMPARE(ext->count(QStringLiteral("showRewarded")), 0);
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
