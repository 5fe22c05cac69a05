// The lesson screen's full-screen ad on its first creation, over the scripted ad extension: the
// lesson waits for a shown ad to close, starts anyway when the ad never shows, starts at once
// without one; the listeners are one-shot, and a lesson left or a tab changed meanwhile stays.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "adfixture.h"
#include "playerscene.h"

using playerscene::Lesson;

class TestLessonAds : public QObject {
    Q_OBJECT

    adfixture::Fixture f;
    std::unique_ptr<playerscene::Scene> m_scene;
    CustomAdvertise *m_ads = nullptr;

    static platform::ScriptedAdExtension *ext() { return adfixture::Fixture::ads(); }
    LearnClassView *learn() { return m_scene->learn(); }
    ClassView *screen() { return m_scene->screen(); }

    // A controller whose next counted request shows an ad (one in two, the first one spent).
    void adDue(bool due)
    {
        m_ads = f.controller(adfixture::plainFile(2));
        QTRY_VERIFY(m_ads->hasSetAdmob());
        ext()->push("interstitial_cache_ok");
        if (due)
            QVERIFY(!m_ads->showScreenAd());
        ext()->clearCalls();
    }
    void build()
    {
        m_scene = std::make_unique<playerscene::Scene>();
        QVERIFY(m_scene->exposed());
        QVERIFY(m_scene->build(Lesson{{1, 1}}));
    }

private slots:
    void initTestCase() { QVERIFY(f.up()); }
    void init()
    {
        f.prepare();
        SettingsStore::shared()->set(ClassView::HAS_CLICK, true);
    }
    void cleanup()
    {
        m_scene.reset();
        f.tidy();
    }

    void aShownAdHoldsTheLessonUntilItCloses()
    {
        adDue(true);
        build();
        QCOMPARE(ext()->count("showInterstitial"), 1);
        QVERIFY(screen()->waitingForAd());
        QVERIFY(!learn()->running());
        ext()->push("INTERSTITIAL_OPENED");
        // Shown: no guard any more; however long it stays up, the lesson waits.
        QTest::qWait(3500);
        QVERIFY(!learn()->running());
        QSignalSpy lines(learn(), &LearnClassView::playLine);
        ext()->push("INTERSTITIAL_CLOSED");
        QVERIFY(learn()->running());
        QVERIFY(!screen()->waitingForAd());
        QVERIFY(lines.wait(3000));
        QCOMPARE(lines.at(0).at(0).toUInt(), 0u);

        // One-shot: a later full-screen ad's close starts nothing again.
        QSignalSpy starts(learn(), &LearnClassView::lessonChanged);
        emit m_ads->screenShow();
        emit m_ads->screenClose();
        QCOMPARE(starts.count(), 0);
    }

    void anAdThatNeverShowsStartsTheLessonAfterThreeSeconds()
    {
        adDue(true);
        QElapsedTimer clock;
        clock.start();
        build();
        QVERIFY(screen()->waitingForAd());
        QTRY_VERIFY_WITH_TIMEOUT(learn()->running(), 5000);
        QVERIFY2(clock.elapsed() >= 2900, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!screen()->waitingForAd());
        // The ad turning up late, and closing, starts the lesson no second time.
        QSignalSpy starts(learn(), &LearnClassView::lessonChanged);
        ext()->push("INTERSTITIAL_OPENED");
        ext()->push("INTERSTITIAL_CLOSED");
        QCOMPARE(starts.count(), 0);
    }

    void withoutAnAdTheLessonStartsAtOnce()
    {
        adDue(false);
        build();
        QCOMPARE(ext()->count("showInterstitial"), 0);
        QVERIFY(!screen()->waitingForAd());
        QVERIFY(learn()->running());
    }

    void aControllerWithoutItsAddressShowsNoAd()
    {
        // The refused controller of a first access without its address shows no ads.
        testsupport::resetAds();
        build();
        QVERIFY(learn()->running());
    }

    void theRecordTabChosenMeanwhileKeepsTheLessonStill()
    {
        adDue(true);
        build();
        ext()->push("INTERSTITIAL_OPENED");
        m_scene->tap(QStringLiteral("recordTabButton"));
        QCOMPARE(screen()->preChoose(), QStringLiteral("record"));
        ext()->push("INTERSTITIAL_CLOSED");
        QVERIFY(!learn()->running());
        QVERIFY(!screen()->waitingForAd());
        // Back to learn: it starts then.
        m_scene->tap(QStringLiteral("learnTabButton"));
        QVERIFY(learn()->running());
    }

    void theClassOverPanelLeavesRoomBesideABanner()
    {
        adDue(false);
        ext()->push("received_ad", QStringLiteral(R"({"adWidth":640,"adHeight":75})"));
        QVERIFY(m_ads->adShow());
        build();
        m_scene->swipe(-1);
        QTRY_VERIFY(learn()->progressNum() == 1);
        m_scene->swipe(-1);
        QVERIFY(learn()->playOverVisible());
        QVERIFY(learn()->adPngVisible());
        QQuickItem *picture = m_scene->item(QStringLiteral("adPng"));
        QVERIFY(itemfinder::shown(picture));
        // It is a picture only: a tap on it does nothing, and nothing is asked of the ads.
        ext()->clearCalls();
        itemfinder::tap(picture);
        QVERIFY(learn()->playOverVisible());
        QVERIFY(ext()->calls().isEmpty());
        m_scene->tap(QStringLiteral("replay"));
        QVERIFY(!learn()->adPngVisible());
    }

    void leavingDuringTheAdDropsItsListeners()
    {
        adDue(true);
        build();
        ext()->push("INTERSTITIAL_OPENED");
        QSignalSpy leave(screen(), &ClassView::leave);
        screen()->backClean();
        QCOMPARE(leave.count(), 1);
        QVERIFY(!screen()->waitingForAd());
        ext()->push("INTERSTITIAL_CLOSED");
        QVERIFY(!learn()->running());
        // And once the screen is gone, its close reaches nobody.
        m_scene->drop();
        emit m_ads->screenClose();
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestLessonAds test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_ads.moc"
