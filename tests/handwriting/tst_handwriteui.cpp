// The tracing canvas in a real scene, drawn on by mouse and by fingers, checked on the grabbed
// picture: what a child would see on the screen.
#include <QImage>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "handwriteui.h"
#include "tracedemo.h"

// A canvas over a black ground, at a whole-pixel offset so that pixels map one to one.
static const char *kScene = R"(
import QtQuick
import Murrin.Handwriting
Rectangle {
    width: 480; height: 440
    color: "black"
    HandWriteUi { objectName: "canvas"; x: 40; y: 20; width: 400; height: 300; viewWidth: 640 }
}
)";

namespace {
constexpr QPoint kOrigin(40, 20);
const QColor kBlack(0, 0, 0);
// White at 20 % over black.
const QColor kBacking(51, 51, 51);
const QColor kPen(0x4E, 0x73, 0xD1);
const QColor kRight(0x21, 0xB5, 0x57);
const QColor kTrail(0xFF, 0x9F, 0x1C);

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}
} // namespace

class TestHandWriteUi : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    QQuickWindow m_window;
    QQuickItem *m_scene = nullptr;
    HandWriteUi *m_canvas = nullptr;
    QPointingDevice *m_touch = nullptr;

    // A canvas point in window coordinates.
    static QPoint at(int x, int y) { return kOrigin + QPoint(x, y); }
    QImage grab()
    {
        QImage image = m_window.grabWindow();
        return image.convertToFormat(QImage::Format_RGB32);
    }
    static QColor pixel(const QImage &image, int x, int y)
    {
        return image.pixelColor(kOrigin + QPoint(x, y));
    }
    // The pixels that show the pen along a line of the canvas (count steps from `from`), as
    // one run: its first position along the line and its length; {-1, -1} for two runs.
    static QPair<int, int> penRun(const QImage &image, QPoint from, QPoint step, int count)
    {
        int first = -1, length = 0;
        for (int i = 0; i < count; ++i) {
            const QPoint p = from + i * step;
            if (!near(pixel(image, p.x(), p.y()), kPen))
                continue;
            if (first < 0)
                first = i;
            if (first + length != i)
                return {-1, -1};
            ++length;
        }
        return {first, length};
    }
    static QPair<int, int> penRunInColumn(const QImage &image, int x)
    {
        return penRun(image, {x, 0}, {0, 1}, 300);
    }
    static QPair<int, int> penRunInRow(const QImage &image, int y, int fromX = 0)
    {
        const auto run = penRun(image, {fromX, y}, {1, 0}, 400 - fromX);
        return {run.first < 0 ? -1 : run.first + fromX, run.second};
    }
    // Every pixel of the canvas shows the bare backing.
    static bool blank(const QImage &image, const QSize &size)
    {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (!near(pixel(image, x, y), kBacking, 2))
                    return false;
        return true;
    }
    // A stroke of the canvas's letter, as the table has it, in canvas pixels.
    QList<QPoint> strokeOf(int k) const
    {
        QList<QPoint> path;
        for (QPointF p : m_canvas->guide()->strokes[k].points)
            path << m_canvas->toCanvas(p).toPoint();
        return path;
    }
    // The canvas pixel a share of the way along stroke k.
    QPoint along(int k, qreal share) const
    {
        return m_canvas->toCanvas(TraceDemo::pointAt(m_canvas->guide()->strokes[k], share)).toPoint();
    }
    void drag(const QList<QPoint> &path)
    {
        QTest::mousePress(&m_window, Qt::LeftButton, {}, at(path.first().x(), path.first().y()));
        for (qsizetype i = 1; i < path.size(); ++i)
            QTest::mouseMove(&m_window, at(path[i].x(), path[i].y()));
        QTest::mouseRelease(&m_window, Qt::LeftButton, {}, at(path.last().x(), path.last().y()));
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_touch = QTest::createTouchDevice();
        m_window.resize(480, 440);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }
    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(kScene, QUrl(QStringLiteral("qrc:/canvas_test.qml")));
        m_scene = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_scene, qPrintable(component.errorString()));
        m_scene->setParentItem(m_window.contentItem());
        m_canvas = m_scene->findChild<HandWriteUi *>();
        QVERIFY(m_canvas);
        QTRY_VERIFY(m_canvas->hasDraw());
    }
    void cleanup()
    {
        delete m_scene;
        m_scene = nullptr;
        m_canvas = nullptr;
    }

    void backingCoversTheCanvasOnly()
    {
        const QImage image = grab();
        QVERIFY(blank(image, QSize(400, 300)));
        QVERIFY(near(image.pixelColor(kOrigin - QPoint(1, 1)), kBlack, 2));
        QVERIFY(near(image.pixelColor(kOrigin + QPoint(400, 300)), kBlack, 2));
        QCOMPARE(m_canvas->pencolor(), kPen);
        QCOMPARE(m_canvas->strokeCount(), 0);
    }

    void pressWithoutMoveLeavesNoMark()
    {
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, at(200, 150));
        QCOMPARE(m_canvas->strokeCount(), 1);
        QCOMPARE(m_canvas->pointCount(), 1);
        QVERIFY(!m_canvas->isdown());
        QVERIFY(blank(grab(), QSize(400, 300)));
        // A finger's tap is the same.
        QTest::touchEvent(&m_window, m_touch).press(0, at(100, 100));
        QTest::touchEvent(&m_window, m_touch).release(0, at(100, 100));
        QCOMPARE(m_canvas->strokeCount(), 2);
        QVERIFY(blank(grab(), QSize(400, 300)));
    }

    // On a 640-wide view the pen is 16 px: a straight drag leaves a band exactly that wide, in
    // the pen colour, along the path and nowhere else.
    void dragLeavesASixteenPixelLine()
    {
        QCOMPARE(m_canvas->pensize(), 16.0);
        drag({{60, 100}, {120, 100}, {200, 100}, {340, 100}});
        QCOMPARE(m_canvas->strokeCount(), 1);
        QCOMPARE(m_canvas->pointCount(), 4);
        const QImage image = grab();
        for (int x : {70, 120, 200, 330}) {
            const auto run = penRunInColumn(image, x);
            QCOMPARE(run.first, 92);
            QCOMPARE(run.second, 16);
            QCOMPARE(pixel(image, x, 100), kPen);
        }
        // Round ends: the line reaches half a pen beyond its end points.
        const auto row = penRunInRow(image, 100);
        QVERIFY2(qAbs(row.first - 52) <= 1 && qAbs(row.first + row.second - 348) <= 1,
                 qPrintable(QStringLiteral("%1 + %2").arg(row.first).arg(row.second)));
        QVERIFY(near(pixel(image, 200, 60), kBacking, 2));
        QVERIFY(near(pixel(image, 200, 140), kBacking, 2));
        // The same with a finger, downwards.
        QTest::touchEvent(&m_window, m_touch).press(0, at(250, 150));
        QTest::touchEvent(&m_window, m_touch).move(0, at(250, 200));
        QTest::touchEvent(&m_window, m_touch).move(0, at(250, 260));
        QTest::touchEvent(&m_window, m_touch).release(0, at(250, 260));
        const QImage after = grab();
        const auto across = penRunInRow(after, 230, 150);
        QCOMPARE(across.first, 242);
        QCOMPARE(across.second, 16);
        QCOMPARE(m_canvas->strokeCount(), 2);
    }

    void penFollowsTheViewWidth_data()
    {
        QTest::addColumn<qreal>("viewWidth");
        QTest::addColumn<qreal>("pensize");
        QTest::newRow("4") << 640.0 << 16.0;
        QTest::newRow("6") << 414.0 << 10.35;
        QTest::newRow("pad") << 683.0 << 17.075;
    }
    void penFollowsTheViewWidth()
    {
        QFETCH(qreal, viewWidth);
        QFETCH(qreal, pensize);
        m_canvas->setViewWidth(viewWidth);
        QCOMPARE(m_canvas->pensize(), pensize);
    }

    // A finger that leaves the canvas adds nothing outside; back inside, the stroke goes on
    // straight from the last point inside to where it came back.
    void leavingAndComingBack()
    {
        drag({{100, 50}, {100, 150}, {100, 380}, {300, 380}, {300, 150}, {300, 120}});
        QCOMPARE(m_canvas->strokeCount(), 1);
        QCOMPARE(m_canvas->pointCount(), 4);
        const QImage image = grab();
        QCOMPARE(pixel(image, 100, 100), kPen);
        QCOMPARE(pixel(image, 200, 150), kPen); // the straight way back in
        QCOMPARE(pixel(image, 300, 135), kPen);
        // Not along the way it went outside.
        QVERIFY(near(pixel(image, 100, 250), kBacking, 2));
        QVERIFY(near(pixel(image, 300, 250), kBacking, 2));
        QVERIFY(near(pixel(image, 200, 299), kBacking, 2));
        // Nothing beyond the canvas.
        QVERIFY(near(image.pixelColor(at(100, 330)), kBlack, 2));
    }

    // A release outside the canvas ends the stroke: later moves without a press draw nothing.
    void releaseOutsideEndsTheStroke()
    {
        QTest::mousePress(&m_window, Qt::LeftButton, {}, at(50, 50));
        QTest::mouseMove(&m_window, at(150, 50));
        QVERIFY(m_canvas->isdown());
        QTest::mouseMove(&m_window, at(150, 360));
        QTest::mouseRelease(&m_window, Qt::LeftButton, {}, at(150, 360));
        QVERIFY(!m_canvas->isdown());
        QTest::mouseMove(&m_window, at(150, 200));
        QTest::mouseMove(&m_window, at(250, 200));
        QCOMPARE(m_canvas->pointCount(), 2);
        QVERIFY(near(pixel(grab(), 200, 200), kBacking, 2));
        // The same for a finger lifted outside.
        QTest::touchEvent(&m_window, m_touch).press(0, at(50, 250));
        QTest::touchEvent(&m_window, m_touch).move(0, at(50, 360));
        QTest::touchEvent(&m_window, m_touch).release(0, at(50, 360));
        QVERIFY(!m_canvas->isdown());
        QTest::touchEvent(&m_window, m_touch).press(1, at(150, 250));
        QTest::touchEvent(&m_window, m_touch).move(1, at(250, 250));
        QTest::touchEvent(&m_window, m_touch).release(1, at(250, 250));
        QCOMPARE(m_canvas->strokeCount(), 3);
        QCOMPARE(pixel(grab(), 200, 250), kPen);
    }

    // A canvas first laid out small, then grown (a new layout), takes presses and shows its
    // backing over all of its new size.
    void resizeKeepsTheWholeCanvasLive()
    {
        m_canvas->setVisible(false);
        auto *grown = new HandWriteUi(m_scene);
        grown->setPosition(kOrigin);
        grown->setSize(QSizeF(200, 150));
        grown->setViewWidth(640);
        QTRY_VERIFY(near(pixel(grab(), 100, 75), kBacking, 2));
        QVERIFY(near(pixel(grab(), 250, 200), kBlack, 2));
        grown->setSize(QSizeF(400, 300));
        QTRY_VERIFY(blank(grab(), QSize(400, 300)));
        drag({{300, 250}, {380, 250}});
        QCOMPARE(grown->pointCount(), 2);
        const QImage image = grab();
        QCOMPARE(pixel(image, 340, 250), kPen);
        QVERIFY(near(pixel(image, 395, 295), kBacking, 2));
        QCOMPARE(m_canvas->strokeCount(), 0);
    }

    void clearAllDuringAStrokeEndsIt()
    {
        QTest::mousePress(&m_window, Qt::LeftButton, {}, at(50, 50));
        QTest::mouseMove(&m_window, at(150, 50));
        QVERIFY(m_canvas->isdown());
        m_canvas->clearAll();
        QVERIFY(!m_canvas->isdown());
        QCOMPARE(m_canvas->strokeCount(), 0);
        QTest::mouseMove(&m_window, at(250, 50));
        QTest::mouseMove(&m_window, at(250, 150));
        QCOMPARE(m_canvas->pointCount(), 0);
        QTest::mouseRelease(&m_window, Qt::LeftButton, {}, at(250, 150));
        QVERIFY(blank(grab(), QSize(400, 300)));
        // The next press draws again.
        drag({{50, 200}, {150, 200}});
        QCOMPARE(pixel(grab(), 100, 200), kPen);
        // And a clear with the finger still down leaves that finger without a pen.
        QTest::touchEvent(&m_window, m_touch).press(0, at(50, 100));
        QTest::touchEvent(&m_window, m_touch).move(0, at(100, 100));
        m_canvas->clearAll();
        QTest::touchEvent(&m_window, m_touch).move(0, at(200, 100));
        QTest::touchEvent(&m_window, m_touch).release(0, at(200, 100));
        QCOMPARE(m_canvas->pointCount(), 0);
        QVERIFY(blank(grab(), QSize(400, 300)));
    }

    void secondFingerDrawsNothing()
    {
        QTest::touchEvent(&m_window, m_touch).press(0, at(50, 50));
        QTest::touchEvent(&m_window, m_touch).stationary(0).press(1, at(50, 200));
        QTest::touchEvent(&m_window, m_touch).stationary(0).move(1, at(300, 200));
        QTest::touchEvent(&m_window, m_touch).move(0, at(300, 50)).move(1, at(300, 250));
        QTest::touchEvent(&m_window, m_touch).stationary(0).release(1, at(300, 250));
        QTest::touchEvent(&m_window, m_touch).release(0, at(300, 50));
        QCOMPARE(m_canvas->strokeCount(), 1);
        QCOMPARE(m_canvas->pointCount(), 2);
        const QImage image = grab();
        QCOMPARE(pixel(image, 200, 50), kPen);
        QVERIFY(near(pixel(image, 200, 200), kBacking, 2));
        QVERIFY(near(pixel(image, 300, 225), kBacking, 2));
        // A second finger that outlives the first does not take over.
        QTest::touchEvent(&m_window, m_touch).press(0, at(50, 120));
        QTest::touchEvent(&m_window, m_touch).stationary(0).press(1, at(50, 280));
        QTest::touchEvent(&m_window, m_touch).stationary(1).release(0, at(50, 120));
        QTest::touchEvent(&m_window, m_touch).move(1, at(300, 280));
        QTest::touchEvent(&m_window, m_touch).release(1, at(300, 280));
        QCOMPARE(m_canvas->pointCount(), 3);
        QVERIFY(near(pixel(grab(), 200, 280), kBacking, 2));
    }

    // Given a letter, the canvas guides: its demonstration starts and a press stops it; a right
    // stroke snaps onto the guide, a wrong one fades with the expected start shown, three in a
    // row show that stroke again; the last right stroke traces the letter, and after it strokes
    // are free again. Clear starts the checking over; no letter, no checking.
    void guidedStrokesAreJudged()
    {
        QSignalSpy started(m_canvas, &HandWriteUi::demoStarted), stopped(m_canvas, &HandWriteUi::demoStopped);
        QSignalSpy right(m_canvas, &HandWriteUi::strokeRight), wrong(m_canvas, &HandWriteUi::strokeWrong);
        QSignalSpy fades(m_canvas, &HandWriteUi::fadeStarted), traced(m_canvas, &HandWriteUi::letterTraced);
        m_canvas->setLetter(QStringLiteral("T"));
        QVERIFY(m_canvas->guided());
        QCOMPARE(m_canvas->strokeTotal(), 2);
        QCOMPARE(m_canvas->badges().size(), 2);
        QVERIFY(m_canvas->demoRunning());
        QCOMPARE(started.count(), 1);
        QCOMPARE(m_canvas->demoStroke(), 0);
        QCOMPARE(m_canvas->demoTip(), m_canvas->toCanvas(m_canvas->guide()->strokes[0].points.first()));

        // The bar, right: the demonstration stops at the press, the bar lies on the guide, green.
        drag(strokeOf(0));
        QCOMPARE(stopped.count(), 1);
        QVERIFY(!m_canvas->demoRunning());
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.first().first().toInt(), 0);
        QCOMPARE(m_canvas->nextStroke(), 1);
        QImage image = grab();
        for (qreal share : {0.1, 0.5, 0.9})
            QVERIFY(near(pixel(image, along(0, share).x(), along(0, share).y()), kRight));

        // The bar again where the stem is expected: it fades, the stem's start is shown.
        drag(strokeOf(0));
        QCOMPARE(wrong.count(), 1);
        QCOMPARE(wrong.first().first().toInt(), 1);
        QCOMPARE(fades.count(), 1);
        QVERIFY(m_canvas->fading());
        QCOMPARE(m_canvas->strokeCount(), 2);
        QVERIFY(m_canvas->hintVisible());
        QCOMPARE(m_canvas->hintPoint(), m_canvas->toCanvas(m_canvas->guide()->strokes[1].points.first()));
        m_canvas->setFadeOpacity(0.5);
        const QPoint onBar(along(0, 0.25).x(), along(0, 0.25).y() + 2);
        m_canvas->fadeEnded();
        QVERIFY(!m_canvas->fading());
        QCOMPARE(m_canvas->strokeCount(), 1);
        QVERIFY(near(pixel(grab(), onBar.x(), onBar.y()), kRight));
        // A press hides the hint; two more wrong tries show the stem again, alone.
        drag({{20, 280}, {200, 200}});
        QVERIFY(!m_canvas->demoRunning());
        QCOMPARE(m_canvas->wrongTries(), 2);
        drag({{20, 280}, {200, 200}});
        QCOMPARE(wrong.count(), 3);
        QCOMPARE(m_canvas->wrongTries(), 0);
        QVERIFY(m_canvas->demoRunning());
        QCOMPARE(started.count(), 2);
        QCOMPARE(m_canvas->demoStroke(), 1);
        m_canvas->fadeEnded();
        // Half way down the stem: the trail behind the pencil, none below it.
        const int stem = TraceDemo::drawMs(m_canvas->guide()->strokes[1]);
        m_canvas->setDemoClock(TraceDemo::LEAD_MS + stem / 2.0);
        QVERIFY(m_canvas->demoPenDown());
        QVERIFY(QLineF(m_canvas->demoTip(), along(1, 0.5)).length() < 1);
        image = grab();
        QVERIFY(near(pixel(image, along(1, 0.25).x(), along(1, 0.25).y()), kTrail));
        QVERIFY(!near(pixel(image, along(1, 0.8).x(), along(1, 0.8).y()), kTrail, 40));
        m_canvas->demoEnded();
        QVERIFY(!m_canvas->demoRunning());
        QVERIFY(!near(pixel(grab(), along(1, 0.25).x(), along(1, 0.25).y()), kTrail, 40));

        // The stem, right: the letter is traced; a stroke after that is the child's own.
        drag(strokeOf(1));
        QCOMPARE(right.count(), 2);
        QCOMPARE(traced.count(), 1);
        QVERIFY(m_canvas->traced());
        QVERIFY(!m_canvas->hintVisible());
        drag({{20, 280}, {200, 280}});
        QCOMPARE(wrong.count(), 3);
        QCOMPARE(m_canvas->strokeCount(), 3);
        QCOMPARE(pixel(grab(), 100, 280), kPen);

        // Clear: nothing on the canvas, the checking from the first stroke.
        m_canvas->clearAll();
        QCOMPARE(m_canvas->strokeCount(), 0);
        QCOMPARE(m_canvas->nextStroke(), 0);
        QVERIFY(!m_canvas->traced());
        drag(strokeOf(1));
        QCOMPARE(wrong.count(), 4);

        // Show me: every stroke from the first.
        m_canvas->showMe();
        QCOMPARE(started.count(), 3);
        QCOMPARE(m_canvas->demoStroke(), 0);

        // No letter: free strokes, as drawn.
        m_canvas->setLetter(QString());
        QVERIFY(!m_canvas->guided());
        QVERIFY(!m_canvas->demoRunning());
        QCOMPARE(m_canvas->strokeCount(), 0);
        drag({{20, 280}, {200, 280}});
        QCOMPARE(m_canvas->strokeCount(), 1);
        QCOMPARE(wrong.count(), 4);
        m_canvas->setLetter(QStringLiteral("7"));
        QVERIFY(!m_canvas->guided());
    }

    // A letter given while the canvas is hidden is shown when the canvas is; hiding it stops a
    // demonstration. A letter change starts afresh.
    void demonstrationWaitsForTheCanvas()
    {
        m_canvas->setVisible(false);
        m_canvas->setLetter(QStringLiteral("i"));
        QVERIFY(!m_canvas->demoRunning());
        m_canvas->setVisible(true);
        QVERIFY(m_canvas->demoRunning());
        m_canvas->setVisible(false);
        QVERIFY(!m_canvas->demoRunning());
        m_canvas->setVisible(true);
        QVERIFY(!m_canvas->demoRunning());
        // The stem right, then the dot tapped: traced.
        drag(strokeOf(0));
        QCOMPARE(m_canvas->nextStroke(), 1);
        const QPoint dot = strokeOf(1).first();
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, at(dot.x(), dot.y()));
        QVERIFY(m_canvas->traced());
        QVERIFY(near(pixel(grab(), dot.x(), dot.y()), kRight));
        m_canvas->setLetter(QStringLiteral("j"));
        QCOMPARE(m_canvas->strokeCount(), 0);
        QCOMPARE(m_canvas->nextStroke(), 0);
        QVERIFY(m_canvas->demoRunning());
    }

    void stoppedCanvasTakesNoPresses()
    {
        m_canvas->_stop();
        drag({{50, 50}, {150, 50}});
        QCOMPARE(m_canvas->strokeCount(), 0);
        m_canvas->_play();
        drag({{50, 50}, {150, 50}});
        QCOMPARE(m_canvas->pointCount(), 2);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestHandWriteUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_handwriteui.moc"
