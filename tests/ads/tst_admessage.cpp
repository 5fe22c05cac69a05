// The message file: fetched from the project's own content server and from a fault-injecting
// one, checked whole before anything changes, applied per platform and market, kept in the real
// settings store for the times the server cannot be reached (across a restart), and the chance
// of the second unit set it gives.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "adfixture.h"
#include "admob.h"
#include "config.h"
#include "sendmessage.h"

using adfixture::Fixture;
using adfixture::messageFile;
using platform::ScriptedAdExtension;

namespace {
// A good file, distinct from the built-in values in every field it sets.
QByteArray goodFile()
{
    // The numbers 5 and 7 stand against 3 and 3 built in, openEstimate and childAd are turned
    // round, and "ADMOB" gives a chance of 0.7. So a controller holding these values cannot pass
    // expectBuiltIn, nor the other way round.
    return messageFile(QStringLiteral("showAd=\"1\" showScreen=\"1\" openAdReword=\"1\" showScreenNum=\"5\" "
                                      "clickRate=\"7\" adStyle=\"ADMOB\" openEstimate=\"0\" childAd=\"1\" "
                                      "htmlVideo=\"1\""));
}

// The built-in values, as in force before any file and kept when no file can be had.
void expectBuiltIn(CustomAdvertise *ads)
{
    // A failed check leaves only this helper: the test is marked as failed, but the caller runs
    // on. The chance of the second set is not checked here because it depends on the platform (0.3
    // on an iPhone, else 0.5); callers compare it themselves.
    QVERIFY(ads->canShowAd());
    QVERIFY(ads->canShowScreen());
    QCOMPARE(ads->showScreenNum(), 3u);
    QCOMPARE(ads->clickRate(), 3u);
    QVERIFY(ads->storedOpenAdReword());
    QVERIFY(ads->isOpenEstimate());
    QVERIFY(!ads->storedClickAd());
    QVERIFY(!ads->storedClickReword());
    QVERIFY(ads->showWeb());
    QVERIFY(ads->htmlVideo());
    QVERIFY(!ads->childeAd());
}

// Looks mainly at the fields where goodFile() and the built-in values differ, so it tells a file
// in force from a fallback. A change to goodFile() has to be matched here.
void expectGood(CustomAdvertise *ads)
{
    QVERIFY(ads->canShowAd());
    QCOMPARE(ads->showScreenNum(), 5u);
    QCOMPARE(ads->clickRate(), 7u);
    QVERIFY(!ads->isOpenEstimate());
    QVERIFY(ads->childeAd());
    QCOMPARE(ads->adRate(), 0.7);
}
} // namespace

// Most tests run in the same order: set the system name, make a controller, put a file (and
// perhaps a fault) on the fixture's server, run one fetch, then read the controller. The system
// name comes before controller() and the file before fetch(). The fixture is one object shared by
// all tests, so anything a test leaves in it must be cleared by init() and cleanup().
class TestAdMessage : public QObject {
    Q_OBJECT

    Fixture f;
    // A server whose port is closed: no network at all.
    quint16 m_deadPort = 0;
    // Serves both as the probe's address and as a message address that cannot answer. It is usable
    // only once initTestCase() has filled m_deadPort.
    QString deadUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_deadPort).arg(adfixture::MESSAGE_PATH);
    }

    // A controller that never fetches by itself (its probe finds no network); the test runs the
    // fetches.
    CustomAdvertise *controller()
    {
        // Clears the ads of an earlier call first, so a second call within one test stands for a
        // new start of the app: the controller begins again while the settings store keeps its
        // copy. Tests that call it twice must go on with the new pointer.
        testsupport::resetAds();
        ScriptedAdExtension::install();
        testsupport::setProbe(deadUrl(), 60000, 500);
        // Set on every call, so a test that wants another market has to change it after
        // controller() and before the fetch.
        CustomAdvertise::appstore = QStringLiteral("huawei");
        return CustomAdvertise::getInstance(deadUrl(), adfixture::primaryBanner(),
                                            QString::fromUtf8(murrin::settings::interstialId),
                                            QString::fromUtf8(murrin::settings::rewordId));
    }

    // One fetch of address, to its end.
    bool fetch(CustomAdvertise *ads, const QString &address, int timeoutMs = 10000)
    {
        // True means only that the fetch ended within timeoutMs, not that a file was accepted: a
        // refused answer and a dead server end in done() too. Tests read the controller straight
        // afterwards, so the outcome must be in force by the time done() is emitted.
        auto *message = new SendMessage(address, ads);
        QSignalSpy done(message, &SendMessage::done);
        return done.wait(timeoutMs);
    }
    bool fetch(CustomAdvertise *ads) { return fetch(ads, f.messageUrl()); }

    // Asks for the shared store anew each time, so it also works after restartStore(). With
    // nothing kept it gives an empty string, which the tests use as the sign of no copy.
    QString stored() const { return SettingsStore::shared()->get(SendMessage::SEND_XML).toString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.up());
        // Listening gets a port number that is really free. The server is local to this function,
        // so the port closes when it returns, and the number has to be read before that.
        FaultServer dead;
        QVERIFY(dead.listen());
        m_deadPort = dead.port();
    }

    // Qt Test runs this before every data row, not just once per test function. refusedAnswers
    // needs that: its rows with a kept copy run before those without, which must find the store
    // empty.
    void init() { f.prepare(); }
    void cleanup() { f.tidy(); }

    // The project's own content server, as the app meets it: the probe answers, the file comes,
    // is kept and applied, and the ad network is set up with the chance it gives.
    void theServedFile()
    {
        // The path is added without a separator, so the variable has to end in a slash. Without
        // the variable the test fails; it is not skipped.
        const QString base = qEnvironmentVariable("MURRIN_TEST_CONTENT_BASE");
        QVERIFY2(!base.isEmpty(), "MURRIN_TEST_CONTENT_BASE is not set");
        CustomAdvertise *ads =
            testsupport::startScriptedAds(base, base + QStringLiteral("murrin/news/myAndroidMurrin32.xml"));
        // Here the controller fetches by itself once its probe is answered, so there is no
        // SendMessage to spy on. The end is seen from the ad network being set up, the last step
        // of the chain.
        QTRY_VERIFY_WITH_TIMEOUT(ads->hasSetAdmob(), 10000);
        QFile served(QStringLiteral(MURRIN_CONTENT_DIR "/murrin/news/myAndroidMurrin32.xml"));
        QVERIFY(served.open(QIODevice::ReadOnly));
        // The copy is compared byte for byte with the file on disk: the text is kept as it came,
        // not written out again from the parsed values. The checks below follow the content of
        // that file and change with it.
        QCOMPARE(stored().toUtf8(), served.readAll());
        QVERIFY(ads->canShowAd());
        QVERIFY(ads->canShowScreen());
        QCOMPARE(ads->showScreenNum(), 3u);
        QCOMPARE(ads->clickRate(), 3u);
        QVERIFY(ads->isOpenEstimate());
        QVERIFY(ads->childeAd());
        QVERIFY(!ads->isClickAd());
        // "admob1": the second set is never chosen.
        QCOMPARE(ads->adRate(), 0.0);
        QCOMPARE(ads->admobBannerId(), adfixture::primaryBanner());
        QCOMPARE(testsupport::scriptedAdExtension()->count("init"), 1);
    }

    void onlyTheLastNewsCounts()
    {
        CustomAdvertise *ads = controller();
        // The two elements disagree in both attributes, 0 and 9 against 1 and 4, so a reader that
        // stopped at the first one or mixed them would be noticed.
        f.server.setFile(adfixture::MESSAGE_PATH,
                         messageFile(QStringLiteral("showAd=\"0\" showScreenNum=\"9\""),
                                     QStringLiteral("<news showAd=\"1\" showScreenNum=\"4\"/>\n")));
        QVERIFY(fetch(ads));
        QVERIFY(ads->canShowAd());
        QCOMPARE(ads->showScreenNum(), 4u);
    }

    void anEmptyNewsTurnsAdsOff_data()
    {
        // What a missing attribute means depends on the platform: openEstimate counts as on for
        // Android only, htmlVideo as on everywhere but Android.
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("estimate");
        QTest::addColumn<bool>("htmlVideo");
        QTest::newRow("Android") << "Android 13" << true << false;
        QTest::newRow("iPhone") << "iPhone OS 17.2" << false << true;
        QTest::newRow("iPad") << "iPad OS 17" << false << true;
        QTest::newRow("desktop") << "Linux Debian GNU/Linux 12" << false << true;
        QTest::newRow("Windows") << "Windows 11" << false << true;
    }

    void anEmptyNewsTurnsAdsOff()
    {
        QFETCH(QString, os);
        QFETCH(bool, estimate);
        QFETCH(bool, htmlVideo);
        testsupport::setOsName(os);
        CustomAdvertise *ads = controller();
        // A news element without attributes is still a sound file, so it is applied and replaces
        // the built-in values. A file with no news element at all is refused instead, as
        // refusedAnswers shows.
        f.server.setFile(adfixture::MESSAGE_PATH, "<sendMessage><news/></sendMessage>");
        QVERIFY(fetch(ads));
        QVERIFY(!ads->canShowAd());
        QVERIFY(!ads->canShowScreen());
        QVERIFY(!ads->storedOpenAdReword());
        QCOMPARE(ads->showScreenNum(), 0u);
        // Unlike showScreenNum, which falls to 0 when missing, the click rate keeps its previous
        // value.
        QCOMPARE(ads->clickRate(), 3u);
        QCOMPARE(ads->isOpenEstimate(), estimate);
        QCOMPARE(ads->htmlVideo(), htmlVideo);
        // No ads: the ad network is never set up.
        QVERIFY(ads->hasSetKey());
        QVERIFY(!ads->hasSetAdmob());
        QCOMPARE(testsupport::scriptedAdExtension()->calls().size(), 0);
    }

    void marketSwitches_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("switches");
        QTest::addColumn<bool>("ads");
        QTest::addColumn<bool>("estimate");
        QTest::addColumn<bool>("web");
        // For the market "mi" this covers two ways of leaving a thing on: noAd names it with 0,
        // while the other two elements do not name it.
        const QString all = QStringLiteral("<noAd huawei=\"1\" mi=\"0\"/><noEstimate huawei=\"1\"/>"
                                           "<noShowWeb huawei=\"1\"/>");
        QTest::newRow("Android, this market") << "Android 13"
                                              << "huawei" << all << false << false << false;
        QTest::newRow("Android, another market") << "Android 13"
                                                 << "mi" << all << true << true << true;
        // Any number but 0 switches off, hence the 2. Text that is not a number, as in the row
        // with "yes", counts as 0 and leaves the ads on.
        QTest::newRow("Android, only noAd") << "Android 13"
                                            << "huawei"
                                            << "<noAd huawei=\"2\"/>" << false << true << true;
        QTest::newRow("Android, zero") << "Android 13"
                                       << "huawei"
                                       << "<noAd huawei=\"0\"/>" << true << true << true;
        QTest::newRow("Android, not a number") << "Android 13"
                                               << "huawei"
                                               << "<noAd huawei=\"yes\"/>" << true << true << true;
        QTest::newRow("iPhone ignores them") << "iPhone OS 17.2"
                                             << "huawei" << all << true << true << true;
        QTest::newRow("desktop ignores them") << "Linux"
                                              << "huawei" << all << true << true << true;
    }

    void marketSwitches()
    {
        QFETCH(QString, os);
        QFETCH(QString, market);
        QFETCH(QString, switches);
        QFETCH(bool, ads);
        QFETCH(bool, estimate);
        QFETCH(bool, web);
        testsupport::setOsName(os);
        CustomAdvertise *c = controller();
        // Must follow controller(), which puts "huawei" back, and precede the fetch, since the
        // market is looked up when the file is applied.
        CustomAdvertise::appstore = market;
        // The file itself turns ads and estimate on, so a false result can only come from a market
        // switch.
        f.server.setFile(
            adfixture::MESSAGE_PATH,
            messageFile(QStringLiteral("showAd=\"1\" openEstimate=\"1\" htmlVideo=\"1\""), switches));
        QVERIFY(fetch(c));
        QCOMPARE(c->canShowAd(), ads);
        QCOMPARE(c->isOpenEstimate(), estimate);
        QCOMPARE(c->showWeb(), web);
    }

    void clickDraw_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<double>("draw");
        QTest::addColumn<bool>("clickAd");
        QTest::addColumn<bool>("openAdReword");
        QTest::addColumn<bool>("clickReword");
        QTest::addColumn<uint>("clickRate");
        // Works out the expected rewarded-offer values from the other columns. With rate 3 and
        // draw 0.3 the tap offer is given up, so openAdReword is expected true though the file
        // never sets it, and clickReword false though the file says 1.
        auto row = [](const char *name, const char *attributes, double draw, bool clickAd, uint rate) {
            // Given up, the tap offer makes way for the rewarded offer, without its tap form.
            const bool givenUp = QByteArray(attributes).contains("clickAd=\"1\"") && !clickAd;
            QTest::newRow(name) << QString::fromLatin1(attributes) << draw << clickAd << givenUp << !givenUp
                                << rate;
        };
        row("rate 10 always keeps it", "clickAd=\"1\" clickRate=\"10\"", 0.9999, true, 10);
        row("rate 12 always keeps it", "clickAd=\"1\" clickRate=\"12\"", 0.9999, true, 12);
        row("rate 3, draw 0.2 keeps it", "clickAd=\"1\" clickRate=\"3\"", 0.2, true, 3);
        // The limit itself loses: the rows fit a draw that must be below rate / 10, so with rate 3
        // a draw of 0.2 keeps the offer and 0.3 does not.
        row("rate 3, draw 0.3 gives it up", "clickAd=\"1\" clickRate=\"3\"", 0.3, false, 3);
        // A rate of 0 does not mean never: it is ignored and the 3 in force stays, so the draw of
        // 0.5 is measured against 0.3 and loses.
        row("rate 0 keeps the previous 3", "clickAd=\"1\" clickRate=\"0\"", 0.5, false, 3);
        row("rate absent keeps the previous 3", "clickAd=\"1\"", 0.2, true, 3);
        // A draw of 0.0 would win even at rate 1, so the offer staying off shows that the draw
        // cannot turn on what the file has off. The rate is taken over all the same.
        row("no tap offer, no draw", "clickAd=\"0\" clickRate=\"1\"", 0.0, false, 1);
    }

    void clickDraw()
    {
        QFETCH(QString, attributes);
        QFETCH(double, draw);
        QFETCH(bool, clickAd);
        QFETCH(bool, openAdReword);
        QFETCH(bool, clickReword);
        QFETCH(uint, clickRate);
        CustomAdvertise *ads = controller();
        // Fixes the random number before the fetch, because the draw is made while the file is
        // being applied.
        testsupport::setAdRandom(draw);
        f.server.setFile(adfixture::MESSAGE_PATH,
                         messageFile(QStringLiteral("showAd=\"1\" clickReWord=\"1\" ") + attributes));
        QVERIFY(fetch(ads));
        QCOMPARE(ads->storedClickAd(), clickAd);
        QCOMPARE(ads->storedOpenAdReword(), openAdReword);
        QCOMPARE(ads->storedClickReword(), clickReword);
        QCOMPARE(ads->clickRate(), clickRate);
        // The stored values are not what the app is told: after a fetch alone both questions are
        // answered no, even in rows where the stored value is true.
        QVERIFY(!ads->isClickAd());
        QVERIFY(!ads->isOpenAdReword());
    }

    void rateStyles_data()
    {
        QTest::addColumn<QString>("os");
        // The marker keeps a missing attribute apart from an empty one: empty gives 0.0, missing
        // gives the platform's default.
        QTest::addColumn<QString>("style"); // "-": no adStyle attribute
        QTest::addColumn<double>("chance");
        QTest::newRow("admob") << "Linux"
                               << "admob" << 0.3;
        QTest::newRow("admob1") << "Linux"
                                << "admob1" << 0.0;
        QTest::newRow("AdMob") << "Linux"
                               << "AdMob" << 0.5;
        QTest::newRow("ADMOB") << "Linux"
                               << "ADMOB" << 0.7;
        QTest::newRow("admob4") << "Linux"
                                << "admob4" << 0.9;
        QTest::newRow("Admob") << "Linux"
                               << "Admob" << 1.0;
        // The spelling is matched with its case. One that is not known gives 0.0, not the
        // platform's default, so the second set is then never chosen.
        QTest::newRow("another mix of cases") << "Linux"
                                              << "aDmOb" << 0.0;
        QTest::newRow("empty") << "Linux"
                               << "" << 0.0;
        QTest::newRow("none, desktop") << "Linux"
                                       << "-" << 0.5;
        QTest::newRow("none, Android") << "Android 13"
                                       << "-" << 0.5;
        QTest::newRow("none, iPhone") << "iPhone OS 17.2"
                                      << "-" << 0.3;
        QTest::newRow("none, iPad") << "iPad OS 17"
                                    << "-" << 0.3;
    }

    void rateStyles()
    {
        QFETCH(QString, os);
        QFETCH(QString, style);
        QFETCH(double, chance);
        testsupport::setOsName(os);
        CustomAdvertise *ads = controller();
        const QString attribute =
            style == QLatin1String("-") ? QString() : QStringLiteral(" adStyle=\"%1\"").arg(style);
        f.server.setFile(adfixture::MESSAGE_PATH, messageFile(QStringLiteral("showAd=\"1\"") + attribute));
        QVERIFY(fetch(ads));
        QCOMPARE(ads->adRate(), chance);
    }

    // Anything but a whole, sound message file takes the failure path: the kept copy if there is a
    // sound one, else the built-in values; the kept copy stays as it was.
    void refusedAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("keptCopy");
        // Holds a well-formed news element that would turn the ads off, so a reader that took a
        // news element from any document would fail the checks.
        const QByteArray html = "<!DOCTYPE html>\n<html><head><title>Wi-Fi</title></head><body><p>Sign in to "
                                "continue</p><news showAd=\"0\"/></body></html>";
        // Expanded, the entity would give showAd="0" and turn the ads off; the file has to be
        // refused for declaring it.
        const QByteArray dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE sendMessage [<!ENTITY on \"0\">]>\n"
                               "<sendMessage><news showAd=\"&on;\"/></sendMessage>";
        // The comment alone is 70 * 1024 = 71680 characters, above the limit of 65536 bytes. The
        // rest is sound, so size is the only ground for refusal.
        QByteArray big =
            messageFile(QStringLiteral("showAd=\"0\""),
                        QStringLiteral("<!-- %1 -->\n").arg(QString(70 * 1024, QLatin1Char('x'))));
        // Sound in itself, so in the rows using it only the server's fault can cause the refusal.
        // Its 0 and 9 match neither the built-in values nor goodFile(), which would show up a file
        // applied by mistake.
        const QByteArray good = messageFile(QStringLiteral("showAd=\"0\" showScreenNum=\"9\""));
        const int none = FaultServer::Fault::None;
        for (bool kept : {true, false}) {
            const char *tag = kept ? ", a copy kept" : ", no copy";
            auto row = [&](const char *name, const QByteArray &body, int fault) {
                QTest::newRow(qPrintable(QString::fromLatin1(name) + QString::fromLatin1(tag)))
                    << body << fault << kept;
            };
            row("an HTML page", html, none);
            row("a cut body", good, FaultServer::Fault::CutAfter);
            row("a DTD", dtd, none);
            row("over 64 KiB", big, none);
            row("a 500", good, FaultServer::Fault::Status500);
            row("a 404", good, FaultServer::Fault::Status404);
            row("no news element", "<sendMessage><admob/></sendMessage>", none);
            row("not XML", "showAd=0", none);
            row("an empty body", "", none);
            row("garbage", good, FaultServer::Fault::Garbage);
            row("an endless body", good, FaultServer::Fault::Endless);
            row("a 204", good, FaultServer::Fault::NoContent);
            row("an unasked 206", good, FaultServer::Fault::Partial);
            row("a redirect off the server", good, FaultServer::Fault::Redirect);
        }
    }

    void refusedAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, fault);
        QFETCH(bool, keptCopy);
        CustomAdvertise *ads = controller();
        if (keptCopy) {
            f.server.setFile(adfixture::MESSAGE_PATH, goodFile());
            QVERIFY(fetch(ads));
            // A new controller has not seen the good file, so the values expected at the end can
            // only come from the copy in the store.
            ads = controller();
        }
        const QString before = stored();
        // A server answering well that a redirect must not reach.
        FaultServer other;
        QVERIFY(other.listen());
        // The other server offers the same body without a fault. A redirect that was followed
        // would therefore succeed, and also show in the request count.
        other.setFile(adfixture::MESSAGE_PATH, body);
        f.server.setFile(adfixture::MESSAGE_PATH, body);
        // Set only now, so that the fetch that made the kept copy ran without a fault. A cut body
        // is given half its length, which breaks the file off in the middle.
        f.server.setFault(adfixture::MESSAGE_PATH,
                          {FaultServer::Fault::Kind(fault),
                           fault == FaultServer::Fault::Endless ? 0 : body.size() / 2, 0,
                           other.base() + adfixture::MESSAGE_PATH});
        QVERIFY(fetch(ads));
        // Holds for both kinds of row: the good copy is not overwritten, and where there was none
        // (an empty string) nothing is written.
        QCOMPARE(stored(), before);
        QCOMPARE(other.totalRequests(), 0);
        if (keptCopy) {
            expectGood(ads);
        } else {
            expectBuiltIn(ads);
            QCOMPARE(ads->adRate(), 0.5);
            QCOMPARE(ads->secondAdmobBannerId(), QString::fromUtf8(murrin::settings::secondBannerId));
        }
        // The ad network is set up all the same (once), by the values in force.
        QVERIFY(ads->hasSetKey());
    }

    void aSoundFileIsKeptAndApplied()
    {
        CustomAdvertise *ads = controller();
        f.server.setFile(adfixture::MESSAGE_PATH, goodFile());
        QVERIFY(fetch(ads));
        QCOMPARE(stored().toUtf8(), goodFile());
        expectGood(ads);
        // Kept on disk: a restart reads it back.
        f.restartStore();
        QCOMPARE(stored().toUtf8(), goodFile());
    }

    void noNetwork_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("keptCopy");
        QTest::newRow("a copy kept from the last run") << "Linux" << true;
        QTest::newRow("first start, desktop") << "Linux" << false;
        QTest::newRow("first start, Android") << "Android 13" << false;
        QTest::newRow("first start, iPhone") << "iPhone OS 17.2" << false;
    }

    void noNetwork()
    {
        QFETCH(QString, os);
        QFETCH(bool, keptCopy);
        testsupport::setOsName(os);
        if (keptCopy) {
            CustomAdvertise *ads = controller();
            f.server.setFile(adfixture::MESSAGE_PATH, goodFile());
            QVERIFY(fetch(ads));
            // The app ends; it starts again without any network.
            testsupport::resetAds();
            // The ads go first, then the store is opened again, so what the next controller finds
            // is what had reached the disk.
            f.restartStore();
        }
        CustomAdvertise *ads = controller();
        QVERIFY(fetch(ads, deadUrl()));
        if (keptCopy) {
            expectGood(ads);
            return;
        }
        expectBuiltIn(ads);
        // The platform decides both the chance and which second set of unit ids is built in; the
        // Linux and Android rows share one set.
        const bool ios = os.startsWith(QLatin1String("iPhone"));
        QCOMPARE(ads->adRate(), ios ? 0.3 : 0.5);
        QCOMPARE(ads->secondAdmobBannerId(), QString::fromUtf8(ios ? murrin::settings::secondIosBannerId
                                                                   : murrin::settings::secondBannerId));
        QCOMPARE(ads->secondAdmobRewardId(), QString::fromUtf8(ios ? murrin::settings::secondIosRewordId
                                                                   : murrin::settings::secondRewordId));
        // The primary set from start-up.
        QCOMPARE(ads->admobBannerId(), adfixture::primaryBanner());
    }

    void aKeptCopyThatIsNotSoundCountsAsAbsent()
    {
        controller();
        // Written past SendMessage, which would have refused it. The text is well-formed XML with
        // the wrong root, so the copy must be checked again when it is read back, and not only for
        // being well formed.
        SettingsStore::shared()->set(SendMessage::SEND_XML,
                                     QStringLiteral("<html><body>portal</body></html>"));
        SettingsStore::shared()->save();
        CustomAdvertise *ads = controller();
        QVERIFY(fetch(ads, deadUrl()));
        expectBuiltIn(ads);
        QCOMPARE(ads->adRate(), 0.5);
    }

    void aFetchGivesUpAfterItsTime_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("silent") << int(FaultServer::Fault::Silent);
        QTest::newRow("stalled after a few bytes") << int(FaultServer::Fault::StallAfter);
        // Data keeps trickling in: the limit is on the whole fetch, not on a pause.
        QTest::newRow("trickling") << int(FaultServer::Fault::Throttle);
    }

    void aFetchGivesUpAfterItsTime()
    {
        QFETCH(int, fault);
        // Shortens the limit for this test and has to come before fetch() creates the SendMessage.
        testsupport::setMessageFetchTimeout(600);
        CustomAdvertise *ads = controller();
        f.server.setFile(adfixture::MESSAGE_PATH, goodFile());
        f.server.setFault(adfixture::MESSAGE_PATH, {FaultServer::Fault::Kind(fault), 10, 100});
        QElapsedTimer clock;
        clock.start();
        // The 5000 ms wait is far above the 600 ms limit, so a true result means the fetch ended
        // by itself.
        QVERIFY(fetch(ads, f.messageUrl(), 5000));
        // Shows that the fetch waited for its limit and did not fail at once for another reason.
        // The bound is 500, not 600, to leave room for an inexact timer.
        QVERIFY(clock.elapsed() >= 500);
        expectBuiltIn(ads);
        QVERIFY(stored().isEmpty());
    }

    void unitIdForm_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        // The pattern for the rows below, which each break it in one place: 16 digits, a slash,
        // then 10 digits after the fixed prefix. The whole string has to match, so even one
        // trailing space makes it invalid.
        QTest::newRow("sound") << "ca-app-pub-1234567890123456/1234567890" << true;
        QTest::newRow("15 digits") << "ca-app-pub-123456789012345/1234567890" << false;
        QTest::newRow("11 digits") << "ca-app-pub-1234567890123456/12345678901" << false;
        QTest::newRow("a letter") << "ca-app-pub-1234567890123456/123456789a" << false;
        QTest::newRow("another prefix") << "ca-app-xxx-1234567890123456/1234567890" << false;
        QTest::newRow("a tilde form") << "ca-app-pub-1234567890123456~1234567890" << false;
        QTest::newRow("trailing text") << "ca-app-pub-1234567890123456/1234567890 " << false;
        QTest::newRow("empty") << "" << false;
    }

    void unitIdForm()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        QCOMPARE(SendMessage::isUnitId(id), valid);
    }
};

// Supplies the application object whose event loop the network traffic and QSignalSpy::wait()
// depend on.
QTEST_MAIN(TestAdMessage)
#include "tst_admessage.moc"
