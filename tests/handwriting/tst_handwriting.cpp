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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <functional>
#include <memory>
#include <numeric>

#include "abcitemrender.h"
#include "admob.h"
#include "appdata.h"
#include "assets.h"
#include "childtrace.h"
#include "composition.h"
#include "config.h"
#include "customadvertise.h"
#include "customplaymp3.h"
#include "customsoundeffect.h"
#include "download.h"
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
#include "settingsstore.h"
#include "soundprobe.h"
#include "step.h"
#include "strokecheck.h"
#include "testsupport.h"
#include "tracedemo.h"
#include "tracingkeys.h"

using itemfinder::find;
using soundprobe::SinkMonitor;
using State = Mp3Player::State;

namespace {
using listening::WINDOW;
using listening::WINDOW_MS;
// A window whose level reaches this is heard.
constexpr double HEARD_RMS = listening::NAME_HEARD;
constexpr double SILENT_RMS = listening::QUIET_NAME;
// The cues' notes (Hz).
constexpr double A4 = 440.0, F4 = 349.23, B6 = 1975.53, G6 = 1567.98;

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

// A right stroke's green (#21B557), the demonstration's orange trail (#FF9F1C) and the star's
// yellow (#FFC83D), none of which the pictures use.
bool isRight(const QColor &c)
{
    return c.green() >= 150 && c.red() <= 90 && c.blue() <= 130;
}
bool isTrail(const QColor &c)
{
    return c.red() >= 225 && c.green() >= 120 && c.green() <= 190 && c.blue() <= 80;
}
bool isStar(const QColor &c)
{
    return c.red() >= 235 && c.green() >= 175 && c.green() <= 215 && c.blue() <= 100;
}

// How many of the points show the colour.
int countOn(const QImage &image, const QList<QPoint> &points, bool (*is)(const QColor &))
{
    int n = 0;
    for (const QPoint &p : points)
        n += is(image.pixelColor(p)) ? 1 : 0;
    return n;
}
} // namespace

class TestHandWriting : public QObject {
    Q_OBJECT

    std::unique_ptr<murrin::Composition> m_app;
    SinkMonitor m_monitor;
    // Each test function has a store of its own.
    std::unique_ptr<QTemporaryDir> m_storeDir;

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
        // Strokes are judged on the picture as shown.
        QTRY_COMPARE(picture()->property("status").toInt(), 1);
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
    // Stroke k of the letter open, as the stroke table has it, on the canvas.
    QList<QPointF> strokePath(int k) const
    {
        QList<QPointF> path;
        for (QPointF p : canvas()->guide()->strokes[k].points)
            path << canvas()->toCanvas(p);
        return path;
    }
    // Window points along a share of stroke k (0 to 1 of its length).
    QList<QPoint> alongStroke(int k, qreal from, qreal to) const
    {
        const GuideStroke &stroke = canvas()->guide()->strokes[k];
        QList<QPoint> points;
        for (qreal f = from; f <= to + 1e-9; f += 0.02)
            points << canvas()->mapToScene(canvas()->toCanvas(TraceDemo::pointAt(stroke, f))).toPoint();
        return points;
    }
    // The letter open with its picture shown and its demonstration running.
    void waitForTheDemonstration()
    {
        QTRY_COMPARE(picture()->property("status").toInt(), 1);
        QTRY_VERIFY(canvas()->guided() && canvas()->width() > 0);
        QVERIFY(canvas()->demoRunning());
    }
    // The strokes a running demonstration shows, in order, until it ends.
    QList<int> demoStrokesShown() const
    {
        QList<int> shown;
        runUntil(
            [&] {
                if (canvas()->demoStroke() >= 0 && !shown.contains(canvas()->demoStroke()))
                    shown << canvas()->demoStroke();
                return !canvas()->demoRunning();
            },
            canvas()->demoSpan() + 5000);
        return shown;
    }
    static void phoneRows()
    {
        QTest::addColumn<QString>("model");
        for (const char *model : {"4", "6", "x", "pad"})
            QTest::newRow(model) << QString::fromLatin1(model);
    }
    // A fresh app on the phone, write mode, "A".
    void openAtPhone(const QString &model)
    {
        STEP(start(model));
        STEP(openFromChart(QStringLiteral("cell01")));
    }
    // Stops the demonstration with a tap that is no stroke.
    void stopTheDemonstration()
    {
        const QPoint at = canvas()->mapToScene(QPointF(8, 8)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QVERIFY(!canvas()->demoRunning());
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
        QCOMPARE(canvas()->strokeCount(), 0);
    }
    // The app again from its stored state, as after the process is started anew.
    void restart(const QString &model = QStringLiteral("6"))
    {
        m_app.reset();
        testsupport::reset<DownLoad>();
        const QString path = Config::per()->filePath();
        SettingsStore::closeShared();
        SettingsStore::openShared(path);
        start(model);
    }
    // A path in the stroke table's units as a finger gives it on the canvas: at whole pixels of
    // the window.
    QPolygonF fingerPath(const QPolygonF &units) const
    {
        // Looked up once: a lookup walks the whole scene.
        const HandWriteUi *area = canvas();
        QPolygonF path;
        for (QPointF p : units) {
            const QPointF at = area->mapToScene(area->toCanvas(p));
            path << area->mapFromScene(QPointF(qRound(at.x()), qRound(at.y())));
        }
        return path;
    }
    // The picture as this phone shows it (the canvas hidden a moment): each stroke's start has
    // the colour of its badge.
    void badgesOnTheStarts(const QString &where)
    {
        const LetterGuide *g = canvas()->guide();
        canvas()->setVisible(false);
        const QImage image = window()->grabWindow();
        canvas()->setVisible(true);
        for (qsizetype k = 0; k < g->strokes.size(); ++k) {
            const QPoint at =
                canvas()->mapToScene(canvas()->toCanvas(g->strokes[k].points.first())).toPoint();
            const QColor seen = image.pixelColor(at);
            QVERIFY2(qAbs(seen.red() - g->colour.red()) <= 40 &&
                         qAbs(seen.green() - g->colour.green()) <= 40 &&
                         qAbs(seen.blue() - g->colour.blue()) <= 40,
                     qPrintable(QStringLiteral("%1 stroke %2: %3 at the start, the badge is %4")
                                    .arg(where)
                                    .arg(k + 1)
                                    .arg(seen.name(), g->colour.name())));
        }
    }
    // From the stroke's start, to and fro across the whole letter.
    static QPolygonF scribbleOver(const LetterGuide &g, const GuideStroke &from)
    {
        QRectF box;
        for (const GuideStroke &s : g.strokes)
            box = box.united(s.points.boundingRect().adjusted(-0.01, -0.01, 0.01, 0.01));
        QPolygonF path{from.points.first()};
        for (int i = 0; i <= 6; ++i)
            path << QPointF(box.left() + box.width() * i / 6, i % 2 ? box.top() : box.bottom());
        return path;
    }
    // Heard since the sample at from: how closely it matches the packaged sound, sample for
    // sample (a voice), or by its levels (a cue whose high partials the sound server's
    // resampling blurs).
    double heardLike(const QString &sound, qsizetype from = 0)
    {
        const QList<float> samples = m_monitor.samples().mid(from);
        return likeness(samples, decode(platform::Assets::path(sound)));
    }
    // The tone (Hz) sounded for at least `windows` 20 ms windows in a row since the sample at
    // from (and before the sample at to, when given). The cues are told apart by their notes:
    // the chime's B6, the cheer's G6, the gentle sound's A4 and F4.
    bool toneHeld(double hz, qsizetype from, int windows, qsizetype to = -1) const
    {
        QList<double> track = m_monitor.toneTrack(hz, WINDOW_MS).mid(from / WINDOW);
        if (to >= 0)
            track = track.mid(0, (to - from) / WINDOW);
        return !soundprobe::runs(track, listening::TONE_PRESENT, windows).isEmpty();
    }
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
        m_storeDir = std::make_unique<QTemporaryDir>();
        SettingsStore::openShared(m_storeDir->filePath(QStringLiteral("settings.sqlite")));
        QVERIFY(m_monitor.start());
        QTest::qWait(100);
    }
    void cleanup()
    {
        m_monitor.stop();
        m_app.reset();
        testsupport::reset<DownLoad>();
        SettingsStore::closeShared();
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
        STEP(waitForTheDemonstration());
        STEP(trace(strokePath(0)));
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
        STEP(waitForTheDemonstration());
        STEP(trace(strokePath(0)));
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

    // A new letter wipes the strokes and starts its checking afresh; the clear button wipes them,
    // starts the checking over and keeps the letter.
    void letterChangeWipesClearKeepsTheLetter()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell03")));
        STEP(trace(letterC()));
        QCOMPARE(canvas()->strokeCount(), 1);
        QVERIFY(canvas()->pointCount() > 40);
        QVERIFY(canvas()->traced());
        tap(QStringLiteral("writeNext"));
        QCOMPARE(group()->imgUrl(), QStringLiteral("Asset/ABC/0C.png"));
        QCOMPARE(canvas()->letter(), QStringLiteral("c"));
        QCOMPARE(canvas()->strokeCount(), 0);
        QCOMPARE(canvas()->nextStroke(), 0);
        QVERIFY(!canvas()->traced());
        QVERIFY(canvas()->demoRunning());

        // The small c traced right, then one wrong stroke still fading.
        STEP(waitForTheDemonstration());
        STEP(trace(strokePath(0)));
        QVERIFY(canvas()->traced());
        tap(QStringLiteral("writeClear"));
        QCOMPARE(canvas()->strokeCount(), 0);
        QCOMPARE(canvas()->nextStroke(), 0);
        QVERIFY(!canvas()->traced());
        STEP(scribble());
        QVERIFY(canvas()->fading());
        QCOMPARE(canvas()->strokeCount(), 1);
        QCOMPARE(canvas()->wrongTries(), 1);
        player()->cleanMp3();
        QSignalSpy pictures(group(), &HandWriteGroup::imgUrlChanged);
        tap(QStringLiteral("writeClear"));
        QCOMPARE(canvas()->strokeCount(), 0);
        QCOMPARE(canvas()->wrongTries(), 0);
        QVERIFY(!canvas()->hintVisible());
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
            // The C traced to its end: its cheer is on, and stays on.
            QCOMPARE(player()->mp3Url(), QString::fromLatin1(HandWriteGroup::STAR_SOUND));
            back();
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

        // Across the C's upright left side, the traced stroke (snapped onto the guide in green) is
        // as wide as the pen.
        QVERIFY(canvas()->traced());
        const qreal s = canvas()->width() / 800;
        const QPoint left = canvas()->mapToScene(QPointF(315 * s, 250 * s)).toPoint();
        int run = 0;
        for (int x = left.x() - 30; x <= left.x() + 30; ++x)
            run += isRight(image.pixelColor(x, left.y())) ? 1 : 0;
        QVERIFY2(qAbs(run - pen) <= 1.5, qPrintable(QString::number(run)));

        const qreal dp = group()->property("dp").toReal();
        for (const char *name :
             {"writeClose", "writePrevious", "writeNext", "writeClear", "writeShowMe", "abc4"}) {
            QQuickItem *target = item(QLatin1String(name));
            QVERIFY2(target && itemfinder::shown(target), name);
            QVERIFY2(target->width() >= 48 * dp && target->height() >= 48 * dp, name);
            const QRectF r = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            QVERIFY2(QRectF(0, 0, image.width(), image.height()).contains(r), name);
        }
        QDir().mkpath(QStringLiteral(MURRIN_SCREENSHOT_DIR));
        QVERIFY(image.save(QStringLiteral(MURRIN_SCREENSHOT_DIR "/write-%1.png").arg(model)));
    }

    // Write mode, "A": the pencil shows the first stroke and leaves its trail, its number lit; a
    // touch stops it at once. The show-me button shows every stroke again.
    void demonstrationShowsTheStrokesInOrder()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell01")));
        STEP(waitForTheDemonstration());
        QCOMPARE(canvas()->letter(), QStringLiteral("A"));
        QCOMPARE(canvas()->demoStroke(), 0);
        // Mid-stroke: the trail behind the pencil, none ahead of it.
        const GuideStroke &first = canvas()->guide()->strokes[0];
        const qreal midway = TraceDemo::LEAD_MS + 0.5 * TraceDemo::drawMs(first);
        QVERIFY(runUntil([&] { return canvas()->demoClock() >= midway; }, 8000));
        QVERIFY(canvas()->demoPenDown());
        QCOMPARE(canvas()->demoStroke(), 0);
        QQuickItem *pencil = item(QStringLiteral("demoPencil"));
        QVERIFY(itemfinder::shown(pencil));
        QVERIFY(itemfinder::shown(item(QStringLiteral("litBadge0"))));
        QVERIFY(!itemfinder::shown(item(QStringLiteral("litBadge1"))));
        QImage image = window()->grabWindow();
        const QList<QPoint> behind = alongStroke(0, 0.08, 0.4), ahead = alongStroke(0, 0.8, 1);
        QVERIFY2(countOn(image, behind, isTrail) >= behind.size() - 2,
                 qPrintable(QString::number(countOn(image, behind, isTrail))));
        QCOMPARE(countOn(image, ahead, isTrail), 0);
        QDir().mkpath(QStringLiteral(MURRIN_SCREENSHOT_DIR));
        image.save(QStringLiteral(MURRIN_SCREENSHOT_DIR "/trace-demo-midstroke.png"));

        // A touch: the pencil and its trail are gone at once, and the tap is no try.
        QSignalSpy wrong(canvas(), &HandWriteUi::strokeWrong);
        STEP(stopTheDemonstration());
        QCOMPARE(wrong.count(), 0);
        QVERIFY(!itemfinder::shown(pencil));
        image = window()->grabWindow();
        QCOMPARE(countOn(image, behind, isTrail), 0);

        // Show me: from the first stroke again, through all three, then the trail fades.
        tap(QStringLiteral("writeShowMe"));
        QVERIFY(canvas()->demoRunning());
        QCOMPARE(canvas()->demoStroke(), 0);
        const QList<int> shown = demoStrokesShown();
        QCOMPARE(shown, QList<int>({0, 1, 2}));
        QCOMPARE(countOn(window()->grabWindow(), behind, isTrail), 0);
        QCOMPARE(canvas()->nextStroke(), 0);
    }

    // Three right strokes of "A": each snaps onto the guide with a chime; after the last a star,
    // the cheer and the letter's name. The star is kept: in the store, and in the strip after a
    // restart.
    void tracingALetterEarnsItsStar()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell01")));
        STEP(waitForTheDemonstration());
        QVERIFY(!group()->stars().at(0).toBool());
        QVERIFY(!itemfinder::shown(find(strip(0), QStringLiteral("stripStar"))));
        QSignalSpy right(canvas(), &HandWriteUi::strokeRight);
        QSignalSpy traced(canvas(), &HandWriteUi::letterTraced);

        qsizetype from = m_monitor.size();
        STEP(trace(strokePath(0)));
        QCOMPARE(right.count(), 1);
        QCOMPARE(canvas()->nextStroke(), 1);
        QCOMPARE(player()->mp3Url(), QString::fromLatin1(HandWriteGroup::RIGHT_SOUND));
        // The first stroke lies on the guide, green; the second is still the picture's.
        QImage image = window()->grabWindow();
        QVERIFY(countOn(image, alongStroke(0, 0.1, 0.9), isRight) >= 38);
        QCOMPARE(countOn(image, alongStroke(1, 0.1, 0.9), isRight), 0);
        listen(700);
        // The chime: its B6, and nothing of the cheer or of the gentle sound.
        QVERIFY2(toneHeld(B6, from, 4), qPrintable(describe(envelope(m_monitor.samples(), from))));
        QVERIFY(!toneHeld(G6, from, 2) && !toneHeld(A4, from, 2));

        STEP(trace(strokePath(1)));
        from = m_monitor.size();
        STEP(trace(strokePath(2)));
        QCOMPARE(right.count(), 3);
        QCOMPARE(traced.count(), 1);
        QVERIFY(canvas()->traced());
        QQuickItem *star = item(QStringLiteral("writeStar"));
        QVERIFY(itemfinder::shown(star));
        QTRY_COMPARE(star->scale(), 1.0);
        image = window()->grabWindow();
        QVERIFY(isStar(image.pixelColor(itemfinder::centreOf(star) + QPoint(0, star->height() / 10))));
        QCOMPARE(player()->mp3Url(), QString::fromLatin1(HandWriteGroup::STAR_SOUND));
        // The cheer, then the name.
        QVERIFY(runUntil([&] { return player()->mp3Url() == QStringLiteral("Asset/Music/A.mp3"); }, 6000));
        listen(1200);
        QVERIFY2(toneHeld(G6, from, 6), qPrintable(describe(envelope(m_monitor.samples(), from))));
        const double name = heardLike(QStringLiteral("Asset/Music/A.mp3"), from);
        QVERIFY2(name >= 0.95, qPrintable(QString::number(name)));

        // Kept: in the store, under the form, and in the strip.
        QCOMPARE(Config::per()->get(tracingkeys::TRACE_STARS).toMap().value(QStringLiteral("A")).toInt(), 1);
        QVERIFY(group()->stars().at(0).toBool());
        QVERIFY(itemfinder::shown(find(strip(0), QStringLiteral("stripStar"))));
        // Strokes after the end are the child's own, free.
        STEP(scribble());
        QCOMPARE(canvas()->strokeCount(), 4);
        QVERIFY(!canvas()->fading());

        STEP(restart());
        STEP(openFromChart(QStringLiteral("cell02")));
        QTRY_VERIFY(strip(0));
        QVERIFY(itemfinder::shown(find(strip(0), QStringLiteral("stripStar"))));
        QVERIFY(!find(strip(1), QStringLiteral("stripStar"))->isVisible());
        QVERIFY(!find(strip(2), QStringLiteral("stripStar"))->isVisible());
        QCOMPARE(group()->starCount(QStringLiteral("A")), 1);
        QCOMPARE(group()->starCount(QStringLiteral("a")), 0);
    }

    // A wrong stroke fades away with a gentle sound and the expected start pulses; the third
    // wrong try in a row shows that stroke again.
    void wrongStrokesFadeAndShowTheWayAgain()
    {
        STEP(start());
        STEP(openFromChart(QStringLiteral("cell01")));
        STEP(waitForTheDemonstration());
        STEP(stopTheDemonstration());
        STEP(trace(strokePath(0)));
        QCOMPARE(canvas()->nextStroke(), 1);
        listen(600);

        QSignalSpy wrong(canvas(), &HandWriteUi::strokeWrong);
        qsizetype from = m_monitor.size();
        // Stroke 3 where stroke 2 is expected.
        STEP(trace(strokePath(2)));
        QCOMPARE(wrong.count(), 1);
        QCOMPARE(wrong.first().first().toInt(), 1);
        QVERIFY(canvas()->fading());
        QVERIFY(canvas()->hintVisible());
        QCOMPARE(canvas()->hintPoint(), canvas()->toCanvas(canvas()->guide()->strokes[1].points.first()));
        QVERIFY(itemfinder::shown(item(QStringLiteral("writeHint"))));
        QCOMPARE(player()->mp3Url(), QString::fromLatin1(HandWriteGroup::WRONG_SOUND));
        // Gone within about half a second; the right strokes stay.
        QVERIFY(runUntil([&] { return !canvas()->fading(); }, 3000));
        QCOMPARE(canvas()->strokeCount(), 1);
        listen(400);
        const QList<float> heardSamples = m_monitor.samples().mid(from);
        QVERIFY2(toneHeld(A4, from, 3) && toneHeld(F4, from, 5),
                 qPrintable(describe(envelope(heardSamples))));
        QVERIFY(!toneHeld(B6, from, 2));
        // Soft: well below the cues' common peak, and no harsh top.
        double peak = 0;
        for (float v : heardSamples)
            peak = std::max(peak, double(std::abs(v)));
        QVERIFY2(peak < 0.3, qPrintable(QString::number(peak)));
        QCOMPARE(canvas()->nextStroke(), 1);

        // A press hides the pulse; two more wrong tries and stroke 2 is shown again, alone.
        STEP(scribble());
        QCOMPARE(canvas()->wrongTries(), 2);
        QVERIFY(!canvas()->demoRunning());
        STEP(trace(strokePath(1).mid(0, 3)));
        QCOMPARE(wrong.count(), 3);
        QCOMPARE(canvas()->wrongTries(), 0);
        QVERIFY(canvas()->demoRunning());
        QCOMPARE(canvas()->demoStroke(), 1);
        const QList<int> shown = demoStrokesShown();
        QCOMPARE(shown, QList<int>({1}));
        // Then right, as shown.
        STEP(trace(strokePath(1)));
        QCOMPARE(canvas()->nextStroke(), 2);
    }

    // At every phone, what a child sees: the demonstration mid-stroke, a right stroke, a wrong
    // one fading with the start pulsing, the star; screenshots for a person to look at.
    void feedbackAtEveryPhone_data() { phoneRows(); }
    void feedbackAtEveryPhone()
    {
        QFETCH(QString, model);
        STEP(openAtPhone(model));
        STEP(waitForTheDemonstration());
        QDir().mkpath(QStringLiteral(MURRIN_SCREENSHOT_DIR));
        const auto shot = [&](const char *what) {
            const QImage image = window()->grabWindow();
            image.save(
                QStringLiteral(MURRIN_SCREENSHOT_DIR "/trace-%1-%2.png").arg(QLatin1String(what), model));
            return image;
        };
        const GuideStroke &first = canvas()->guide()->strokes[0];
        QVERIFY(runUntil(
            [&] { return canvas()->demoClock() >= TraceDemo::LEAD_MS + 0.6 * TraceDemo::drawMs(first); },
            8000));
        QImage image = shot("demo");
        QVERIFY(countOn(image, alongStroke(0, 0.1, 0.4), isTrail) >= 12);

        STEP(stopTheDemonstration());
        STEP(trace(strokePath(0)));
        image = shot("right");
        QVERIFY(countOn(image, alongStroke(0, 0.1, 0.9), isRight) >= 38);

        STEP(trace({canvas()->toCanvas({1.2, 0.3}), canvas()->toCanvas({0.1, 1.8})}));
        QVERIFY(canvas()->fading());
        QVERIFY(runUntil([&] { return canvas()->fadeOpacity() <= 0.55; }, 3000));
        QVERIFY(itemfinder::shown(item(QStringLiteral("writeHint"))));
        shot("wrong");
        QVERIFY(runUntil([&] { return !canvas()->fading(); }, 3000));

        STEP(trace(strokePath(1)));
        STEP(trace(strokePath(2)));
        QQuickItem *star = item(QStringLiteral("writeStar"));
        QVERIFY(itemfinder::shown(star));
        QTRY_COMPARE(star->scale(), 1.0);
        QTRY_COMPARE(star->rotation(), 0.0);
        image = shot("star");
        QVERIFY(isStar(image.pixelColor(itemfinder::centreOf(star) + QPoint(0, star->height() / 10))));
        const QRectF r = star->mapRectToScene(QRectF(0, 0, star->width(), star->height()));
        QVERIFY(QRectF(canvas()->mapRectToScene(QRectF(0, 0, canvas()->width(), canvas()->height())))
                    .contains(r));
    }

    // Every letter form at every phone. The picture's badges sit on the strokes' starts as the
    // data has them. Traced from the data with a finger, every stroke is right and the form
    // earns its star. A young child's wobbly traces pass, in at least 95 of 100 seeded tries per
    // form; the stroke reversed, the next stroke or the one before instead, the stroke shifted
    // beyond the corridor, a scribble across the letter, and a tap for a line do not.
    void everyFormAtEveryPhone_data() { phoneRows(); }
    void everyFormAtEveryPhone()
    {
        QFETCH(QString, model);
        STEP(openAtPhone(model));
        constexpr int TRIES = 100;
        const qreal shift = 1.25 * StrokeCheck::CORRIDOR;
        QList<int> rates;
        QStringList below;
        for (int index = 0; index < HandWriteGroup::LETTER_COUNT; ++index) {
            if (index > 0)
                tap(QStringLiteral("writeNext"));
            const QString form = group()->ac().at(index).toMap().value(QStringLiteral("text")).toString();
            QCOMPARE(canvas()->letter(), form);
            QTRY_COMPARE(picture()->property("status").toInt(), 1);
            const LetterGuide *g = canvas()->guide();
            QVERIFY2(g, qPrintable(form));
            const QString where = model + QLatin1Char(' ') + form;
            STEP(badgesOnTheStarts(where));
            QList<bool> tries(TRIES, true);
            for (int k = 0; k < g->strokes.size(); ++k) {
                const GuideStroke &expected = g->strokes[k];
                const QString stroke = where + QStringLiteral(" stroke %1").arg(k + 1);
                QCOMPARE(canvas()->nextStroke(), k);
                for (int t = 0; t < TRIES; ++t) {
                    QRandomGenerator random(quint32(index * 10000 + k * 1000 + t + 1));
                    if (canvas()->judgeNext(fingerPath(childtrace::wobbly(expected, random))) !=
                        StrokeCheck::Verdict::Right)
                        tries[t] = false;
                }
                const auto fails = [&](const QPolygonF &units, const char *what) {
                    const StrokeCheck::Verdict v = canvas()->judgeNext(fingerPath(units));
                    QVERIFY2(v != StrokeCheck::Verdict::Right,
                             qPrintable(stroke + QStringLiteral(": passed ") + QLatin1String(what)));
                };
                if (expected.dot) {
                    STEP(fails({expected.points.first() + QPointF(0, 1.25 * StrokeCheck::DOT)},
                               "a tap beside"));
                } else {
                    STEP(fails(QPolygonF(QList<QPointF>(expected.points.rbegin(), expected.points.rend())),
                               "reversed"));
                    STEP(fails({expected.points.first()}, "a tap"));
                }
                for (QPointF d :
                     {QPointF(shift, 0), QPointF(-shift, 0), QPointF(0, shift), QPointF(0, -shift)})
                    STEP(fails(expected.points.translated(d), "shifted"));
                if (k + 1 < g->strokes.size())
                    STEP(fails(g->strokes[k + 1].points, "the next stroke"));
                if (k > 0)
                    STEP(fails(g->strokes[k - 1].points, "the stroke before"));
                STEP(fails(scribbleOver(*g, expected), "a scribble"));
                // With a finger, from the data.
                const StrokeCheck::Verdict exact = canvas()->judgeNext(fingerPath(expected.points));
                QVERIFY2(exact == StrokeCheck::Verdict::Right,
                         qPrintable(stroke + QStringLiteral(": the data's own trace is ") +
                                    QLatin1String(StrokeCheck::name(exact))));
                STEP(trace(strokePath(k)));
                QVERIFY2(canvas()->nextStroke() == k + 1, qPrintable(stroke));
            }
            QVERIFY2(canvas()->traced() && group()->stars().at(index).toBool(), qPrintable(where));
            QVERIFY(itemfinder::shown(item(QStringLiteral("writeStar"))));
            rates << int(std::count(tries.begin(), tries.end(), true));
            if (rates.last() < TRIES)
                below << QStringLiteral("%1 %2").arg(form).arg(rates.last());
            QVERIFY2(
                rates.last() >= 95,
                qPrintable(where + QStringLiteral(": %1 of 100 wobbly traces passed").arg(rates.last())));
        }
        qInfo("phone %s, corridor %.2f: wobbly traces passing per form, fewest %d of %d, mean %.1f; below "
              "%d: %s",
              qPrintable(model), StrokeCheck::CORRIDOR, *std::min_element(rates.begin(), rates.end()), TRIES,
              std::accumulate(rates.begin(), rates.end(), 0.0) / rates.size(), TRIES,
              qPrintable(below.isEmpty() ? QStringLiteral("none") : below.join(QStringLiteral(", "))));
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
