/*
 * Checks the Config singleton, the detection of desktop systems and the choice of the launch
 * image. The system name and the phone model are forced through testsupport, so most results do
 * not depend on the machine that runs the test. Qt Test calls init() before each test function and
 * each data row, so a case has to force its own name and model before it reads a size.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "config.h"
#include "device.h"
#include "splashscreenimagesourcepng.h"
#include "testsupport.h"

class TestConfig : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::setOsName({});
        testsupport::resetConfig();
    }

    void startValues()
    {
        Config *c = Config::self();
        QCOMPARE(c->playModel(), QStringLiteral("video"));
        QVERIFY(c->isVideoModel());
        QVERIFY(!c->isWriteModel());
        QVERIFY(c->hasVideo());
        QVERIFY(!c->videoVisible());
        QVERIFY(!c->writeVisible());
        QVERIFY(!c->isLoopLocal());
        QVERIFY(!c->isLoopAll());
        // NaN is unequal even to itself, so a plain == would fail on the right value.
        QVERIFY(qIsNaN(c->pictureWidth()));
        QVERIFY(qIsNaN(c->pictureHeight()));
        QCOMPARE(c->learnNum(), 0u);
        QCOMPARE(c->appstore(), QStringLiteral("huawei"));
        QCOMPARE(c->storeObj().size(), 10);
        QCOMPARE(c->storeObj().value(QStringLiteral("qihu")).toString(), QStringLiteral("360市场"));
        // Pins the two ends of the address separately, so the test does not fix what contentBase()
        // returns.
        QVERIFY(c->getMessageXml().endsWith(QStringLiteral("/murrin/news/myAndroidMurrin32.xml")));
        QVERIFY(c->getMessageXml().startsWith(Config::contentBase()));
    }

    void desktopDetection_data()
    {
        QTest::addColumn<QString>("osName");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("windows") << "Windows 10" << true;
        QTest::newRow("linux") << "Linux Debian GNU/Linux 12 (bookworm)" << true;
        QTest::newRow("mac") << "Mac OS 14.2" << true;
        QTest::newRow("android") << "Android 13" << false;
        // Holds the word Linux and is still no desktop, so a bare search for Linux is not enough.
        // The rows below do the same for "OS", which "Mac OS" shares with phones and with unknown
        // systems.
        QTest::newRow("android on linux kernel") << "Android Linux 5.15" << false;
        QTest::newRow("iphone") << "iPhone OS 17.1" << false;
        QTest::newRow("ipad") << "iPad OS 17.1" << false;
        QTest::newRow("unknown") << "Toaster OS" << false;
    }
    void desktopDetection()
    {
        QFETCH(QString, osName);
        QFETCH(bool, desktop);
        QCOMPARE(platform::Device::isDesktopOs(osName), desktop);
    }

    void simulatedPhones_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("4") << "4" << 640.0 << 960.0;
        QTest::newRow("6") << "6" << 414.0 << 736.0;
        QTest::newRow("x") << "x" << 414.0 << 896.0;
        QTest::newRow("pad") << "pad" << 683.0 << 911.0;
    }
    void simulatedPhones()
    {
        QFETCH(QString, model);
        QFETCH(double, width);
        QFETCH(double, height);
        testsupport::setOsName(QStringLiteral("Linux test"));
        testsupport::setPhoneModel(model);
        QCOMPARE(Config::self()->screenWidth(), width);
        QCOMPARE(Config::self()->screenHeight(), height);
        // Both values scale with the simulated screen. For model 6 the height is 0.18 * 0.27 * 736
        // = 35.7696 and the width 0.956 * 414 = 395.784.
        QCOMPARE(Config::self()->systemHeight(), 0.18 * 0.27 * height);
        QCOMPARE(Config::self()->systemWidth(), 0.956 * width);
    }

    void defaultDesktopMetrics()
    {
        testsupport::setOsName(QStringLiteral("Windows 10"));
        Config *c = Config::self();
        // No model is set here, so this is the size of the start model, equal to row "4". It holds
        // only if init() has undone the "pad" left by the last row of simulatedPhones.
        QCOMPARE(c->screenWidth(), 640.0);
        QCOMPARE(c->screenHeight(), 960.0);
        // 0.18 * 0.27 * 960 = 46.656 and 0.956 * 640 = 611.84, compared with a tolerance because
        // the factors have no exact binary form.
        QVERIFY(qFuzzyCompare(c->systemHeight(), 46.656));
        QVERIFY(qFuzzyCompare(c->systemWidth(), 611.84));
        QVERIFY(qFuzzyCompare(c->imageWidth(), 96.0));
    }

    void unknownModelKeepsTheLastAnswer()
    {
        testsupport::setOsName(QStringLiteral("Linux test"));
        testsupport::setPhoneModel(QStringLiteral("x"));
        // Both getters are read while "x" is set, so that each has an answer to keep. A fallback
        // to the start model after "watch" would give 960 and 640 instead.
        QCOMPARE(Config::self()->screenHeight(), 896.0);
        QCOMPARE(Config::self()->screenWidth(), 414.0);
        testsupport::setPhoneModel(QStringLiteral("watch"));
        QCOMPARE(Config::self()->screenHeight(), 896.0);
        QCOMPARE(Config::self()->screenWidth(), 414.0);
    }

    void deviceUsesTheRealScreen()
    {
        testsupport::setOsName(QStringLiteral("Android 13"));
        // The expected size is asked of the same screen at run time, so the case holds on any
        // display.
        const QSize real = platform::Device::screenResolution();
        QCOMPARE(Config::self()->screenWidth(), double(real.width()));
        QCOMPARE(Config::self()->screenHeight(), double(real.height()));
    }

    void observableFieldsNotify()
    {
        Config *c = Config::self();
        QSignalSpy video(c, &Config::videoVisibleChanged);
        QSignalSpy write(c, &Config::writeVisibleChanged);
        c->setVideoVisible(true);
        c->setWriteVisible(true);
        c->setWriteVisible(false);
        // Both flags start as false, so each call above is a real change: one for video, two for
        // write.
        QCOMPARE(video.count(), 1);
        QCOMPARE(write.count(), 2);
    }

    void launchImage_data()
    {
        QTest::addColumn<QString>("osName");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("image");
        QTest::newRow("desktop default") << "Windows 10" << 960 << "Asset/app/phone4.png";
        QTest::newRow("iphone x") << "iPhone OS 12" << 2436 << "Asset/app/phoneX.png";
        QTest::newRow("iphone plus") << "iPhone OS 12" << 2208 << "Asset/app/phone6s.png";
        QTest::newRow("iphone 6") << "iPhone OS 12" << 1334 << "Asset/app/phone6.png";
        // Uses the height of the iPhone X row on purpose: for an iPad the system name decides and
        // the height does not count.
        QTest::newRow("ipad any height") << "iPad OS 12" << 2436 << "Asset/app/Default-iPad.png";
        // 2400 is none of the known heights, so the general image is the fallback.
        QTest::newRow("other height") << "Android 13" << 2400 << "Asset/app/Default.png";
    }
    void launchImage()
    {
        QFETCH(QString, osName);
        QFETCH(int, height);
        QFETCH(QString, image);
        SplashScreenImageSourcePNG chooser;
        QCOMPARE(chooser.choose(osName, height), image);
    }

    void desktopBuildShowsThePhone4Image()
    {
        testsupport::setOsName(QStringLiteral("Linux test"));
        SplashScreenImageSourcePNG chooser;
        // Without arguments the chooser finds the system by itself, so the forced Linux name has
        // to be in place before the call.
        QCOMPARE(chooser.choose(), chooser.phone4);
    }
};

QTEST_MAIN(TestConfig)
#include "tst_config.moc"
