// The bridge to the ad extension over the scripted extension: every status code to its event,
// the ready flags, the operations as sent, test-mode units per OS, failed inits, and where ads
// are supported at all.
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "admob.h"
#include "adparams.h"
#include "scriptedadextension.h"
#include "testsupport.h"
#include "waitfor.h"

using platform::ScriptedAdExtension;

namespace {
// What one report raised: the class ("event", "error" or "" for none), type, text, banner height.
struct Raised {
    // kind stays empty if nothing was raised. dataNull is kept apart because QString() and ""
    // compare equal, so data alone could not tell a report without text from one with an empty
    // text.
    QString kind;
    QString type;
    QString data;
    bool dataNull = true;
    QJsonObject adSize;
    int count = 0;
};

// Records what act() makes the bridge raise while it runs; anything raised later is missed. Values
// are copied inside the handlers, so no event pointer is used after its signal. With several
// reports the last one wins and count tells how many came. The guard is the context of both
// connections: its end on return cuts them, so no handler writes into a dead r.
Raised capture(AdMob *bridge, const std::function<void()> &act)
{
    Raised r;
    QObject guard;
    QObject::connect(bridge, &AdMob::adMobEvent, &guard, [&r](AdMobEvent *e) {
        r = {QStringLiteral("event"), e->type(), e->_data, e->_data.isNull(), e->adSize, r.count + 1};
    });
    QObject::connect(bridge, &AdMob::adMobErrorEvent, &guard, [&r](AdMobErrorEvent *e) {
        r = {QStringLiteral("error"), e->type(), e->_data, e->_data.isNull(), {}, r.count + 1};
    });
    act();
    return r;
}
} // namespace

// The tests drive the bridge from both sides: push() plays a report of the extension, while
// calls() and count() show what the bridge sent to it. A pushed report takes effect before push()
// returns, which capture() depends on. Bridge and extension are reached through static functions
// and outlive a test, so cleanup() clears them, with the OS name, after every data row.
class TestAdMob : public QObject {
    Q_OBJECT

    AdMob *fresh(ScriptedAdExtension::Support support = ScriptedAdExtension::Support::Always)
    {
        // The bridge opens its extension when getInstance() makes it, so the old bridge has to go
        // and the scripted extension has to be installed before that.
        testsupport::resetAds();
        ScriptedAdExtension::install(support);
        return AdMob::getInstance();
    }
    ScriptedAdExtension *extension() const { return ScriptedAdExtension::current(); }

private slots:
    void cleanup()
    {
        testsupport::resetAds();
        ScriptedAdExtension::uninstall();
        testsupport::setOsName(QString());
    }

    void opensTheExtensionOnce()
    {
        AdMob *bridge = fresh();
        QVERIFY(extension());
        QCOMPARE(bridge->extension(), extension());
        QCOMPARE(AdMob::EXTENSION_ID, QStringLiteral("com.velmora.admobane"));
        QVERIFY(!AdMob::isInterstitialReady());
        QVERIFY(!AdMob::isRewardedReady());
        QVERIFY(!AdMob::isTestDeviceIDs());
        // Every access is the same bridge on the same extension.
        QCOMPARE(AdMob::getInstance(), bridge);
        QCOMPARE(AdMob::getInstance()->extension(), extension());
    }

    void statusCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("keepsText");
        // The ready flags before and after: "is" = interstitial then rewarded.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        const QString e = QStringLiteral("event"), x = QStringLiteral("error"), none;
        auto row = [](const char *name, const char *code, const QString &kind, const char *type, bool keeps,
                      const char *before, const char *after) {
            // All rows push the same text; keeps says whether it should turn up in the event.
            QTest::newRow(name) << QString::fromLatin1(code) << QStringLiteral("the report's text") << kind
                                << QString::fromLatin1(type) << keeps << QString::fromLatin1(before)
                                << QString::fromLatin1(after);
        };
        row("INIT_OK", "INIT_OK", e, "INIT_OK", false, "--", "--");
        // The event type is in small letters though the code is in capitals, so listeners must not
        // compare the type with the code.
        row("INIT_FAIL", "INIT_FAIL", x, "init_fail", true, "--", "--");
        row("failed_to_receive_ad", "failed_to_receive_ad", x, "failed_to_receive_ad", true, "is", "is");
        row("BANNER_LEFT_APP", "BANNER_LEFT_APP", e, "BANNER_LEFT_APP", false, "--", "--");
        row("BANNER_OPENED", "BANNER_OPENED", e, "BANNER_OPENED", true, "--", "--");
        row("BANNER_CLOSED", "BANNER_CLOSED", e, "BANNER_CLOSED", false, "--", "--");
        // Neither a show that went well nor one that failed lowers the ready flag. It falls with
        // INTERSTITIAL_OPENED, where "is" becomes "-s".
        row("INTERSTITIAL_SHOW_OK", "INTERSTITIAL_SHOW_OK", e, "INTERSTITIAL_SHOW_OK", false, "is", "is");
        row("INTERSTITIAL_SHOW_FAIL", "INTERSTITIAL_SHOW_FAIL", e, "INTERSTITIAL_SHOW_FAIL", true, "is",
            "is");
        row("INTERSTITIAL_LEFT_APP", "INTERSTITIAL_LEFT_APP", e, "INTERSTITIAL_LEFT_APP", false, "--", "--");
        // A finished load raises no event and only sets its flag, so callers have to ask
        // isInterstitialReady(). The same goes for rewarded_cache_ok and isRewardedReady().
        row("interstitial_cache_ok", "interstitial_cache_ok", none, "", false, "--", "i-");
        // A failed load leaves an ad loaded earlier ready to show.
        row("interstitial_cache_fail", "interstitial_cache_fail", x, "interstitial_cache_fail", true, "is",
            "is");
        row("INTERSTITIAL_OPENED", "INTERSTITIAL_OPENED", e, "INTERSTITIAL_OPENED", false, "is", "-s");
        row("INTERSTITIAL_CLOSED", "INTERSTITIAL_CLOSED", e, "INTERSTITIAL_CLOSED", false, "-s", "-s");
        row("rewarded_cache_ok", "rewarded_cache_ok", none, "", false, "--", "-s");
        row("rewarded_cache_fail", "rewarded_cache_fail", x, "rewarded_cache_fail", true, "is", "is");
        // Opening uses up only its own kind of ad: "is" becomes "i-" and the full-screen ad stays
        // ready.
        row("rewarded_opened", "rewarded_opened", e, "rewarded_opened", false, "is", "i-");
        row("rewarded_closed", "rewarded_closed", e, "rewarded_closed", false, "i-", "i-");
        row("rewarded_rewarded", "rewarded_rewarded", e, "rewarded_rewarded", false, "--", "--");
        row("leave_application", "leave_application", e, "leave_application", false, "--", "--");
        // Codes are compared exactly, case included.
        row("INTERSTITIAL_CACHE_FAIL in capitals", "INTERSTITIAL_CACHE_FAIL", none, "", false, "is", "is");
        row("init_ok in small letters", "init_ok", none, "", false, "--", "--");
        row("Rewarded_Opened mixed", "Rewarded_Opened", none, "", false, "is", "is");
        row("INTERSTITIAL_CACHE_OK in capitals", "INTERSTITIAL_CACHE_OK", none, "", false, "--", "--");
        row("unknown", "SOMETHING_ELSE", none, "", false, "is", "is");
    }

    void statusCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(bool, keepsText);
        QFETCH(QString, before);
        QFETCH(QString, after);

        AdMob *bridge = fresh();
        // The flags are raised the way the extension does it, by a finished load. The two checks
        // that follow make sure of the starting state before the code under test is pushed.
        if (before.at(0) == QLatin1Char('i'))
            extension()->push(QStringLiteral("interstitial_cache_ok"));
        if (before.at(1) == QLatin1Char('s'))
            extension()->push(QStringLiteral("rewarded_cache_ok"));
        QCOMPARE(AdMob::isInterstitialReady(), before.at(0) == QLatin1Char('i'));
        QCOMPARE(AdMob::isRewardedReady(), before.at(1) == QLatin1Char('s'));

        const Raised r = capture(bridge, [&] { extension()->push(code, text); });
        QCOMPARE(r.kind, kind);
        QCOMPARE(r.count, kind.isEmpty() ? 0 : 1);
        QCOMPARE(r.type, type);
        if (!kind.isEmpty()) {
            QCOMPARE(r.dataNull, !keepsText);
            QCOMPARE(r.data, keepsText ? text : QString());
        }
        QCOMPARE(AdMob::isInterstitialReady(), after.at(0) == QLatin1Char('i'));
        QCOMPARE(AdMob::isRewardedReady(), after.at(1) == QLatin1Char('s'));
    }

    void receivedAdCarriesTheBannerSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonObject>("adSize");
        // Only a JSON object yields a size. A bare number, an array or no text gives an empty
        // object and still raises the event, so receivers must cope with a missing adHeight.
        QTest::newRow("size") << QStringLiteral(R"({"adWidth":640,"adHeight":75})")
                              << QJsonObject{{"adWidth", 640}, {"adHeight", 75}};
        QTest::newRow("not JSON") << QStringLiteral("75") << QJsonObject();
        QTest::newRow("an array") << QStringLiteral("[75]") << QJsonObject();
        QTest::newRow("empty") << QString() << QJsonObject();
    }

    void receivedAdCarriesTheBannerSize()
    {
        QFETCH(QString, text);
        QFETCH(QJsonObject, adSize);
        AdMob *bridge = fresh();
        const Raised r = capture(bridge, [&] { extension()->push(QStringLiteral("received_ad"), text); });
        QCOMPARE(r.type, AdMobEvent::RECEIVED_AD);
        // For this code the text goes into adSize in parsed form, and _data stays null.
        QVERIFY(r.dataNull);
        QCOMPARE(r.adSize, adSize);
    }

    void aCopyKeepsTextAndSize()
    {
        AdMobEvent event(AdMobEvent::RECEIVED_AD, QStringLiteral("text"));
        event.adSize = QJsonObject{{"adHeight", 50}};
        std::unique_ptr<AdMobEvent> copy(event.clone());
        QCOMPARE(copy->type(), AdMobEvent::RECEIVED_AD);
        QCOMPARE(copy->_data, QStringLiteral("text"));
        QCOMPARE(copy->adSize, event.adSize);
        AdMobErrorEvent error(AdMobErrorEvent::INIT_FAIL, QStringLiteral("why"));
        std::unique_ptr<AdMobErrorEvent> errorCopy(error.clone());
        QCOMPARE(errorCopy->type(), QStringLiteral("init_fail"));
        QCOMPARE(errorCopy->_data, QStringLiteral("why"));
    }

    void operationsGoOutByNameWithTheirArguments()
    {
        AdMob *bridge = fresh();
        QVERIFY(bridge->init(QStringLiteral("b"), QString(), QString()));
        QVERIFY(bridge->init(QStringLiteral("b"), QStringLiteral("s"), QStringLiteral("r")));
        QVERIFY(bridge->show(AdParams::SIZE_SMART_BANNER, AdParams::HALIGN_CENTER, AdParams::VALIGN_BOTTOM));
        // The bridge remembers the size given to the last show(); 5 is SIZE_SMART_BANNER.
        QCOMPARE(bridge->adSize(), 5);
        QVERIFY(bridge->hide());
        QVERIFY(bridge->cacheInterstitial());
        QVERIFY(bridge->showInterstitial());
        QVERIFY(bridge->cacheRewarded());
        QVERIFY(bridge->showRewarded());
        QCOMPARE(extension()->callNames(),
                 (QStringList{"init", "init", "show", "hide", "cacheInterstitial", "showInterstitial",
                              "cacheRewarded", "showRewarded"}));
        const auto calls = extension()->calls();
        // Missing ids go as nulls, in the order banner, full-screen, rewarded.
        QCOMPARE(calls[0].args.size(), 3);
        QCOMPARE(calls[0].args[0], QVariant(QStringLiteral("b")));
        QVERIFY(calls[0].args[1].isNull());
        QVERIFY(calls[0].args[2].isNull());
        QCOMPARE(calls[1].args, (QVariantList{"b", "s", "r"}));
        // The order is size, horizontal, vertical: 5 for the smart banner, 14 for the centre, 12
        // for the bottom. show() takes plain numbers, so swapped alignments would compile and must
        // be caught here.
        QCOMPARE(calls[2].args, (QVariantList{5, 14, 12}));
        // The five calls from hide to showRewarded carry no arguments.
        for (int i = 3; i < calls.size(); ++i)
            QVERIFY(calls[i].args.isEmpty());
    }

    void paramCodes()
    {
        // These numbers are what goes out to the extension, so a constant may be renamed but not
        // renumbered. No number occurs twice, so a horizontal code cannot be mistaken for a
        // vertical one.
        const QList<int> codes{
            AdParams::SIZE_BANNER,      AdParams::SIZE_MEDIUM_RECTANGLE, AdParams::SIZE_FULL_BANNER,
            AdParams::SIZE_LEADERBOARD, AdParams::SIZE_SMART_BANNER,     AdParams::SIZE_WIDE_SKYSCRAPER,
            AdParams::HALIGN_LEFT,      AdParams::HALIGN_RIGHT,          AdParams::HALIGN_CENTER,
            AdParams::VALIGN_TOP,       AdParams::VALIGN_BOTTOM,         AdParams::VALIGN_MIDDLE};
        QCOMPARE(codes, (QList<int>{1, 2, 3, 4, 5, 6, 9, 11, 14, 10, 12, 15}));
    }

    void testModeUnitsByDevice_data()
    {
        // Test units are expected only in test mode and not on an iPhone or iPad, where the ids
        // passed to init() go out unchanged in test mode as well.
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("testUnits");
        QTest::newRow("Android, test mode") << "Android 13" << true << true;
        QTest::newRow("desktop, test mode") << "Linux Debian GNU/Linux 12" << true << true;
        QTest::newRow("iPhone, test mode") << "iPhone OS 17.2" << true << false;
        QTest::newRow("iPad, test mode") << "iPad OS 17" << true << false;
        // The rows before this one switched test mode on, so this row also shows that the reset
        // between rows clears it.
        QTest::newRow("Android") << "Android 13" << false << false;
    }

    void testModeUnitsByDevice()
    {
        QFETCH(QString, os);
        QFETCH(bool, testMode);
        QFETCH(bool, testUnits);
        testsupport::setOsName(os);
        AdMob *bridge = fresh();
        // Has to follow fresh(), which resets the ads, and come before init(), which chooses the
        // units to send.
        if (testMode)
            AdMob::enableTestDeviceIDs();
        QVERIFY(bridge->init(QStringLiteral("ca-app-pub-1111111111111111/1111111111"),
                             QStringLiteral("ca-app-pub-1111111111111111/2222222222"),
                             QStringLiteral("ca-app-pub-1111111111111111/3333333333")));
        // value(0) gives an empty list if init was never sent, so the comparison fails instead of
        // the test crashing.
        const QVariantList sent = extension()->argsOf(QStringLiteral("init")).value(0);
        if (testUnits)
            QCOMPARE(sent, (QVariantList{"ca-app-pub-3940256099942544/6300978111",
                                         "ca-app-pub-3940256099942544/1033173712",
                                         "ca-app-pub-3940256099942544/5224354917"}));
        else
            QCOMPARE(sent, (QVariantList{"ca-app-pub-1111111111111111/1111111111",
                                         "ca-app-pub-1111111111111111/2222222222",
                                         "ca-app-pub-1111111111111111/3333333333"}));
    }

    void failedInitNamesTheCause_data()
    {
        // Of the three causes only code 3500 leads to the desktop text; another failing code and
        // an extension that cannot be opened share the other text. A code of 0 means that no
        // failing call is planned.
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no such operation (a desktop)") << true << 3500 << AdMob::DESKTOP_INIT_FAIL;
        QTest::newRow("another failure") << true << 1001 << AdMob::MISSING_INIT_FAIL;
        QTest::newRow("the extension cannot be opened") << false << 0 << AdMob::MISSING_INIT_FAIL;
    }

    void failedInitNamesTheCause()
    {
        QFETCH(bool, opens);
        QFETCH(int, code);
        QFETCH(QString, text);
        testsupport::resetAds();
        ScriptedAdExtension::install();
        ScriptedAdExtension::setOpenFails(!opens);
        if (code)
            ScriptedAdExtension::failCall(QStringLiteral("init"), code, 1);
        AdMob *bridge = AdMob::getInstance();
        QCOMPARE(bridge->extension() != nullptr, opens);
        // init() tells of its failure in two ways: it returns false, and it raises the error
        // before returning, so capture() sees it. A failed QVERIFY in here leaves the lambda only,
        // not the test function.
        const Raised r = capture(bridge, [&] { QVERIFY(!bridge->init(QStringLiteral("b"))); });
        QCOMPARE(r.kind, QStringLiteral("error"));
        QCOMPARE(r.type, AdMobErrorEvent::INIT_FAIL);
        QCOMPARE(r.data, text);
        // The bridge stays usable: the other operations do nothing without an extension, and
        // a failure planned for one call is spent.
        QCOMPARE(bridge->show(1, 14, 12), opens);
        QCOMPARE(bridge->cacheInterstitial(), opens);
        if (opens)
            QVERIFY(bridge->init(QStringLiteral("b")));
    }

    void failingOperationsAreOnlyReported()
    {
        AdMob *bridge = fresh();
        // Without a count the failure lasts until clearFailures(), unlike the single one planned
        // in failedInitNamesTheCause().
        ScriptedAdExtension::failCall(QStringLiteral("showInterstitial"), 3500);
        extension()->push(QStringLiteral("interstitial_cache_ok"));
        const Raised r = capture(bridge, [&] { QVERIFY(!bridge->showInterstitial()); });
        QCOMPARE(r.count, 0);
        // The failed call does not lower the flag, so the same ad can be tried again.
        QVERIFY(AdMob::isInterstitialReady());
        QVERIFY(!bridge->showInterstitial());
        ScriptedAdExtension::clearFailures();
        QVERIFY(bridge->showInterstitial());
        // Failed calls are recorded too: two refused and one accepted make three.
        QCOMPARE(extension()->count(QStringLiteral("showInterstitial")), 3);
    }

    void simulatedBackendAnswersLikeAHealthyNetwork()
    {
        // The rectangles below follow from this size and 1.5 px per dp. 50 dp are 75 px, so a
        // bottom banner starts at 960 - 75 = 885. The small banner is 320 dp or 480 px wide, which
        // leaves (640 - 480) / 2 = 80 on each side.
        platform::SimulatedAdExtension::setScreenSize(QSizeF(640, 960));
        platform::SimulatedAdExtension ads;
        QList<QPair<QString, QString>> reports;
        connect(&ads, &platform::AdExtension::status, this,
                [&reports](const QString &code, const QString &text) {
                    reports.append({code, text});
                });
        // The next report, as the extension sends them: later, one at a time.
        auto next = [&reports]() -> QPair<QString, QString> {
            // takeFirst() must not be called on an empty list, so a report that fails to come
            // within 2 s is given as "(nothing)" and shows up as a readable mismatch. Each call
            // removes one report, so the test has to take all of them, in order.
            if (!testsupport::waitFor([&reports] { return !reports.isEmpty(); }, 2000))
                return {QStringLiteral("(nothing)"), QString()};
            return reports.takeFirst();
        };
        // Nothing loads before the set-up; an operation it does not have is the mechanism's 3500.
        QCOMPARE(ads.call(QStringLiteral("show"), {5, 14, 12}), 0);
        // The call itself returned 0: that says only that the operation was accepted, while the
        // outcome follows as a report.
        QCOMPARE(next().first, QStringLiteral("failed_to_receive_ad"));
        // The unknown operation sends no report, or the next one read would not be INIT_OK.
        QCOMPARE(ads.call(QStringLiteral("setTestMode")), 3500);

        QCOMPARE(ads.call(QStringLiteral("init"), {"b", "s", "r"}), 0);
        QCOMPARE(next().first, QStringLiteral("INIT_OK"));
        // A smart banner at the bottom: 50 dp of a 640 x 960 phone (1.5 px per dp), full width.
        QCOMPARE(ads.call(QStringLiteral("show"), {5, 14, 12}), 0);
        const auto received = next();
        QCOMPARE(received.first, QStringLiteral("received_ad"));
        QCOMPARE(QJsonDocument::fromJson(received.second.toUtf8()).object().value("adHeight").toDouble(),
                 75.0);
        QVERIFY(ads.bannerShown());
        QCOMPARE(ads.bannerRect(), QRectF(0, 885, 640, 75));
        // A small banner at the top, centred.
        ads.call(QStringLiteral("show"), {1, 14, 10});
        // The report of this show has to be taken off the list, or it would be read as the answer
        // to the tap.
        next();
        QCOMPARE(ads.bannerRect(), QRectF(80, 0, 480, 75));
        ads.tapBanner();
        // One tap gives two reports, the banner's own first and the general leave_application
        // second.
        QCOMPARE(next().first, QStringLiteral("BANNER_LEFT_APP"));
        QCOMPARE(next().first, QStringLiteral("leave_application"));
        // hide sends no report, so the next one read belongs to showInterstitial.
        ads.call(QStringLiteral("hide"));
        QVERIFY(!ads.bannerShown());

        // A full-screen ad only once loaded; the close control ends it.
        ads.call(QStringLiteral("showInterstitial"));
        QCOMPARE(next().first, QStringLiteral("INTERSTITIAL_SHOW_FAIL"));
        ads.call(QStringLiteral("cacheInterstitial"));
        QCOMPARE(next().first, QStringLiteral("interstitial_cache_ok"));
        ads.call(QStringLiteral("showInterstitial"));
        QCOMPARE(next().first, QStringLiteral("INTERSTITIAL_SHOW_OK"));
        QCOMPARE(next().first, QStringLiteral("INTERSTITIAL_OPENED"));
        QCOMPARE(ads.fullScreen(), platform::SimulatedAdExtension::FullScreen::Interstitial);
        // A tap does not end the ad: INTERSTITIAL_CLOSED comes only after closeFullScreen().
        ads.tapFullScreen();
        QCOMPARE(next().first, QStringLiteral("INTERSTITIAL_LEFT_APP"));
        QCOMPARE(next().first, QStringLiteral("leave_application"));
        ads.closeFullScreen();
        QCOMPARE(next().first, QStringLiteral("INTERSTITIAL_CLOSED"));
        QCOMPARE(ads.fullScreen(), platform::SimulatedAdExtension::FullScreen::None);

        // A rewarded ad earns its reward when closed.
        ads.call(QStringLiteral("cacheRewarded"));
        QCOMPARE(next().first, QStringLiteral("rewarded_cache_ok"));
        ads.call(QStringLiteral("showRewarded"));
        QCOMPARE(next().first, QStringLiteral("rewarded_opened"));
        ads.closeFullScreen();
        // The reward is reported before the closing, so a listener acting on rewarded_closed has
        // already been told of it.
        QCOMPARE(next().first, QStringLiteral("rewarded_rewarded"));
        QCOMPARE(next().first, QStringLiteral("rewarded_closed"));
        // Reports arrive late, so an extra one could still be on its way. The short wait lets it
        // come in before the list is checked.
        QTest::qWait(50);
        QVERIFY(reports.isEmpty());
    }

    // With the device's extension, ads run only on a phone or tablet.
    void supportedWhereTheExtensionIs_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("supported");
        QTest::newRow("Windows") << "Windows 11" << false;
        QTest::newRow("Linux") << "Linux Debian GNU/Linux 12" << false;
        QTest::newRow("macOS") << "Mac OS 14.2" << false;
        QTest::newRow("Android") << "Android 13" << true;
        QTest::newRow("iPhone") << "iPhone OS 17.2" << true;
        QTest::newRow("iPad") << "iPad OS 17" << true;
    }

    void supportedWhereTheExtensionIs()
    {
        QFETCH(QString, os);
        QFETCH(bool, supported);
        testsupport::setOsName(os);
        // fresh() is called for its set-up only, as isSupported() is static. With LikeNative the
        // answer depends on the OS named above.
        fresh(ScriptedAdExtension::Support::LikeNative);
        QCOMPARE(AdMob::isSupported(), supported);
        // The desktop simulation plays a device's extension wherever it runs.
        fresh(ScriptedAdExtension::Support::Always);
        QVERIFY(AdMob::isSupported());
        // Never holds on the phone and tablet rows too.
        fresh(ScriptedAdExtension::Support::Never);
        QVERIFY(!AdMob::isSupported());
    }

    void theBuildsBackend()
    {
        // With the scripted extension gone and the ads reset, getInstance() below works with the
        // backend the build was made with.
        ScriptedAdExtension::uninstall();
        testsupport::resetAds();
        const QString backend = QStringLiteral(MURRIN_AD_BACKEND_IN_USE);
        // Any name other than "simulated" and "none" counts as native. For a native build neither
        // branch below applies, so only the value of backend() is checked.
        const auto expected = backend == QLatin1String("simulated")
                                  ? platform::AdExtension::Backend::Simulated
                              : backend == QLatin1String("none") ? platform::AdExtension::Backend::None
                                                                 : platform::AdExtension::Backend::Native;
        QCOMPARE(platform::AdExtension::backend(), expected);
        AdMob *bridge = AdMob::getInstance();
        if (expected == platform::AdExtension::Backend::Simulated) {
            QVERIFY(AdMob::isSupported());
            QVERIFY(qobject_cast<platform::SimulatedAdExtension *>(bridge->extension()));
        } else if (expected == platform::AdExtension::Backend::None) {
            QVERIFY(!AdMob::isSupported());
            QVERIFY(!bridge->extension());
        }
    }
};

QTEST_MAIN(TestAdMob)
#include "tst_admob.moc"
