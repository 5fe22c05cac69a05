// The handwriting screen as a child meets it: the whole app built as the executable builds it,
// write mode chosen and a letter tapped on the home screen's chart, the screen touched where a
// finger would touch it, and the letter's name listened for at the null sink of a sound server
// of this test alone.
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <functional>
#include <memory>

#include "abcitemrender.h"
#include "admob.h"
#include "appdata.h"
#include "assets.h"
#include "composition.h"
#include "config.h"
#include "customadvertise.h"
#include "customplaymp3.h"
#include "customsoundeffect.h"
#include "handwritegroup.h"
#include "handwriteui.h"
#include "handwriteview.h"
#include "heardmain.h"
#include "itemfinder.h"
#include "listening.h"
#include "murrin.h"
#include "murrin_settings.h"
#include "murrinview.h"
#include "scriptedadextension.h"
#include "soundprobe.h"
#include "step.h"
#include "testsupport.h"

using itemfinder::find;
using soundprobe::SinkMonitor;
using State = Mp3Player::State;

namespace {
using listening::WINDOW;
using listening::WINDOW_MS;
// A window whose level reaches this is heard.
constexpr double HEARD_RMS = listening::NAME_HEARD;
constexpr double SILENT_RMS = listening::QUIET_NAME;

// A packaged sound as the sink would receive it: mono floats at the monitor's rate, decoded as
// the app's decoder does (the encoder's delay left out, as the file's gapless tag says).
QList<float> decode(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                  QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("f32le"),
                  QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                  QString::number(SinkMonitor::RATE), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(20000))
        return {};
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    QList<float> samples(raw.size() / 4);
    memcpy(samples.data(), raw.constData(), size_t(samples.size()) * 4);
    return samples;
}

QList<double> envelope(const QList<float> &samples, qsizetype from = 0)
{
    QList<double> track;
    for (qsizetype i = from; i + WINDOW <= samples.size(); i += WINDOW) {
        double sum = 0;
        for (qsizetype j = i; j < i + WINDOW; ++j)
            sum += double(samples[j]) * samples[j];
        track.append(std::sqrt(sum / WINDOW));
    }
    return track;
}

// How closely the heard samples match a sound's own samples, at the best offset (found coarsely
// on the levels, then to the sample): 1 is the same sound, a different word is far below.
double likeness(const QList<float> &heard, const QList<float> &sound)
{
    const QList<double> heardLevel = envelope(heard), soundLevel = envelope(sound);
    qsizetype coarse = -1;
    double bestLevel = -1;
    for (qsizetype lag = 0; lag + soundLevel.size() <= heardLevel.size(); ++lag) {
        double ab = 0, aa = 0, bb = 0;
        for (qsizetype i = 0; i < soundLevel.size(); ++i) {
            ab += heardLevel[lag + i] * soundLevel[i];
            aa += heardLevel[lag + i] * heardLevel[lag + i];
            bb += soundLevel[i] * soundLevel[i];
        }
        const double r = aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
        if (r > bestLevel) {
            bestLevel = r;
            coarse = lag;
        }
    }
    if (coarse < 0)
        return 0;
    double best = 0;
    const qsizetype n = sound.size();
    for (qsizetype lag = std::max<qsizetype>(0, (coarse - 2) * WINDOW); lag <= (coarse + 2) * WINDOW; ++lag) {
        if (lag + n > heard.size())
            break;
        double ab = 0, aa = 0, bb = 0;
        for (qsizetype i = 0; i < n; ++i) {
            ab += double(heard[lag + i]) * sound[i];
            aa += double(heard[lag + i]) * heard[lag + i];
            bb += double(sound[i]) * sound[i];
        }
        if (aa > 0 && bb > 0)
            best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}

QString describe(const QList<double> &track)
{
    QString s;
    for (double v : track)
        s += v >= 0.05         ? QLatin1Char('#')
             : v >= HEARD_RMS  ? QLatin1Char('+')
             : v >= SILENT_RMS ? QLatin1Char('-')
                               : QLatin1Char('.');
    return s;
}

// More than half covered by the blue pen (#4E73D1: blue above red by 131), over pictures whose
// colours have no more blue than red.
bool isPen(const QColor &c)
{
    return c.blue() - c.red() >= 65;
}
} // namespace

class TestHandWriting : public QObject {
    Q_OBJECT

    std::unique_ptr<murrin::Composition> m_app;
    SinkMonitor m_monitor;

    QQuickWindow *window() const { return m_app->window(); }
    QQuickItem *item(const QString &name) const { return find(window(), name); }
    MurrinView *home() const { return qobject_cast<MurrinView *>(item(QStringLiteral("homeScreen"))); }
    HandWriteGroup *group() const
    {
        return qobject_cast<HandWriteGroup *>(item(QStringLiteral("writeGroup")));
    }
    HandWriteUi *canvas() const { return qobject_cast<HandWriteUi *>(item(QStringLiteral("handWriteArea"))); }
    HandWriteView *drawGroup() const
    {
        return qobject_cast<HandWriteView *>(item(QStringLiteral("drawGroup")));
    }
    QQuickItem *picture() const { return item(QStringLiteral("writePicture")); }
    ABCItemRender *strip(int index) const
    {
        return qobject_cast<ABCItemRender *>(item(QStringLiteral("abc%1").arg(index)));
    }
    CustomPlayMp3 *player() const { return CustomPlayMp3::getStance(); }

    // A fresh app on the given simulated phone, at its home screen.
    void start(const QString &model = QStringLiteral("6"))
    {
        m_app.reset();
        testsupport::resetConfig();
        testsupport::setPhoneModel(model);
        testsupport::reset<CustomPlayMp3>();
        testsupport::reset<CustomSoundEffect>();
        // The ad extension is the scripted one: silent unless a test speaks for the ad network.
        testsupport::resetAds();
        platform::ScriptedAdExtension::install();
        // The usage records make the ad controller as the app starts.
        testsupport::reset<APPData>();
        m_app = std::make_unique<murrin::Composition>();
        QVERIFY(m_app->start());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QQuickItem *launch = item(QStringLiteral("launchImage"));
        QVERIFY(launch);
        QTRY_VERIFY(!launch->isVisible());
        QTRY_VERIFY(item(QStringLiteral("cell03")));
        // The stack takes no touches while the home screen slides in.
        QQuickItem *stack = item(QStringLiteral("screenStack"));
        QVERIFY(stack);
        QTRY_VERIFY(!stack->property("busy").toBool());
    }
    void tap(QQuickItem *target, const char *what)
    {
        QVERIFY2(target, what);
        QVERIFY2(itemfinder::shown(target), what);
        itemfinder::tap(target);
    }
    void tap(const QString &name) { tap(item(name), qPrintable(name)); }
    // Write mode, then the chart's letter cell.
    void openFromChart(const QString &cell)
    {
        QQuickItem *tab = item(QStringLiteral("write"));
        QVERIFY(tab);
        itemfinder::press(tab);
        itemfinder::release(tab);
        QCOMPARE(Config::self()->playModel(), QStringLiteral("write"));
        tap(cell);
        QVERIFY(Config::self()->writeVisible());
        QTRY_VERIFY(group() && itemfinder::shown(group()));
    }
    void back() { QTest::keyClick(window(), Qt::Key_Escape); }
    // A finger along the canvas, in its own coordinates.
    void trace(const QList<QPointF> &path)
    {
        HandWriteUi *area = canvas();
        QVERIFY(area);
        const auto at = [&](const QPointF &p) { return area->mapToScene(p).toPoint(); };
        QTest::mousePress(window(), Qt::LeftButton, {}, at(path.first()));
        for (qsizetype i = 1; i < path.size(); ++i)
            QTest::mouseMove(window(), at(path[i]));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at(path.last()));
    }
    void scribble() { trace({{40, 40}, {120, 60}, {200, 40}}); }
    // The capital C's path on its picture (800 x 600), in canvas coordinates.
    QList<QPointF> letterC() const
    {
        const qreal s = canvas()->width() / 800;
        QList<QPointF> path;
        for (int deg = -50; deg >= -320; deg -= 6)
            path << QPointF((410 + 95 * qCos(qDegreesToRadians(deg))) * s,
                            (250 + 132 * qSin(qDegreesToRadians(deg))) * s);
        return path;
    }
    // The cell is wholly inside the strip's visible part.
    bool inStrip(int index) const
    {
        QQuickItem *list = item(QStringLiteral("abcList"));
        ABCItemRender *cell = strip(index);
        if (!list || !cell || !cell->isVisible())
            return false;
        const QRectF r = cell->mapRectToItem(list, QRectF(0, 0, cell->width(), cell->height()));
        return r.left() >= -0.5 && r.right() <= list->width() + 0.5;
    }
    QList<double> heard() const { return envelope(m_monitor.samples()); }
    // Runs the app's own event loop (as the app does) until done() or the time is up. The media
    // backend's load notices can arrive very late inside QTest's wait loops, so sound is only
    // waited for here.
    static bool runUntil(const std::function<bool()> &done, int timeoutMs)
    {
        QEventLoop loop;
        QTimer poll;
        bool ok = false;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done && done()) {
                ok = true;
                loop.quit();
            }
        });
        poll.start(20);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return ok;
    }
    static void listen(int ms) { runUntil({}, ms); }
    // Waits until the sink has carried sound for ms since the monitor started.
    bool waitHeard(int ms, int timeoutMs = 8000)
    {
        return runUntil([&] { return soundprobe::countAbove(heard(), HEARD_RMS) >= ms / WINDOW_MS; },
                        timeoutMs);
    }

private slots:
    void initTestCase()
    {
        murrin::Composition::prepareApplication();
        // The media backend's first pipeline takes long to build; not inside a measurement.
        QSignalSpy finished(player(), &CustomPlayMp3::mp3PlayFinsih);
        player()->playMp3(QStringLiteral("Asset/Music/A.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    }
    void init()
    {
        QVERIFY(m_monitor.start());
        QTest::qWait(100);
    }
    void cleanup()
    {
        m_monitor.stop();
        m_app.reset();
        testsupport::resetAds();
        platform::ScriptedAdExtension::uninstall();
        testsupport::setProbe(QString());
    }

    // The app starts silent and makes no handwriting screen until write mode opens one; a
    // letter tapped in write mode opens it at that letter, shows its picture and says its name.
    void tapOnTheChartOpensAtThatLetterAndSaysIt()
    {
        STEP(start());
        QVERIFY(!group());
        QCOMPARE(player()->state(), State::Idle);
        QCOMPARE(player()->mp3Url(), QString());
        STEP(openFromChart(QStringLiteral("cell03")));
        QCOMPARE(Config::self()->learnNum(), 3u);
        QCOMPARE(group()->selectedIndex(), 4);
        QCOMPARE(group()->lastSelct(), 4u);
        QVERIFY(strip(4) && strip(4)->isSelected());
        QCOMPARE(strip(4)->text(), QStringLiteral("C"));
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/C.png"));
        QVERIFY(picture()->property("source").toUrl().path().endsWith(QLatin1String("/Asset/ABC/C.png")));
        QTRY_COMPARE(picture()->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(player()->mp3Url(), QStringLiteral("Asset/Music/C.mp3"));
        // Heard: the sink carries C's name, sample for sample (B and Z share its vowel, A not).
        QVERIFY2(waitHeard(300), qPrintable(describe(heard())));
        listen(1200);
        const QList<double> track = heard();
        const QList<float> samples = m_monitor.samples();
        const double c =
            likeness(samples, decode(platform::Assets::path(QStringLiteral("Asset/Music/C.mp3"))));
        QVERIFY2(c >= 0.95, qPrintable(QStringLiteral("%1 %2").arg(c).arg(describe(track))));
        for (const char *other : {"A", "B", "Z"}) {
            const double o =
                likeness(samples, decode(platform::Assets::path(
                                      QStringLiteral("Asset/Music/%1.mp3").arg(QLatin1String(other)))));
            QVERIFY2(
                o < 0.9,
                qPrintable(QStringLiteral("%1: %2 against C %3").arg(QLatin1String(other)).arg(o).arg(c)));
        }
        // The forward move keeps the coming letter in view.
        QTRY_VERIFY(inStrip(4) && inStrip(5));
    }

    // The small b: the picture 0B.png, the name of B.
    void smallLetterShowsItsOwnPicture()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell01")));
        QCOMPARE(group()->selectedIndex(), 0);
        QTRY_VERIFY(strip(3));
        tap(strip(3), "abc3");
        QCOMPARE(group()->selectedIndex(), 3);
        QVERIFY(strip(3)->isSelected() && !strip(0)->isSelected());
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/0B.png"));
        QVERIFY(picture()->property("source").toUrl().path().endsWith(QLatin1String("/Asset/ABC/0B.png")));
        QTRY_COMPARE(picture()->property("status").toInt(), 1);
        QCOMPARE(player()->mp3Url(), QStringLiteral("Asset/Music/B.mp3"));
    }

    // Previous and next walk the strip (each step is a selection: picture, name, wiped canvas);
    // before "A" and after "z" there is nowhere to go and nothing changes.
    void previousAndNextStopAtTheEnds()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell01")));
        QVERIFY(!group()->hasPrevious());
        STEP(scribble());
        QCOMPARE(canvas()->strokeCount(), 1);
        QSignalSpy pictures(group(), &HandWriteGroup::imgUrlChanged);
        tap(QStringLiteral("writePrevious"));
        QCOMPARE(group()->selectedIndex(), 0);
        QCOMPARE(canvas()->strokeCount(), 1);
        QCOMPARE(pictures.count(), 0);

        tap(QStringLiteral("writeNext"));
        QCOMPARE(group()->selectedIndex(), 1);
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/0A.png"));
        QCOMPARE(player()->mp3Url(), QStringLiteral("Asset/Music/A.mp3"));
        QCOMPARE(canvas()->strokeCount(), 0);
        tap(QStringLiteral("writePrevious"));
        QCOMPARE(group()->selectedIndex(), 0);
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/A.png"));

        // To Z by the chart's last letter, then on to z and no further.
        Config::self()->setWriteVisible(false);
        Config::self()->setLearnNum(26);
        Config::self()->setWriteVisible(true);
        QCOMPARE(group()->selectedIndex(), 50);
        QTRY_VERIFY(inStrip(50));
        tap(QStringLiteral("writeNext"));
        QCOMPARE(group()->selectedIndex(), 51);
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/0Z.png"));
        QVERIFY(!group()->hasNext());
        QTRY_VERIFY(inStrip(51));
        STEP(scribble());
        pictures.clear();
        player()->cleanMp3();
        tap(QStringLiteral("writeNext"));
        QCOMPARE(group()->selectedIndex(), 51);
        QCOMPARE(canvas()->strokeCount(), 1);
        QCOMPARE(pictures.count(), 0);
        QCOMPARE(player()->state(), State::Idle);
    }

    // Walking forward, the letter after the selected one is always in view.
    void stripKeepsTheComingLetterInView()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell01")));
        for (int i = 1; i <= 30; ++i) {
            tap(QStringLiteral("writeNext"));
            QCOMPARE(group()->selectedIndex(), i);
            QTRY_VERIFY2(inStrip(i) && inStrip(i + 1), qPrintable(QString::number(i)));
        }
        for (int i = 29; i >= 20; --i) {
            tap(QStringLiteral("writePrevious"));
            QTRY_VERIFY2(inStrip(i), qPrintable(QString::number(i)));
        }
    }

    // A new letter wipes the strokes; the clear button wipes them and keeps the letter.
    void letterChangeWipesClearKeepsTheLetter()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell03")));
        STEP(trace(letterC()));
        QCOMPARE(canvas()->strokeCount(), 1);
        QVERIFY(canvas()->pointCount() > 40);
        tap(QStringLiteral("writeNext"));
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/0C.png"));
        QCOMPARE(canvas()->strokeCount(), 0);

        STEP(scribble());
        STEP(scribble());
        QCOMPARE(canvas()->strokeCount(), 2);
        player()->cleanMp3();
        QSignalSpy pictures(group(), &HandWriteGroup::imgUrlChanged);
        tap(QStringLiteral("writeClear"));
        QCOMPARE(canvas()->strokeCount(), 0);
        QCOMPARE(group()->selectedIndex(), 5);
        QCOMPARE(drawGroup()->imgUrl(), QStringLiteral("Asset/ABC/0C.png"));
        QCOMPARE(pictures.count(), 0);
        QCOMPARE(player()->state(), State::Idle);
    }

    // Shown again at the letter already selected: the same picture, the strokes kept, no name.
    // The close button and the back key both hide the screen; the back key leaves the name on.
    void reopeningAtTheSameLetterKeepsEverything_data()
    {
        QTest::addColumn<bool>("byBackKey");
        QTest::newRow("close button") << false;
        QTest::newRow("back key") << true;
    }
    void reopeningAtTheSameLetterKeepsEverything()
    {
        QFETCH(bool, byBackKey);
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell03")));
        STEP(trace(letterC()));
        const int points = canvas()->pointCount();
        if (byBackKey) {
            back();
            QCOMPARE(player()->mp3Url(), QStringLiteral("Asset/Music/C.mp3"));
            QVERIFY(player()->state() != State::Idle);
        } else {
            tap(QStringLiteral("writeClose"));
            QCOMPARE(player()->state(), State::Idle);
        }
        QVERIFY(!Config::self()->writeVisible());
        QVERIFY(!itemfinder::shown(group()));
        QVERIFY(itemfinder::shown(item(QStringLiteral("cell03"))));
        // Nothing else was open: the next back asks whether to leave.
        back();
        QTRY_VERIFY(home()->exitPromptVisible());
        home()->setExitPromptVisible(false);

        player()->cleanMp3();
        STEP(openFromChart(QStringLiteral("cell03")));
        QCOMPARE(group()->selectedIndex(), 4);
        QCOMPARE(canvas()->pointCount(), points);
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/C.png"));
        QCOMPARE(player()->state(), State::Idle);
        // Another letter opens at that letter, wiped.
        tap(QStringLiteral("writeClose"));
        STEP(openFromChart(QStringLiteral("cell02")));
        QCOMPARE(group()->selectedIndex(), 2);
        QCOMPARE(canvas()->strokeCount(), 0);
        QCOMPARE(player()->mp3Url(), QStringLiteral("Asset/Music/B.mp3"));
    }

    // Shown with no chart letter behind it: the selection stays, or is "A" when there is none.
    void openingOutsideTheChartKeepsTheSelection_data()
    {
        QTest::addColumn<quint32>("before");
        QTest::addColumn<quint32>("learnNum");
        QTest::addColumn<int>("selected");
        QTest::newRow("none, 0") << 0u << 0u << 0;
        QTest::newRow("none, 27") << 0u << 27u << 0;
        QTest::newRow("C, 0") << 3u << 0u << 4;
        QTest::newRow("C, 27") << 3u << 27u << 4;
        QTest::newRow("C, huge") << 3u << 4000000000u << 4;
    }
    void openingOutsideTheChartKeepsTheSelection()
    {
        QFETCH(quint32, before);
        QFETCH(quint32, learnNum);
        QFETCH(int, selected);
        STEP(start());
        if (before) {
            Config::self()->setLearnNum(before);
            Config::self()->setWriteVisible(true);
            QTRY_VERIFY(group() && itemfinder::shown(group()));
            Config::self()->setWriteVisible(false);
        }
        Config::self()->setLearnNum(learnNum);
        Config::self()->setWriteVisible(true);
        QTRY_VERIFY(group() && itemfinder::shown(group()));
        QCOMPARE(group()->selectedIndex(), selected);
        QVERIFY(strip(selected) && strip(selected)->isSelected());
        QCOMPARE(group()->imgUrl(), HandWriteGroup::pictureOf(strip(selected)->text()));
    }

    // At each simulated phone: C traced over its picture, the pen a fortieth of the screen's
    // width wide, every button and strip cell at least 48 dp; a picture for a person to look at.
    void tracedLetterAtEveryPhone_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<qreal>("pen");
        QTest::newRow("4") << QStringLiteral("4") << 16.0;
        QTest::newRow("6") << QStringLiteral("6") << 10.35;
        QTest::newRow("x") << QStringLiteral("x") << 10.35;
        QTest::newRow("pad") << QStringLiteral("pad") << 17.075;
    }
    void tracedLetterAtEveryPhone()
    {
        QFETCH(QString, model);
        QFETCH(qreal, pen);
        STEP(start(model));
        STEP(openFromChart(QStringLiteral("cell03")));
        QCOMPARE(canvas()->pensize(), pen);
        QCOMPARE(canvas()->pensize(), 0.025 * Config::self()->screenWidth());
        // The canvas lies over the picture's drawn part.
        QTRY_COMPARE(picture()->property("status").toInt(), 1);
        QCOMPARE(canvas()->width(), picture()->property("paintedWidth").toReal());
        QCOMPARE(canvas()->height(), picture()->property("paintedHeight").toReal());
        STEP(trace(letterC()));
        listen(300);
        const QImage image = window()->grabWindow();
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), qRound(Config::self()->screenWidth()));

        // Across the C's upright left side, the blue band is as wide as the pen.
        const qreal s = canvas()->width() / 800;
        const QPoint left = canvas()->mapToScene(QPointF(315 * s, 250 * s)).toPoint();
        int run = 0;
        for (int x = left.x() - 30; x <= left.x() + 30; ++x)
            run += isPen(image.pixelColor(x, left.y())) ? 1 : 0;
        QVERIFY2(qAbs(run - pen) <= 1.5, qPrintable(QString::number(run)));

        const qreal dp = group()->property("dp").toReal();
        for (const char *name : {"writeClose", "writePrevious", "writeNext", "writeClear", "abc4"}) {
            QQuickItem *target = item(QLatin1String(name));
            QVERIFY2(target && itemfinder::shown(target), name);
            QVERIFY2(target->width() >= 48 * dp && target->height() >= 48 * dp, name);
            const QRectF r = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            QVERIFY2(QRectF(0, 0, image.width(), image.height()).contains(r), name);
        }
        QDir().mkpath(QStringLiteral(MURRIN_SCREENSHOT_DIR));
        QVERIFY(image.save(QStringLiteral(MURRIN_SCREENSHOT_DIR "/write-%1.png").arg(model)));
    }

    // Each showing asks the ad controller for its counted full-screen ad: with an ad loaded, its
    // turn comes once in every showScreenNum showings, reopenings at the same letter included.
    void eachShowingAsksForTheCountedScreenAd()
    {
        testsupport::setProbe(QString::fromUtf8(murrin::settings::probeUrl), 200, 1000);
        STEP(start());
        CustomAdvertise *ads = CustomAdvertise::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(ads->hasSetAdmob(), 10000);
        platform::ScriptedAdExtension *network = testsupport::scriptedAdExtension();
        QVERIFY(network);
        network->push(QStringLiteral("interstitial_cache_ok"));
        QTRY_VERIFY(AdMob::isInterstitialReady());
        const int every = int(ads->showScreenNum());
        QCOMPARE(every, 3);
        const int before = ads->watchTime();
        network->clearCalls();
        bool adShown = false;
        for (int i = 1; i <= 2 * every; ++i) {
            STEP(openFromChart(QStringLiteral("cell03")));
            const int asked = network->count(QStringLiteral("showInterstitial"));
            if (i <= every)
                QCOMPARE(ads->watchTime(), before + i);
            if (asked == 1 && !adShown) {
                // The ad comes up over the screen and is closed again.
                adShown = true;
                network->push(QStringLiteral("INTERSTITIAL_OPENED"));
                network->push(QStringLiteral("INTERSTITIAL_CLOSED"));
                QTRY_VERIFY(!ads->isScreenShow());
            }
            tap(QStringLiteral("writeClose"));
            QVERIFY(!Config::self()->writeVisible());
            // One turn in the first round of showings; later, with no ad loaded, none.
            QCOMPARE(asked, i < every ? asked : 1);
        }
        QVERIFY(adShown);
    }

    // Close while the name is being said: silence at once.
    void closeSilencesTheNameAtOnce()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell03")));
        QVERIFY(waitHeard(200));
        tap(QStringLiteral("writeClose"));
        const qsizetype closedAt = m_monitor.size();
        QVERIFY(!Config::self()->writeVisible());
        listen(1200);
        // C's name lasts 0.86 s: left alone it would still sound long after this.
        const qsizetype settled = closedAt + SinkMonitor::RATE / 5;
        QVERIFY2(m_monitor.rms(settled, m_monitor.size()) < SILENT_RMS, qPrintable(describe(heard())));
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestHandWriting>(argc, argv);
}

#include "tst_handwriting.moc"
