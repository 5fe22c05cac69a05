// The video bar in its real look: time texts, the end announcement, the play/stop area, the
// slider's drag text and tip, the turn button, and the touch sizes.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "composition.h"
#include "controlvideogroup.h"
#include "itemfinder.h"
#include "videoslider.h"

using itemfinder::find;

// Loads one bar into a real window and drives it through its C++ methods and through mouse events
// at window coordinates. init() builds a new engine and window for each test run, data rows
// included, so no state carries over, and cleanup() destroys them. The tests reach items by object
// name through bar() and item(), then compare what the bar's methods report with what the items
// show. Signal spies count the events, and where a spy is created decides which of them it counts.
static const char *kWindow = R"(
import QtQuick
import Murrin.Video
Window {
    width: 414; height: 200; visible: true
    VideoControlBar { objectName: "bar"; y: 100; width: parent.width; height: 64; dp: 1.15 }
}
)";

class TestVideoBar : public QObject {
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;
    // Owned by the engine as its root object, so it dies with m_engine and must not be deleted on
    // its own.
    QQuickWindow *m_window = nullptr;

    // Looks the bar up afresh on each call and gives null when the item is missing or of another
    // type. init() checks this once, which lets the tests dereference the result directly.
    ControlVideoGroup *bar() const
    {
        return qobject_cast<ControlVideoGroup *>(find(m_window, QStringLiteral("bar")));
    }
    QQuickItem *item(const QString &name) const { return find(m_window, name); }
    // A point on the slider's track at a share of its travel, in window coordinates.
    QPoint onTrack(double share) const
    {
        auto *slider = bar()->slide();
        const double thumb = slider->property("thumbSize").toDouble();
        // The thumb's centre travels from half a thumb inside the left edge to half a thumb inside
        // the right one. With a width of 300 and a thumb of 60, share 0.5 gives 30 + 0.5 * 240 =
        // 150. A share above 1 gives a point past the end of the travel, which the drag test uses.
        const double x = thumb / 2 + share * (slider->width() - thumb);
        return slider->mapToScene(QPointF(x, slider->height() / 2)).toPoint();
    }

private slots:
    void init()
    {
        m_engine = new QQmlApplicationEngine;
        // Must come before loadData(), which creates the window and the bar at once from this
        // engine.
        murrin::Composition::prepareEngine(m_engine);
        m_engine->loadData(kWindow);
        // A QML error leaves the list empty, and first() below needs an element.
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(bar());
        QVERIFY(bar()->slide());
    }
    void cleanup()
    {
        delete m_engine;
        m_engine = nullptr;
        m_window = nullptr;
    }

    void timeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "00:00";
        QTest::newRow("nine") << 9.0 << "00:09";
        QTest::newRow("ten") << 10.0 << "00:10";
        QTest::newRow("75") << 75.0 << "01:15";
        QTest::newRow("75.9 cut") << 75.9 << "01:15";
        QTest::newRow("just under ten minutes") << 599.99 << "09:59";
        QTest::newRow("ten minutes") << 600.0 << "10:00";
        // Minutes are not carried into hours: 6000 / 60 is 100, so the text grows to three digits.
        QTest::newRow("6000") << 6000.0 << "100:00";
        QTest::newRow("negative") << -3.0 << "00:00";
    }
    void timeText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(ControlVideoGroup::timeText(seconds), text);
    }

    void timeMessageAndProgress()
    {
        QSignalSpy ends(bar(), &ControlVideoGroup::videoEndEvent);
        QCOMPARE(bar()->allTime(), QStringLiteral("00:00"));
        // The text and the seconds are passed separately and have to agree: 3 * 60 + 5 = 185.
        bar()->setTimeMessage(QStringLiteral("03:05"), 185);
        QCOMPARE(bar()->videoTime(), QStringLiteral("00:00 / 03:05"));
        QCOMPARE(bar()->slide()->maximum(), 185.0);
        // The label on screen reads the same.
        QCOMPARE(item(QStringLiteral("videoTime"))->property("text").toString(),
                 QStringLiteral("00:00 / 03:05"));

        bar()->setProgress(75);
        QCOMPARE(bar()->localTime(), QStringLiteral("01:15"));
        QCOMPARE(bar()->videoTime(), QStringLiteral("01:15 / 03:05"));
        QCOMPARE(bar()->slide()->value(), 75.0);
        QCOMPARE(bar()->slide()->label(), QStringLiteral("01:15"));
        // One second short of the total must not announce the end; the next step, 185, must.
        bar()->setProgress(184);
        QCOMPARE(ends.count(), 0);
        bar()->setProgress(185);
        QCOMPARE(bar()->videoTime(), QStringLiteral("03:05 / 03:05"));
        QCOMPARE(ends.count(), 1);
        // Once per such call.
        bar()->setProgress(185);
        QCOMPARE(ends.count(), 2);
        // The slider holds to its maximum: a position past the end reads as the end.
        bar()->setProgress(500);
        QCOMPARE(bar()->slide()->value(), 185.0);
        QCOMPARE(bar()->localTime(), QStringLiteral("03:05"));
        QCOMPARE(ends.count(), 3);
    }

    void progressZeroBeforeAnyTotalReadsAsTheEnd()
    {
        QSignalSpy ends(bar(), &ControlVideoGroup::videoEndEvent);
        // With no total set, the position 0 already equals the total of 0, so the end is announced
        // at once.
        bar()->setProgress(0);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(bar()->videoTime(), QStringLiteral("00:00 / 00:00"));
    }

    // However the player's ticks fell before the end, the ended bar stands at the full length:
    // the time reads the total twice and the thumb is at the right end of the track.
    void theEndShowsTheFullLength_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("lastTick"); // -1: no position given at all
        QTest::newRow("last tick a second short") << 31.4 << 30;
        QTest::newRow("last tick on the total's second") << 31.4 << 31;
        QTest::newRow("a whole-second length") << 26.0 << 25;
        QTest::newRow("never fed") << 26.56 << -1;
        QTest::newRow("past a minute") << 56.24 << 55;
    }
    void theEndShowsTheFullLength()
    {
        QFETCH(double, duration);
        QFETCH(int, lastTick);
        // The text drops the fraction, so 31.4 becomes "00:31", while the bar is still given the
        // full 31.4 as its length.
        const QString total = ControlVideoGroup::timeText(duration);
        bar()->setTimeMessage(total, duration);
        // A last tick of -1 skips this call, so the bar goes straight from its total to the ended
        // state.
        if (lastTick >= 0)
            bar()->setProgress(lastTick);
        // Created after the last tick so that only setEnded() and what follows are counted. A tick
        // of 31 against 31.4 already reads "00:31", the same as the total.
        QSignalSpy ends(bar(), &ControlVideoGroup::videoEndEvent);
        bar()->setEnded(true);
        QCOMPARE(bar()->videoTime(), total + QStringLiteral(" / ") + total);
        QCOMPARE(bar()->localTime(), total);
        QCOMPARE(item(QStringLiteral("videoTime"))->property("text").toString(),
                 total + QStringLiteral(" / ") + total);
        // The slider stands at the exact length, 31.4 in the first row, and not at the last tick
        // of 30 or the 31 that the text shows.
        QCOMPARE(bar()->slide()->value(), duration);
        QCOMPARE(bar()->slide()->position(), 1.0);
        QCOMPARE(bar()->slide()->label(), total);
        QQuickItem *thumb = item(QStringLiteral("sliderThumb"));
        // The thumb's x is its left edge, which runs from 0 to the slider's travel, so x equal to
        // travel is the right end.
        QCOMPARE(thumb->x(), bar()->slide()->property("travel").toDouble());
        // Showing the end is not a new end.
        QCOMPARE(ends.count(), 0);
        // A total that comes late keeps the bar full.
        bar()->setTimeMessage(ControlVideoGroup::timeText(duration + 1), duration + 1);
        QCOMPARE(bar()->slide()->position(), 1.0);
        QCOMPARE(bar()->localTime(), bar()->allTime());
        // A replay's first position is shown as it comes; the end's look goes with the end.
        bar()->setProgress(0);
        QCOMPARE(bar()->videoTime(), QStringLiteral("00:00 / ") + bar()->allTime());
        // Leaving the ended state must not move the slider: it stays at the 0 that setProgress()
        // has just set.
        bar()->setEnded(false);
        QCOMPARE(bar()->slide()->value(), 0.0);
        QCOMPARE(ends.count(), 0);
    }

    void setStateTakesPlayOrStopOnly()
    {
        QQuickItem *playBtn = item(QStringLiteral("playBtn"));
        QQuickItem *stopBtn = item(QStringLiteral("stopBtn"));
        // The state names the button that is shown: "play" shows playBtn and hides stopBtn, and
        // "stop" does the reverse.
        QCOMPARE(bar()->state(), QStringLiteral("play"));
        QVERIFY(playBtn->isVisible() && !stopBtn->isVisible());
        bar()->setState(QStringLiteral("stop"));
        QVERIFY(!playBtn->isVisible() && stopBtn->isVisible());
        // An unknown state is ignored, and the earlier "stop" stays.
        bar()->setState(QStringLiteral("pause"));
        QCOMPARE(bar()->state(), QStringLiteral("stop"));
        bar()->setState(QStringLiteral("play"));
        QVERIFY(playBtn->isVisible() && !stopBtn->isVisible());
    }

    void tapsTogglePlayAndStop()
    {
        QSignalSpy toggled(bar(), &ControlVideoGroup::controlVideoEvent);
        QStringList seen;
        QObject scope; // the watch ends with this test
        // The spy only counts, so the state is sampled here while the signal is being emitted. The
        // lambda holds seen by reference and the bar lives on until cleanup(), so the connection
        // is tied to scope, which is destroyed before seen.
        connect(bar(), &ControlVideoGroup::controlVideoEvent, &scope, [&] { seen << bar()->state(); });
        QQuickItem *area = item(QStringLiteral("playArea"));
        itemfinder::tap(area);
        itemfinder::tap(area);
        QCOMPARE(toggled.count(), 2);
        // The event comes after the switch: the first tap already reads "stop".
        QCOMPARE(seen, (QStringList{QStringLiteral("stop"), QStringLiteral("play")}));
        QCOMPARE(bar()->state(), QStringLiteral("play"));
    }

    void dragWritesTheTimeWithoutTheBlank()
    {
        bar()->setTimeMessage(QStringLiteral("03:05"), 185);
        bar()->setProgress(10);
        QSignalSpy start(bar(), &ControlVideoGroup::slideChangeStarEvent);
        QSignalSpy end(bar(), &ControlVideoGroup::slideChangeEndEvent);
        QSignalSpy ends(bar(), &ControlVideoGroup::videoEndEvent);
        QQuickItem *tip = item(QStringLiteral("valueTip"));
        QVERIFY(!tip->isVisible());

        // Pressing the track away from the thumb is enough to start a drag; the thumb stood at 10
        // of 185.
        QTest::mousePress(m_window, Qt::LeftButton, {}, onTrack(0.5));
        QCOMPARE(start.count(), 1);
        QVERIFY(bar()->dragging());
        QVERIFY(tip->isVisible());
        QVERIFY(tip->width() >= 40 && tip->height() >= 24);
        QTest::mouseMove(m_window, onTrack(0.6));
        // Share 0.6 of 185 is about 111 seconds, but onTrack() rounds to whole pixels, so the
        // expected text is taken from the bar's own value.
        const QString at = ControlVideoGroup::timeText(bar()->value());
        QCOMPARE(bar()->videoTime(), at + QStringLiteral(" /03:05"));
        QCOMPARE(bar()->slide()->label(), at);
        // Dragged to the very end: the text reads the total, but the end is not announced.
        QTest::mouseMove(m_window, onTrack(1.2));
        QCOMPARE(bar()->value(), 185.0);
        QCOMPARE(bar()->videoTime(), QStringLiteral("03:05 /03:05"));
        QCOMPARE(bar()->localTime(), QStringLiteral("03:05"));
        QCOMPARE(ends.count(), 0);
        QTest::mouseMove(m_window, onTrack(0.25));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, onTrack(0.25));
        QCOMPARE(end.count(), 1);
        // The moves in between belong to the same drag and must not start another.
        QCOMPARE(start.count(), 1);
        QVERIFY(!bar()->dragging());
        QVERIFY(!tip->isVisible());
        // 0.25 * 185 is 46.25; the margin of two seconds absorbs the rounding of the mouse
        // position to a pixel.
        QVERIFY(qAbs(bar()->value() - 0.25 * 185) < 2);
        // The next position restores " / ".
        bar()->setProgress(50);
        QCOMPARE(bar()->videoTime(), QStringLiteral("00:50 / 03:05"));
    }

    void turnButtonOnlyWhereTheScreenTurns()
    {
        QQuickItem *turn = item(QStringLiteral("turnBtn"));
        QSignalSpy turned(bar(), &ControlVideoGroup::turnVideoEvent);
        QVERIFY(!turn->isVisible());
        // Called directly because a hidden button cannot be tapped: turnTap() itself has to stay
        // silent while the button is not visible.
        bar()->turnTap();
        QCOMPARE(turned.count(), 0);
        bar()->setTurnVisible(true);
        QVERIFY(turn->isVisible());
        itemfinder::tap(turn);
        QCOMPARE(turned.count(), 1);
    }

    void touchTargetsAreFingerSized()
    {
        bar()->setTurnVisible(true);
        // Has to match the dp given to the bar in kWindow. The smallest side allowed is then 48 *
        // 1.15 = 55.2.
        const double dp = 1.15;
        for (const char *name : {"playArea", "turnBtn", "sliderThumb"}) {
            QQuickItem *target = item(QLatin1String(name));
            QVERIFY2(target->width() >= 48 * dp && target->height() >= 48 * dp, name);
        }
        // A finger anywhere on the bar is seen (it keeps a landscape bar up).
        QSignalSpy down(bar(), &ControlVideoGroup::touchDown);
        QSignalSpy up(bar(), &ControlVideoGroup::touchUp);
        itemfinder::tap(item(QStringLiteral("playArea")));
        // The slider handles this press itself, yet the bar must still report it. Together with
        // the play area and the time label that makes three touches, each with one down and one
        // up.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, onTrack(0.3));
        itemfinder::tap(item(QStringLiteral("videoTime")));
        QCOMPARE(down.count(), 3);
        QCOMPARE(up.count(), 3);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Runs once, after the application object exists and before init() creates the first engine.
    murrin::Composition::prepareApplication();
    TestVideoBar test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_video_bar.moc"
