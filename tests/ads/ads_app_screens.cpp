// The app with the simulated ad backend in a real X window, at each simulated phone: the banner
// arrives at the bottom, labelled as simulated, and the home screen's chart and tabs stand above
// it, not under it; a full-screen ad covers everything, labelled, and its close control brings the
// banner back. Pictures go to the build tree for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "appdata.h"
#include "composition.h"
#include "config.h"
#include "customadvertise.h"
#include "freshapp.h"
#include "itemfinder.h"
#include "murrin.h"
#include "testsupport.h"

using itemfinder::find;
using itemfinder::shown;

namespace {
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The colour the simulated banner is drawn in.
bool bannerColoured(QRgb pixel)
{
    const QColor c(pixel);
    return std::abs(c.red() - 0xEC) < 8 && std::abs(c.green() - 0xEF) < 8 && std::abs(c.blue() - 0xF3) < 8;
}
} // namespace

class TestAdsAppScreens : public QObject {
    Q_OBJECT

    QString m_dir = QStringLiteral(MURRIN_SCREENSHOT_DIR);

    bool save(QQuickWindow *window, const QString &name, QImage *picture = nullptr)
    {
        const QImage image = window->grabWindow();
        if (picture)
            *picture = image;
        const QString path = QDir(m_dir).filePath(name + QStringLiteral(".png"));
        qInfo().noquote() << "wrote" << path;
        return !image.isNull() && image.save(path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run in an X window (under Xvfb)");
        QDir().mkpath(m_dir);
    }

    void bannerBelowTheHomeScreen_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QSize>("phone");
        QTest::newRow("4") << "4" << QSize(640, 960);
        QTest::newRow("6") << "6" << QSize(414, 736);
        QTest::newRow("x") << "x" << QSize(414, 896);
        QTest::newRow("pad") << "pad" << QSize(683, 911);
    }

    void bannerBelowTheHomeScreen()
    {
        QFETCH(QString, model);
        QFETCH(QSize, phone);
        // A fresh start of the app on this phone: usage records, ad controller and all.
        const auto app = screenshots::startApp(model);
        QVERIFY(app);
        QQuickWindow *window = app->window();
        QCOMPARE(window->size(), phone);

        CustomAdvertise *ads = CustomAdvertise::getInstance();
        QQuickItem *banner = find(window, QStringLiteral("simulatedBanner"));
        QQuickItem *stack = find(window, QStringLiteral("screenStack"));
        QVERIFY(banner && stack);
        QTRY_VERIFY_WITH_TIMEOUT(ads->adShow() && shown(banner), 15000);
        // The banner's words are made when it first shows.
        QQuickItem *label = find(window, QStringLiteral("simulatedBannerLabel"));
        QVERIFY(label);
        QTRY_VERIFY(ads->adHeight() > 0);
        // The launch image has faded (slowly on a loaded machine: its fade runs by frames).
        QQuickItem *launch = find(window, QStringLiteral("launchImage"));
        QVERIFY(launch);
        QTRY_VERIFY_WITH_TIMEOUT(!launch->isVisible(), 10000);
        QQuickItem *chart = find(window, QStringLiteral("imageList"));
        QQuickItem *tab = find(window, QStringLiteral("write"));
        QVERIFY(chart && tab && shown(chart) && shown(label));

        // The banner spans the bottom; the screens end where it begins.
        const QRectF b = sceneRect(banner);
        QCOMPARE(b.bottom(), qreal(phone.height()));
        QCOMPARE(b.width(), qreal(phone.width()));
        QCOMPARE(b.height(), ads->adHeight());
        QVERIFY(sceneRect(label).intersects(b));
        QCOMPARE(stack->height(), b.top());
        QVERIFY2(sceneRect(chart).bottom() <= b.top(),
                 qPrintable(QString::number(sceneRect(chart).bottom())));
        QVERIFY(sceneRect(tab).bottom() <= b.top());

        QImage picture;
        QVERIFY(save(window, QStringLiteral("ads-") + model, &picture));
        // On screen: the banner's colour below the line, the home screen's above it.
        const int middle = int(b.top() + b.height() / 2);
        QVERIFY(bannerColoured(picture.pixel(4, middle)));
        QVERIFY(!bannerColoured(picture.pixel(4, int(b.top()) - 3)));

        // A tap on the banner only reports leaving the app: the app stays as it is.
        QSignalSpy clicks(ads, &CustomAdvertise::clickAdEvent);
        itemfinder::tap(banner);
        QTRY_COMPARE(clicks.count(), 1);
        QVERIFY(window->isVisible());
        QCOMPARE(app->shell()->activeScreen(), find(window, QStringLiteral("homeScreen")));

        // A full-screen ad covers the phone; its close control brings the banner back.
        QSignalSpy closed(ads, &CustomAdvertise::screenClose);
        QTRY_VERIFY(AdMob::isInterstitialReady());
        ads->directShowScreenAd();
        QQuickItem *full = find(window, QStringLiteral("simulatedFullScreen"));
        QVERIFY(full);
        QTRY_VERIFY(shown(full));
        QTRY_VERIFY(!shown(banner));
        QCOMPARE(stack->height(), qreal(phone.height()));
        QVERIFY(shown(find(window, QStringLiteral("simulatedFullScreenLabel"))));
        QTest::qWait(200);
        QVERIFY(save(window, QStringLiteral("ads-") + model + QStringLiteral("-fullscreen")));
        itemfinder::tap(full);
        QTRY_COMPARE(clicks.count(), 2);
        QVERIFY(shown(full));
        QQuickItem *close = find(window, QStringLiteral("simulatedAdClose"));
        QVERIFY(close && close->height() >= 48 * std::min(phone.width() / 360.0, phone.height() / 640.0));
        itemfinder::tap(close);
        QTRY_COMPARE(closed.count(), 1);
        QTRY_VERIFY(!shown(full));
        QTRY_VERIFY(shown(banner));
        QTRY_COMPARE(stack->height(), b.top());
    }

    void cleanupTestCase() { testsupport::resetAds(); }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestAdsAppScreens test;
    return QTest::qExec(&test, argc, argv);
}
#include "ads_app_screens.moc"
