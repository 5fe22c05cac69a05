// The ad controller over the scripted extension, its message file and probe on a local server:
// set-up once, the banner and the root view, counted and direct full-screen ads, rewarded ads,
// the network coming and going, the offers that stay off, and the refusal without an address.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "adfixture.h"
#include "admob.h"
#include "config.h"
#include "customadevent.h"
#include "twocustomad.h"
#include "waitfor.h"

using adfixture::Fixture;
using adfixture::rootView;
using platform::ScriptedAdExtension;

namespace {
// Unit ids compiled into the settings, in two sets. Both sets go to the extension's init in the
// order banner, full-screen, reward, so a test can tell from the arguments which set was chosen.
const QString kSecondBanner = QString::fromUtf8(murrin::settings::secondBannerId);
const QString kSecondScreen = QString::fromUtf8(murrin::settings::secondInterstialId);
const QString kSecondReward = QString::fromUtf8(murrin::settings::secondRewordId);
const QString kBanner = QString::fromUtf8(murrin::settings::bannerId);
const QString kScreen = QString::fromUtf8(murrin::settings::interstialId);
const QString kReward = QString::fromUtf8(murrin::settings::rewordId);

// The text of a received_ad report. Only the height varies; arg() writes 75.0 as a bare 75, so it
// reaches the controller as a JSON number and not as a string.
QString bannerOf(double height)
{
    return QStringLiteral(R"({"adWidth":640,"adHeight":%1})").arg(height);
}
} // namespace

// Drives the controller from both ends: the fixture's server answers the probe and the message
// file, while push() plays the ad network's reports. What the controller does is read back from
// the calls recorded by the extension, from its signals and from the height given to the root
// view. Reports count only once set-up is done, so most tests start from running(), which waits
// for that and clears the record; tests of the set-up itself use f.controller() directly.
class TestAdController : public QObject {
    Q_OBJECT

    Fixture f;

    // A controller whose ad network is set up, with the calls of the set-up cleared.
    CustomAdvertise *running(const QByteArray &file = adfixture::plainFile())
    {
        // Returns null on a time-out instead of failing here: QVERIFY expands to a plain return,
        // which a function with a result can't use. Callers therefore check the pointer before
        // anything else.
        CustomAdvertise *ads = f.controller(file);
        if (!testsupport::waitFor([ads] { return ads->hasSetAdmob(); }, 5000))
            return nullptr;
        // Drops init, cacheInterstitial and the first show, so that a later callNames() lists only
        // what the test itself caused.
        Fixture::ads()->clearCalls();
        return ads;
    }
    static ScriptedAdExtension *ext() { return Fixture::ads(); }
    // Expected root view heights are worked out from this: the full value without a banner, or the
    // value less the banner's height.
    static double screen() { return Config::self()->screenHeight(); }

private slots:
    void initTestCase() { QVERIFY(f.up()); }

    // Qt Test runs this before every test function and again for every data row, so no row
    // inherits the controller of the one before.
    void init() { f.prepare(); }

    void cleanup()
    {
        // Runs after failed tests too. A test that stopped the server, such as
        // noBannerIdMeansNoAdsAtAll, leaves it without a port; it is started again here so the
        // next test finds it.
        f.tidy();
        if (!f.server.port())
            QVERIFY(f.up());
    }

    void setsUpOnceTheNetworkIsThere()
    {
        // Made without running(), because the calls of the set-up are what this test compares. The
        // flags just below are read before QTRY_VERIFY turns the event loop, so they show the
        // state before the probe has answered.
        CustomAdvertise *ads = f.controller(adfixture::plainFile());
        QSignalSpy canNet(ads, &CustomAdvertise::isCanNetChanged);
        QVERIFY(!ads->isCanNet());
        QVERIFY(!ads->hasSetKey());
        QTRY_VERIFY(ads->hasSetAdmob());
        QVERIFY(ads->isCanNet());
        QCOMPARE(canNet.count(), 1);
        QCOMPARE(f.server.requests(adfixture::MESSAGE_PATH), 1);
        // init with the primary set, a full-screen ad loaded ahead, the banner at the bottom;
        // no rewarded ad is loaded, since no offer of the app ever uses one.
        QCOMPARE(ext()->callNames(), (QStringList{"init", "cacheInterstitial", "show"}));
        QCOMPARE(ext()->argsOf("init").value(0), (QVariantList{kBanner, kScreen, kReward}));
        QCOMPARE(ext()->argsOf("show").value(0), (QVariantList{5, 14, 12}));
        QCOMPARE(ads->localPostionStr(), QStringLiteral("bottom"));

        // More message files (a flaky network starts several fetches) set nothing up again.
        ads->setAdKey(0.5);
        // The rate is still taken over on each call, which is why adRate() ends at the last value,
        // 0, while init and show stay at one call each.
        ads->setAdKey(1);
        ads->setAdKey(0);
        QCOMPARE(ext()->count("init"), 1);
        QCOMPARE(ext()->count("show"), 1);
        QCOMPARE(ads->adRate(), 0.0);
    }

    void bannerShortensAndRestoresTheRootView()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        // -1 is the value while the controller has not yet given the root view a height. The show
        // sent during set-up does not change it; a report with a usable height does.
        QCOMPARE(rootView(), -1.0);
        ext()->push("received_ad", bannerOf(75));
        QVERIFY(ads->adShow());
        QCOMPARE(ads->trueAdHeight, 75.0);
        QCOMPARE(ads->adHeight(), 75.0);
        // The height is subtracted from the screen's: on a screen 960 high, a banner of 75 leaves
        // 885.
        QCOMPARE(rootView(), screen() - 75);

        ads->handhideAllAd();
        // Just one hide is sent, and the root view gets its full height back at once, without
        // waiting for a report.
        QCOMPARE(ext()->callNames(), QStringList{"hide"});
        QCOMPARE(ads->adHeight(), 0.0);
        QCOMPARE(rootView(), screen());
        // A banner that arrives late, after the hide, is hidden again and shortens nothing.
        ext()->push("received_ad", bannerOf(75));
        QCOMPARE(ext()->callNames(), (QStringList{"hide", "hide"}));
        QCOMPARE(rootView(), screen());

        // Shown again at the bottom: the known height counts at once.
        ads->setAdPosition("bottom");
        QCOMPARE(ext()->argsOf("show"), (QList<QVariantList>{{5, 14, 12}}));
        QCOMPARE(rootView(), screen() - 75);
        // The first usable height is kept: a later report of 80 does not turn the 75 already known
        // into a new root view height.
        ext()->push("received_ad", bannerOf(80));
        QCOMPARE(rootView(), screen() - 75);
        // The same position again sends nothing; another one moves the banner.
        ads->setAdPosition("bottom");
        QCOMPARE(ext()->count("show"), 1);
        ads->setAdPosition("top");
        ads->setAdPosition("middle");
        ads->setAdPosition("left");
        // Each move sends its own show with the numbers for that place, {1, 14, 10} for the top.
        // Three more positions were asked for but only two more calls are expected, so not every
        // position sends one.
        QCOMPARE(ext()->argsOf("show"), (QList<QVariantList>{{5, 14, 12}, {1, 14, 10}, {1, 14, 15}}));
        QCOMPARE(ads->localPostionStr(), QStringLiteral("left"));
    }

    void bannerWithoutAUsableHeight_data()
    {
        // Every row must end the same way: the banner counts as shown, but its height is taken as
        // 0.
        QTest::addColumn<QString>("text");
        QTest::newRow("no text") << QString();
        QTest::newRow("not JSON") << QStringLiteral("75");
        QTest::newRow("no adHeight") << QStringLiteral(R"({"adWidth":640})");
        // A number in quotes is a JSON string and is not converted, so this 75 is refused although
        // it looks right.
        QTest::newRow("a text height") << QStringLiteral(R"({"adHeight":"75"})");
        QTest::newRow("negative") << QStringLiteral(R"({"adHeight":-75})");
        QTest::newRow("zero") << QStringLiteral(R"({"adHeight":0})");
        // The upper bound is exclusive. A banner as high as the screen would leave 960 - 960 = 0
        // for the app, so the equal case is refused along with the taller one.
        QTest::newRow("the whole screen") << bannerOf(960);
        QTest::newRow("taller than the screen") << bannerOf(5000);
        QTest::newRow("null") << QStringLiteral(R"({"adHeight":null})");
    }

    void bannerWithoutAUsableHeight()
    {
        QFETCH(QString, text);
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        ext()->push("received_ad", text);
        // Being shown and having a height are separate facts: a report with a bad text still marks
        // the banner as on screen.
        QVERIFY(ads->adShow());
        QCOMPARE(ads->trueAdHeight, 0.0);
        QCOMPARE(ads->adHeight(), 0.0);
        // Still -1, not the full screen height: an unusable report leaves the root view alone
        // altogether.
        QCOMPARE(rootView(), -1.0);
        // A sound height later still counts.
        ext()->push("received_ad", bannerOf(75));
        QCOMPARE(rootView(), screen() - 75);
    }

    void countedScreenAd_data()
    {
        QTest::addColumn<int>("n");
        // Before call i: 'L' the network reports a loaded ad; an ad asked for is then shown and
        // closed, so it is used up.
        QTest::addColumn<QString>("loads");
        QTest::addColumn<QString>("results");
        // Calls are counted from 1. With N 3 the first ad is due at call 2 and then at every third
        // call, so T stands at 2, 5 and 8.
        QTest::newRow("N 3, always loaded") << 3 << "LLLLLLLL"
                                            << "FTFFTFFT";
        QTest::newRow("N 3, never loaded") << 3 << "--------"
                                           << "FFFFFFFF";
        // Not ready when due at call 2: call 3 asks for nothing although loaded by then; call 4
        // shows it.
        QTest::newRow("N 3, loaded from call 3") << 3 << "--LLLLLL"
                                                 << "FFFTFFTF";
        // Loading one call later than in the row above gives the same pattern, since call 3 asks
        // for nothing in either case: shown at 4, then three calls on at 7.
        QTest::newRow("N 3, loaded from call 4") << 3 << "---LLLLL"
                                                 << "FFFTFFTF";
        // The one loaded ad is used up at call 2; later calls find none ready and answer false.
        QTest::newRow("N 3, loaded once") << 3 << "L-------"
                                          << "FTFFFFFF";
        QTest::newRow("N 2") << 2 << "LLLLLLLL"
                             << "FTFTFTFT";
        // The first ad is again due at call 2, then at every second call: 2, 4, 6 and 8.
        QTest::newRow("N 1 never") << 1 << "LLLLLLLL"
                                   << "FFFFFFFF";
        // N 0 and N 1 both switch counted ads off, even with an ad loaded before every call. N 1
        // does not mean an ad at each call.
        QTest::newRow("N 0 never") << 0 << "LLLLLLLL"
                                   << "FFFFFFFF";
    }

    void countedScreenAd()
    {
        QFETCH(int, n);
        QFETCH(QString, loads);
        QFETCH(QString, results);
        CustomAdvertise *ads = running(adfixture::plainFile(n));
        QVERIFY(ads);
        QCOMPARE(ads->showScreenNum(), uint(n));
        QSignalSpy shown(ads, &CustomAdvertise::screenShow);
        QSignalSpy closed(ads, &CustomAdvertise::screenClose);
        QString got;
        int asked = 0;
        for (int i = 0; i < 8; ++i) {
            // The report has to come before the call, because showScreenAd() decides at once from
            // what is loaded at that moment.
            if (loads.at(i) == QLatin1Char('L'))
                ext()->push("interstitial_cache_ok");
            const bool result = ads->showScreenAd();
            got += result ? QLatin1Char('T') : QLatin1Char('F');
            // True exactly when the full-screen ad was asked for.
            QCOMPARE(ext()->count("showInterstitial"), asked + (result ? 1 : 0));
            // Plays the ad through to its end. Opening it uses up the loaded ad, so the next due
            // call depends on a fresh 'L' and not on this one.
            if (result) {
                ++asked;
                ext()->push("INTERSTITIAL_OPENED");
                ext()->push("INTERSTITIAL_CLOSED");
            }
        }
        QCOMPARE(got, results);
        // Each ad asked for gives exactly one screenShow and one screenClose, and calls that
        // answered false give neither.
        QCOMPARE(shown.count(), asked);
        QCOMPARE(closed.count(), asked);
    }

    void showFailAfterATrueAnswerEndsLikeAClose()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        ext()->push("received_ad", bannerOf(75));
        QSignalSpy closed(ads, &CustomAdvertise::screenClose);
        ext()->push("interstitial_cache_ok");
        // Under the fixture's default file the first counted call is not due and the second is,
        // hence the pair of calls.
        QVERIFY(!ads->showScreenAd());
        QVERIFY(ads->showScreenAd());
        // The banner is hidden as soon as the ad is asked for, so the root view is already at full
        // height before any report about the ad arrives.
        QCOMPARE(rootView(), screen());
        ext()->clearCalls();
        ext()->push("INTERSTITIAL_SHOW_FAIL", "no fill");
        // The screen waiting for "screenClose" goes on; the next ad loads, the banner is back.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!ads->isScreenShow());
        QCOMPARE(ext()->callNames(), (QStringList{"cacheInterstitial", "show"}));
        ext()->push("received_ad", bannerOf(75));
        QCOMPARE(rootView(), screen() - 75);
    }

    void screenAdIsTrueOnlyWhenAskedFor()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        ext()->push("received_ad", bannerOf(75));
        QSignalSpy closed(ads, &CustomAdvertise::screenClose);
        ext()->push("interstitial_cache_ok");
        // The refused call must be the due one. The first showScreenAd() below is not due and
        // sends nothing; the second sends the request, has it refused and so answers false.
        ScriptedAdExtension::failCall("showInterstitial", 3501, 1);
        QVERIFY(!ads->showScreenAd());
        QVERIFY(!ads->showScreenAd());
        // Not taken: the banner comes straight back, and nobody is told of a close.
        QCOMPARE(ext()->callNames(), (QStringList{"hide", "showInterstitial", "show"}));
        QCOMPARE(rootView(), screen() - 75);
        QCOMPARE(closed.count(), 0);
    }

    void fullScreenAdOnScreenAndClosed()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        ext()->push("received_ad", bannerOf(75));
        QSignalSpy shown(ads, &CustomAdvertise::screenShow);
        QSignalSpy closed(ads, &CustomAdvertise::screenClose);
        QSignalSpy flag(ads, &CustomAdvertise::isScreenShowChanged);
        // Nothing loaded: nothing to show at once.
        ads->directShowScreenAd();
        QCOMPARE(ext()->count("showInterstitial"), 0);
        ext()->push("interstitial_cache_ok");
        ads->directShowScreenAd();
        // The list covers both direct calls, so the first one, with nothing loaded, did not even
        // hide the banner. The banner is hidden before the ad is requested.
        QCOMPARE(ext()->callNames(), (QStringList{"hide", "showInterstitial"}));
        QCOMPARE(ads->watchTime(), 0);
        ext()->push("INTERSTITIAL_OPENED");
        QCOMPARE(shown.count(), 1);
        QVERIFY(ads->isScreenShow());
        // Opening the ad is what uses it up; it is no longer ready although it has not been closed
        // yet.
        QVERIFY(!AdMob::isInterstitialReady());
        ext()->clearCalls();
        ext()->push("INTERSTITIAL_CLOSED");
        QCOMPARE(closed.count(), 1);
        QVERIFY(!ads->isScreenShow());
        // One change to true on opening and one back to false on closing.
        QCOMPARE(flag.count(), 2);
        QCOMPARE(ext()->callNames(), (QStringList{"cacheInterstitial", "show"}));
        QCOMPARE(ext()->argsOf("show").value(0), (QVariantList{5, 14, 12}));
    }

    void directScreenAdRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("shows");
        // Only showScreen="0" stops a direct ad. N 1 switches off the counted ads alone, so a
        // direct one is still shown.
        QTest::newRow("counted ads off (N 1)") << adfixture::plainFile(1) << true;
        QTest::newRow("screen ads off")
            << adfixture::messageFile(QStringLiteral("showAd=\"1\" showScreen=\"0\" showScreenNum=\"3\""))
            << false;
    }

    void directScreenAdRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, shows);
        CustomAdvertise *ads = running(file);
        QVERIFY(ads);
        ext()->push("interstitial_cache_ok");
        ads->directShowScreenAd();
        QCOMPARE(ext()->count("showInterstitial"), shows ? 1 : 0);
        // Called twice because a counted ad is first due at the second call; a single false would
        // prove nothing.
        QVERIFY(!ads->showScreenAd());
        QVERIFY(!ads->showScreenAd());
    }

    void rewardedAds()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        QSignalSpy reward(ads, &CustomAdvertise::getReward);
        // None loaded: the reward comes at once, before the call returns.
        QVERIFY(!ads->isHasGetReword());
        ads->showPendingRewardedVideo();
        QCOMPARE(reward.count(), 1);
        QCOMPARE(ext()->count("showRewarded"), 0);

        ext()->push("rewarded_cache_ok");
        QVERIFY(ads->isHasGetReword());
        ads->showPendingRewardedVideo();
        QCOMPARE(ext()->callNames(), QStringList{"showRewarded"});
        // With an ad loaded, asking for it grants nothing yet: the count stays at 1 until
        // rewarded_rewarded arrives.
        QCOMPARE(reward.count(), 1);
        ext()->push("rewarded_opened");
        QVERIFY(!ads->isHasGetReword());
        // The banner is hidden when the rewarded ad opens, not when it is asked for, unlike with a
        // full-screen ad.
        QCOMPARE(ext()->callNames(), (QStringList{"showRewarded", "hide"}));
        // Closed before the reward: the next one loads, the banner comes back.
        ext()->clearCalls();
        ext()->push("rewarded_closed");
        QCOMPARE(ext()->callNames(), (QStringList{"cacheRewarded", "show"}));

        ext()->push("rewarded_cache_ok");
        ads->showPendingRewardedVideo();
        ext()->push("rewarded_opened");
        ext()->push("rewarded_rewarded");
        QCOMPARE(reward.count(), 2);
        QVERIFY(ads->hasReward());
        ext()->clearCalls();
        ext()->push("rewarded_closed");
        // After the run's first reward no rewarded ad is loaded any more.
        QCOMPARE(ext()->callNames(), QStringList{"show"});

        // A request the extension does not take grants the reward at once as well.
        ext()->push("rewarded_cache_ok");
        ScriptedAdExtension::failCall("showRewarded", 3500, 1);
        ads->showPendingRewardedVideo();
        // The count goes from 2 to 3 with no further report pushed, so the refusal itself grants
        // the reward.
        QCOMPARE(reward.count(), 3);
    }

    void reportsBecomeEvents()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        QSignalSpy clicked(ads, &CustomAdvertise::clickAdEvent);
        // The starting values differ from the expected "adFail" and 0, so the test can't pass when
        // the handler never runs.
        QString failType = QStringLiteral("none");
        double failHeight = -1;
        // Declared after the two variables that the handler captures by reference, so it is
        // destroyed first and the connection is gone before they are.
        QObject scope; // the watch ends with this test
        connect(ads, &CustomAdvertise::adFail, &scope, [&](CustomAdEvent *e) {
            failType = e->type();
            failHeight = e->adHeight;
        });
        ext()->push("leave_application");
        QCOMPARE(clicked.count(), 1);
        ext()->push("failed_to_receive_ad", "no fill");
        QCOMPARE(failType, QStringLiteral("adFail"));
        QCOMPARE(failHeight, 0.0);
        // The banner is not tried again.
        QCOMPARE(ext()->calls().size(), 0);
        // Reports other than these change nothing.
        ext()->push("BANNER_LEFT_APP");
        ext()->push("INIT_OK");
        QCOMPARE(clicked.count(), 1);
    }

    void reportsBeforeTheSetUpAreNotActedOn()
    {
        // The message file never comes: the controller listens to nothing yet.
        f.server.setFault(adfixture::MESSAGE_PATH, {FaultServer::Fault::Silent});
        // Only the message path is silent. The probe still answers, so isCanNet() turns true while
        // the set-up keeps waiting for its file.
        CustomAdvertise *ads = f.controller(adfixture::plainFile());
        QTRY_VERIFY(ads->isCanNet());
        // The controller has not reached its own set-up, so AdMob is fetched by hand to have an
        // extension to push reports through.
        AdMob::getInstance();
        QVERIFY(ext());
        QSignalSpy clicked(ads, &CustomAdvertise::clickAdEvent);
        QSignalSpy shown(ads, &CustomAdvertise::screenShow);
        ext()->push("leave_application");
        ext()->push("INTERSTITIAL_OPENED");
        ext()->push("received_ad", bannerOf(75));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(shown.count(), 0);
        QVERIFY(!ads->adShow());
        QCOMPARE(rootView(), -1.0);
        ads->setAdPosition("top");
        QCOMPARE(ext()->count("show"), 0);
    }

    void noBannerIdMeansNoAdsAtAll()
    {
        // The null banner id closes ads from the start, before any file is read. The message file
        // is still processed, as hasSetKey() shows.
        CustomAdvertise *ads = f.controller(adfixture::plainFile(), QString());
        QVERIFY(ads->closeAd());
        QTRY_VERIFY(ads->hasSetKey());
        // The probe still runs, since screens read isCanNet.
        QVERIFY(ads->isCanNet());
        QSignalSpy reward(ads, &CustomAdvertise::getReward);
        ext()->push("rewarded_cache_ok");
        ext()->push("interstitial_cache_ok");
        QVERIFY(!ads->isHasGetReword());
        ads->showPendingRewardedVideo();
        // In rewardedAds a request with no ad available grants the reward at once; with ads closed
        // the same request grants nothing.
        QCOMPARE(reward.count(), 0);
        QVERIFY(!ads->showScreenAd());
        ads->directShowScreenAd();
        ads->setAdPosition("top");
        ads->handhideAllAd();
        // Neither set-up nor any request above reached the extension, not even init.
        QCOMPARE(ext()->calls().size(), 0);
        f.down();
        QTRY_VERIFY(!ads->isCanNet());
    }

    void refusedWithoutAnAddress()
    {
        // The controller is made by hand here, because this test needs one that has been given no
        // message address.
        testsupport::resetAds();
        ScriptedAdExtension::install();
        testsupport::setProbe(f.base() + adfixture::PROBE_PATH, 100, 500);
        QString error;
        CustomAdvertise *ads = CustomAdvertise::getInstance(&error);
        QCOMPARE(error, QStringLiteral("缺少推送的配置文件地址"));
        QVERIFY(ads);
        error.clear();
        // An empty address is refused even with all three unit ids given. The refusal goes into
        // error, while the same usable object is still returned.
        QCOMPARE(CustomAdvertise::getInstance(QString(), kBanner, kScreen, kReward, &error), ads);
        QCOMPARE(error, CustomAdvertise::NO_MESSAGE_XML);
        // No address: the network is watched, no message file is asked for, no ad is shown.
        QTRY_VERIFY(ads->isCanNet());
        // A call that must not happen can't be waited for, so the test gives it 300 ms to show up
        // before counting.
        QTest::qWait(300);
        QCOMPARE(f.server.requests(adfixture::MESSAGE_PATH), 0);
        QVERIFY(!ads->hasSetKey());
        ads->setAdPosition("top");
        QCOMPARE(ext()->calls().size(), 0);

        // The address given, every later access is plain.
        error.clear();
        // The address is accepted by the object that already exists; no second controller is made.
        // error was cleared first, so an empty text here means that nothing was written to it.
        QCOMPARE(CustomAdvertise::getInstance(f.messageUrl(), kBanner, kScreen, kReward, &error), ads);
        QVERIFY(error.isEmpty());
        QCOMPARE(CustomAdvertise::getInstance(&error), ads);
        QCOMPARE(CustomAdvertise::getInstance(), ads);
        QVERIFY(error.isEmpty());
        QCOMPARE(ads->messageXml(), f.messageUrl());
    }

    void networkLostAndBack()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        ext()->push("received_ad", bannerOf(75));
        // Moves the banner away from the default bottom, so that its return below shows whether
        // the position was remembered.
        ads->setAdPosition("top");
        ext()->push("received_ad", bannerOf(75));
        QCOMPARE(rootView(), screen() - 75);
        QSignalSpy netClose(ads, &CustomAdvertise::netClose);
        ext()->clearCalls();

        f.down();
        QTRY_COMPARE(netClose.count(), 1);
        QVERIFY(!ads->isCanNet());
        QVERIFY(!ads->adShow());
        QCOMPARE(ext()->callNames(), QStringList{"hide"});
        QCOMPARE(rootView(), screen());
        // Nothing is shown while the network is away.
        ads->setAdPosition("bottom");
        // The request is dropped, not postponed: when the network is back the banner goes to the
        // top, not to the bottom asked for here.
        QCOMPARE(ext()->callNames(), QStringList{"hide"});

        QVERIFY(f.up());
        QTRY_VERIFY(ads->isCanNet());
        // Back at the same position; the view shortens again when the banner arrives.
        QCOMPARE(ext()->callNames(), (QStringList{"hide", "show"}));
        QCOMPARE(ext()->argsOf("show").value(0), (QVariantList{1, 14, 10}));
        // The earlier 75 is not applied in advance here, unlike after handhideAllAd(), where the
        // known height counts as soon as the banner is asked for again.
        QCOMPARE(rootView(), screen());
        ext()->push("received_ad", bannerOf(75));
        QVERIFY(ads->adShow());
        QCOMPARE(rootView(), screen() - 75);
        QCOMPARE(netClose.count(), 1);
        // The message file is not fetched again.
        QCOMPARE(f.server.requests(adfixture::MESSAGE_PATH), 1);
    }

    void probeAnswerTooLateCountsAsUnreachable()
    {
        CustomAdvertise *ads = running();
        QVERIFY(ads);
        QSignalSpy netClose(ads, &CustomAdvertise::netClose);
        // Counting starts afresh, so the limit below concerns only the probes sent from here on.
        f.server.resetCounts();
        f.server.setFault(adfixture::PROBE_PATH, {FaultServer::Fault::Silent});
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE(netClose.count(), 1);
        QTest::qWait(1200);
        // One probe at a time: each silent one is given up after its time-out (500 ms here)
        // before the next goes out, although the interval is 100 ms.
        const int asked = f.server.requests(adfixture::PROBE_PATH);
        // The limit is one probe per full 500 ms plus the one in progress: after 1700 ms, 1700 /
        // 500 + 1 = 4. Probes sent every 100 ms without waiting would come to about 17.
        QVERIFY2(asked <= clock.elapsed() / 500 + 1, qPrintable(QString::number(asked)));
        QVERIFY(!ads->isCanNet());
        f.server.clearFaults();
        QTRY_VERIFY(ads->isCanNet());
    }

    void offersThatWouldAskForATapStayOff()
    {
        // Built in, before any file.
        CustomAdvertise *ads = f.controller(adfixture::plainFile());
        QVERIFY(!ads->isClickAd());
        QVERIFY(!ads->isClickReword());
        QVERIFY(!ads->isOpenAdReword());
        // The stored value is already true while the answer above is false, so the stored getters
        // and the plain ones must not be swapped for one another.
        QVERIFY(ads->storedOpenAdReword());
        QVERIFY(ads->isOpenEstimate());

        // A file switching them all on (the tap offer sure to survive its draw) changes nothing,
        // and no rewarded ad is loaded for an offer that never comes.
        ads = f.controller(adfixture::messageFile(
            QStringLiteral("showAd=\"1\" showScreen=\"1\" clickAd=\"1\" clickReWord=\"1\" openAdReword=\"1\" "
                           "clickRate=\"10\" "
                           "showScreenNum=\"3\" adStyle=\"admob1\" openEstimate=\"1\"")));
        QTRY_VERIFY(ads->hasSetAdmob());
        QVERIFY(!SettingsStore::shared()->isSet(QStringLiteral("hasEstimate")));
        // These show that the file was read and its switches kept; the false answers below are
        // therefore not just the result of a missing file.
        QVERIFY(ads->storedClickAd());
        QVERIFY(ads->storedClickReword());
        QVERIFY(ads->storedOpenAdReword());
        QVERIFY(!ads->isClickAd());
        QVERIFY(!ads->isClickReword());
        QVERIFY(!ads->isOpenAdReword());
        // Read by name through the meta-object, the way QML reads it, so the property is checked
        // as well as the C++ getter.
        QCOMPARE(ads->property("isClickAd"), QVariant(false));
        QCOMPARE(ads->property("isClickReword"), QVariant(false));
        QCOMPARE(ads->property("isOpenAdReword"), QVariant(false));
        QCOMPARE(ext()->count("cacheRewarded"), 0);
    }

    void thirdAdIsKeptNeverOpened()
    {
        CustomAdvertise *ads = f.controller(adfixture::plainFile());
        QCOMPARE(ads->thirdAdModel(), QStringLiteral("url"));
        QCOMPARE(ads->thirdAdUrl(), QString::fromUtf8(murrin::settings::feedbackUrl));
        testsupport::resetAds();
        // The link points at the local server, so opening it would show up as a request that can
        // be counted.
        const QString link = f.base() + QStringLiteral("third");
        ads = running(adfixture::messageFile(
            QStringLiteral("showAd=\"1\""),
            QStringLiteral("<thirdAd thirdAdType=\"web\" thirdAdUrl=\"%1\"/>\n").arg(link)));
        QVERIFY(ads);
        QCOMPARE(ads->thirdAdModel(), QStringLiteral("web"));
        QCOMPARE(ads->thirdAdUrl(), link);
        QTest::qWait(200);
        QCOMPARE(f.server.requests(QStringLiteral("third")), 0);
    }

    void unitSets_data()
    {
        QTest::addColumn<QString>("adStyle");
        QTest::addColumn<double>("draw");
        QTest::addColumn<QString>("more");
        QTest::addColumn<QStringList>("sent");
        const QStringList primary{kBanner, kScreen, kReward};
        const QStringList second{kSecondBanner, kSecondScreen, kSecondReward};
        const QString a = QStringLiteral("ca-app-pub-1234567890123456/1000000001");
        const QString b = QStringLiteral("ca-app-pub-1234567890123456/1000000002");
        const QString c = QStringLiteral("ca-app-pub-1234567890123456/1000000003");
        // The second set is used when the draw is below the chance: 0.9999 < 1 takes it, but 0.0 <
        // 0 does not, so chances 1 and 0 hold for every draw from 0 up to but not including 1.
        QTest::newRow("chance 1, the highest draw") << "Admob" << 0.9999 << "" << second;
        QTest::newRow("chance 0, the lowest draw") << "admob1" << 0.0 << "" << primary;
        QTest::newRow("chance 0.5, draw below") << "AdMob" << 0.4999 << "" << second;
        // The comparison is strict: 0.4999 < 0.5 gives the second set, 0.5 < 0.5 gives the primary
        // one.
        QTest::newRow("chance 0.5, draw at it") << "AdMob" << 0.5 << "" << primary;
        // Style names are matched by exact case. An unknown spelling falls back to the primary
        // set, even with the lowest draw.
        QTest::newRow("a style in another case") << "aDMob" << 0.0 << "" << primary;
        QTest::newRow("remote second set")
            << "Admob" << 0.5
            << QStringLiteral("<secondAdmob bannId=\"%1\" screenId=\"%2\" rewardId=\"%3\"/>").arg(a, b, c)
            << QStringList{a, b, c};
        // The second set is taken whole or not at all: one id in a bad form sends all three back
        // to the built-in second set, although a and c are well formed.
        QTest::newRow("remote second set with a bad id")
            << "Admob" << 0.5
            << QStringLiteral("<secondAdmob bannId=\"%1\" screenId=\"ca-app-pub-12/34\" rewardId=\"%3\"/>")
                   .arg(a, c)
            << second;
        QTest::newRow("remote primary set")
            << "admob1" << 0.5
            << QStringLiteral("<admob bannId=\"%1\" screenId=\"%2\" rewardId=\"%3\"/>").arg(a, b, c)
            << QStringList{a, b, c};
        // The primary set is judged id by id instead. The banner id is taken; the screen id has 15
        // digits before the slash where the good ones have 16, and the reward id ends in a letter,
        // so those two keep their built-in values.
        QTest::newRow("remote primary ids in another form")
            << "admob1" << 0.5
            << QStringLiteral("<admob bannId=\"%1\" screenId=\"ca-app-pub-123456789012345/1000000002\" "
                              "rewardId=\"ca-app-pub-1234567890123456/100000000x\"/>")
                   .arg(a)
            << QStringList{a, kScreen, kReward};
    }

    void unitSets()
    {
        QFETCH(QString, adStyle);
        QFETCH(double, draw);
        QFETCH(QString, more);
        QFETCH(QStringList, sent);
        // Fixed before the controller is made, so that its choice of set uses this draw and not a
        // random one.
        testsupport::setAdRandom(draw);
        CustomAdvertise *ads = f.controller(
            adfixture::messageFile(QStringLiteral("showAd=\"1\" adStyle=\"%1\"").arg(adStyle), more));
        QTRY_VERIFY(ads->hasSetAdmob());
        const QVariantList init = ext()->argsOf("init").value(0);
        QCOMPARE(init, (QVariantList{sent[0], sent[1], sent[2]}));
        // The getter must agree with what was sent to init, also when the id came from the message
        // file.
        QCOMPARE(ads->admobBannerId(), sent[0]);
    }
};

QTEST_MAIN(TestAdController)
#include "tst_adcontroller.moc"
