// The shared views in their real QML looks: progress pop-up, top bar, slide switch, side bar.
#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "config.h"
#include "customslidebutton.h"
#include "itemfinder.h"
#include "murrin_settings.h"
#include "parentalgate.h"
#include "popupgroup.h"
#include "slidebar.h"
#include "testsupport.h"
#include "topnavigatorgroup.h"

using itemfinder::find;

// Drives a QML scene of four named widgets with synthetic mouse input and direct calls, then
// checks their state, geometry, signals and the settings they write. Qt Test runs init before each
// test function and data row, so each starts with reset settings and a new scene inside one window
// that lives for the whole run. Widgets are looked up by objectName, so the names in this string
// must match those used below, and its fixed sizes feed the expected numbers, such as a pop-up 300
// wide. Links with the https scheme go to a recorder, and helpers wait out animations because
// touches are aimed at current positions.
static const char *kScene = R"(
import QtQuick
import Murrin.Widgets
Item {
    width: 414; height: 736
    SideBar { objectName: "side"; y: 60; width: parent.width; height: parent.height - 60 }
    TopBar { objectName: "bar"; width: parent.width }
    ProgressPopUp { objectName: "popUp"; x: 57; y: 200; width: 300; height: 230; visible: false }
    SlideSwitch { objectName: "lone"; x: 40; y: 680; width: 66; height: 48 }
}
)";

// Records the addresses the URL opener is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Grows across tests, as init does not empty it; a test that counts openings clears it first.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, given as a string in initTestCase, so it must stay
    // a slot that takes a QUrl.
    void open(const QUrl &url) { opened << url; }
};

// Holds the engine, window and scene that the tests share. The private slots are what Qt Test
// runs, with each _data slot feeding the test of the same name; the private methods above them are
// helpers and are not run by themselves.
class TestWidgets : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    // Created once in initTestCase and deleted in cleanupTestCase; only the scene inside it
    // changes between tests.
    QQuickWindow *m_window = nullptr;
    // Replaced by each buildScene call, so item pointers taken from an earlier scene dangle after
    // it and must be looked up again.
    QQuickItem *m_scene = nullptr;
    UrlRecorder m_urls;

    // Gives null both when no item has the name and when the item is not a T, since qobject_cast
    // passes null through. Callers use the result directly, so a renamed item shows up as a crash
    // rather than a failed check.
    template <typename T> T *item(const char *name)
    {
        return qobject_cast<T *>(find(m_scene, QLatin1String(name)));
    }
    SlideBar *side() { return item<SlideBar>("side"); }
    CustomSlideButton *lone() { return item<CustomSlideButton>("lone"); }

    // Reads where the knob is now, not where it is heading. Call settleSwitch first if the knob
    // may still be gliding, or the point soon goes stale.
    QPoint knobCentre(CustomSlideButton *button)
    {
        return itemfinder::centreOf(find(button, QStringLiteral("knob")));
    }
    // A finger on the knob, moved by dx in steps, then lifted.
    void dragKnob(CustomSlideButton *button, int dx)
    {
        // The start point is taken once: the knob moves under the finger during the drag, and
        // reading its centre again would add that movement to the offset.
        const QPoint from = knobCentre(button);
        QTest::mousePress(m_window, Qt::LeftButton, {}, from);
        const int steps = 6;
        // Multiplying before dividing keeps the integer steps even and ends exactly on dx: 24
        // gives 4, 8, 12, 16, 20, 24, while 40 gives 6, 13, 20, 26, 33, 40.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(m_window, from + QPoint(dx * i / steps, 0));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }
    // QTRY_VERIFY keeps the event loop running while it polls, which lets the animation advance.
    // On a time-out it fails the test but returns only from this helper.
    void waitStill() { QTRY_VERIFY(!side()->isMoving()); }
    // Leaves the panel open and at rest whatever it was before. The check on isOpen matters
    // because clickMove toggles and would close an open panel.
    void openSide()
    {
        if (!side()->isOpen())
            side()->clickMove();
        QTRY_VERIFY(side()->isOpen() && !side()->isMoving());
    }
    // The counterpart of openSide; here the direction is named, \"right\" being the way out.
    void closeSide()
    {
        if (side()->isOpen())
            side()->moveTo(QStringLiteral("right"));
        QTRY_VERIFY(!side()->isOpen() && !side()->isMoving());
    }
    // slideX jumps to its new value as soon as the state changes, while the knob item follows over
    // time; this waits for the two to agree.
    void settleSwitch(CustomSlideButton *b)
    {
        // The knob glides for slideDuration; its look has arrived when its x is the target.
        QQuickItem *knob = find(b, QStringLiteral("knob"));
        QTRY_COMPARE(knob->x(), b->slideX());
    }

    // Makes a new scene from kScene and puts it in the window. It can be called again in the
    // middle of a test to see how the widgets start under the settings of that moment.
    void buildScene()
    {
        // The first call deletes null, which is harmless. Later calls remove the old widgets
        // first, so two side bars never react to the same touch or setting.
        delete m_scene;
        QQmlComponent component(&m_engine);
        // The text comes from kScene; the address serves only as the base for relative names and
        // as the file name in error messages.
        component.setData(kScene, QUrl(QStringLiteral("qrc:/widgets_test.qml")));
        m_scene = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_scene, qPrintable(component.errorString()));
        // This sets the visual parent only. Ownership stays with this class, which is why the
        // scene is deleted by hand.
        m_scene->setParentItem(m_window->contentItem());
    }

private slots:
    void initTestCase()
    {
        // Must come before the first buildScene, so that the import of Murrin.Widgets can be
        // looked up in the resources.
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_window = new QQuickWindow;
        m_window->resize(414, 736);
        m_window->show();
        // Mouse events and item geometry are only meaningful once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // From here an https link opened through QDesktopServices lands in m_urls and starts no
        // browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_urls, "open");
    }
    void cleanupTestCase()
    {
        // The handler is removed while the recorder still exists, so the desktop services keep no
        // pointer to a destroyed object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // The scene goes before the window that shows it, and both go before m_engine, which is a
        // member and outlives them.
        delete m_scene;
        delete m_window;
    }
    void init()
    {
        // The order matters: the switches read the settings when they are created, so a reset
        // after buildScene would leave them showing the previous test's values.
        testsupport::resetConfig();
        buildScene();
        QTest::qWait(20);
    }

    // Progress pop-up

    void popUpBar_data()
    {
        // The full bar is 0.6 of the pop-up's width, so a rate of 0.5 gives a share of 0.3. Rates
        // are held between 0 and 1, and one that is not a number counts as 0.
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("share"); // of the pop-up's width
        QTest::newRow("nothing yet") << 0.0 << 0.0;
        QTest::newRow("half") << 0.5 << 0.3;
        QTest::newRow("done") << 1.0 << 0.6;
        QTest::newRow("past the end") << 1.7 << 0.6;
        QTest::newRow("below zero") << -0.2 << 0.0;
        QTest::newRow("not a number") << qQNaN() << 0.0;
    }
    void popUpBar()
    {
        QFETCH(double, rate);
        QFETCH(double, share);
        auto *popUp = item<PopUpGroup>("popUp");
        popUp->setVisible(true);
        // Another rate goes in first, so the rows that expect 0 check a return to zero and not
        // merely the starting value.
        popUp->setProgressLength(0.25);
        popUp->setProgressLength(rate);
        // With a width of 300, half way is 90 and done is 180. The property and the drawn
        // rectangle are compared separately, so a broken binding between them is noticed.
        QCOMPARE(popUp->progressLength(), 300 * share);
        QCOMPARE(find(popUp, QStringLiteral("progressRect"))->width(), 300 * share);
    }

    void popUpBarFollowsItsWidth()
    {
        auto *popUp = item<PopUpGroup>("popUp");
        popUp->setProgressLength(0.5);
        // The rate has to survive the resize: 400 * 0.6 * 0.5 is 120, whereas a length kept from
        // the old width would still be 90.
        popUp->setWidth(400);
        QCOMPARE(popUp->progressLength(), 120.0);
    }

    void popUpCloseButtonSendsOncePerTapAndHidesNothing()
    {
        auto *popUp = item<PopUpGroup>("popUp");
        popUp->setVisible(true);
        QSignalSpy closed(popUp, &PopUpGroup::closePopUp);
        QQuickItem *close = find(popUp, QStringLiteral("popUpClose"));
        QVERIFY(close->width() >= 48 && close->height() >= 48);
        itemfinder::tap(close);
        QCOMPARE(closed.count(), 1);
        itemfinder::tap(close);
        QCOMPARE(closed.count(), 2);
        // The button only reports the tap; hiding the pop-up is left to whoever receives the
        // signal.
        QVERIFY(popUp->isVisible());
    }

    // Top bar

    void topBarButtonsReportTheirTouches()
    {
        auto *bar = item<TopNavigatorGroup>("bar");
        QSignalSpy back(bar, &TopNavigatorGroup::backEvent);
        QSignalSpy key(bar, &TopNavigatorGroup::keyShowEvent);
        QSignalSpy callOut(bar, &TopNavigatorGroup::callOutEvent);
        // Hidden, the back button is not even made; shown, it is there at once.
        QVERIFY(!itemfinder::shown(find(bar, QStringLiteral("backBtn"))));
        bar->setBackVisible(true);
        QQuickItem *backBtn = find(bar, QStringLiteral("backBtn"));
        QVERIFY(backBtn && backBtn->isVisible());
        itemfinder::tap(backBtn);
        QCOMPARE(back.count(), 1);

        itemfinder::tap(find(bar, QStringLiteral("keyBtn")));
        QCOMPARE(key.count(), 1);
        bar->setKeyVisible(false);
        QVERIFY(!find(bar, QStringLiteral("keyBtn"))->isVisible());
        // Hidden again, the made buttons are kept.
        bar->setBackVisible(false);
        // Comparing the pointers shows that hiding keeps the same item, where a newly made button
        // would have another address.
        QCOMPARE(find(bar, QStringLiteral("backBtn")), backBtn);
        QVERIFY(!backBtn->isVisible());
        bar->setBackVisible(true);

        // The side-bar button answers the finger coming down.
        QQuickItem *sideBtn = find(bar, QStringLiteral("sideBarBtn"));
        itemfinder::press(sideBtn);
        QCOMPARE(callOut.count(), 1);
        itemfinder::release(sideBtn);
        // The release must not count as a second call, and the back count below shows that the
        // press did not reach that button either.
        QCOMPARE(callOut.count(), 1);
        QCOMPARE(back.count(), 1);
        QCOMPARE(bar->topColor(), QColor(QStringLiteral("#1F96D8")));
        // The key button is still hidden at this point; its height is checked all the same.
        for (const char *name : {"backBtn", "keyBtn", "sideBarBtn"})
            QVERIFY(find(bar, QLatin1String(name))->height() >= 48);
    }

    // Slide switch

    void switchStateWritesMoveTheKnobAndTell()
    {
        CustomSlideButton *b = lone();
        QSignalSpy on(b, &CustomSlideButton::on);
        QSignalSpy off(b, &CustomSlideButton::off);
        QSignalSpy changed(b, &CustomSlideButton::slideStateChanged);
        QCOMPARE(b->state(), QStringLiteral("off"));
        QCOMPARE(b->backRectColor(), QColor(QStringLiteral("#FFFFFF")));
        QCOMPARE(b->slideX(), 0.0);
        b->setState(QStringLiteral("on"));
        QCOMPARE(b->backRectColor(), QColor(QStringLiteral("#4DD963")));
        // The \"on\" position is the free travel, the slot's width less the knob's, so the knob's
        // right edge meets the end of the track.
        QCOMPARE(b->slideX(), b->slot()->width() - b->slide()->width());
        QCOMPARE(on.count(), 1);
        // Writing the state it already has sends neither on nor slideStateChanged, which lets code
        // write states freely without setting off a loop of signals.
        b->setState(QStringLiteral("on"));
        QCOMPARE(on.count(), 1);
        QCOMPARE(changed.count(), 1);
        // This has to be registered before the bad write. It also makes the test fail if the
        // warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("only on or off")));
        b->setState(QStringLiteral("maybe"));
        QCOMPARE(b->state(), QStringLiteral("on"));
        b->setState(QStringLiteral("off"));
        QCOMPARE(off.count(), 1);
        QCOMPARE(b->slideX(), 0.0);
        QCOMPARE(b->slideDuration(), 200);
        settleSwitch(b);
    }

    // A drag of 12 stays short of the middle and one of 24 passes it, in both directions, so half
    // the knob's travel must lie between the two. Changing the switch's size can break these rows.
    void switchDrag_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("dx");
        QTest::addColumn<QString>("to");
        // Signals counted from the start of the drag. A knob that springs back must send none, as
        // its state did not change.
        QTest::addColumn<int>("ons");
        QTest::addColumn<int>("offs");
        QTest::newRow("past the middle turns on") << "off" << 24 << "on" << 1 << 0;
        QTest::newRow("all the way and beyond") << "off" << 120 << "on" << 1 << 0;
        QTest::newRow("short of the middle springs back") << "off" << 12 << "off" << 0 << 0;
        QTest::newRow("left past the middle turns off") << "on" << -24 << "off" << 0 << 1;
        QTest::newRow("left, short, stays on") << "on" << -12 << "on" << 0 << 0;
    }
    void switchDrag()
    {
        QFETCH(QString, from);
        QFETCH(int, dx);
        QFETCH(QString, to);
        QFETCH(int, ons);
        QFETCH(int, offs);
        CustomSlideButton *b = lone();
        b->setState(from);
        // The rows that start from \"on\" need this wait: the drag aims at the knob's centre,
        // which is still travelling just after setState.
        settleSwitch(b);
        // The spies are made after the starting state is set, so that its own signal is not
        // counted.
        QSignalSpy on(b, &CustomSlideButton::on);
        QSignalSpy off(b, &CustomSlideButton::off);
        dragKnob(b, dx);
        QCOMPARE(b->state(), to);
        QCOMPARE(on.count(), ons);
        QCOMPARE(off.count(), offs);
        QVERIFY(!b->dragging());
        // The state alone does not prove the snap; slideX must also have left the finger's
        // position for one end of the track.
        QCOMPARE(b->slideX(), to == QLatin1String("on") ? b->slot()->width() - b->slide()->width() : 0.0);
        settleSwitch(b);
    }

    void switchKnobFollowsTheFingerWithinTheTrack()
    {
        CustomSlideButton *b = lone();
        const QPoint from = knobCentre(b);
        QTest::mousePress(m_window, Qt::LeftButton, {}, from);
        QTest::mouseMove(m_window, from + QPoint(8, 0));
        QTest::mouseMove(m_window, from + QPoint(14, 0));
        QVERIFY(b->dragging());
        // From rest at 0 the knob takes the finger's whole offset, with nothing lost to the
        // distance needed before a drag begins.
        QCOMPARE(b->slideX(), 14.0);
        QTest::mouseMove(m_window, from + QPoint(300, 20)); // anywhere on the screen
        // Beyond the track the position is held at its ends, 300 to the right giving the full
        // travel and 300 to the left giving 0.
        QCOMPARE(b->slideX(), b->slot()->width() - b->slide()->width());
        QTest::mouseMove(m_window, from + QPoint(-300, 0));
        QCOMPARE(b->slideX(), 0.0);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, from + QPoint(-300, 0));
        QCOMPARE(b->state(), QStringLiteral("off"));
    }

    void switchTapToggles()
    {
        CustomSlideButton *b = lone();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, knobCentre(b));
        QCOMPARE(b->state(), QStringLiteral("on"));
        // The tap below is aimed at the knob's new place, so it has to arrive there first.
        settleSwitch(b);
        // A finger that shakes a little still taps.
        const QPoint at = knobCentre(b);
        QTest::mousePress(m_window, Qt::LeftButton, {}, at);
        QTest::mouseMove(m_window, at + QPoint(2, 1));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, at + QPoint(2, 1));
        QCOMPARE(b->state(), QStringLiteral("off"));
    }

    void switchAfterCleanEventIgnoresTouches()
    {
        CustomSlideButton *b = lone();
        b->cleanEvent();
        QVERIFY(!b->touchable());
        QTest::mouseClick(m_window, Qt::LeftButton, {}, knobCentre(b));
        // A drag of 40 would normally turn the switch on, as 24 already does, so a state of
        // \"off\" shows that both the click and the drag were ignored.
        dragKnob(b, 40);
        QCOMPARE(b->state(), QStringLiteral("off"));
    }

    // Side bar

    void sideBarRestsOutsideAndOpens()
    {
        SlideBar *s = side();
        QQuickItem *panel = s->slideBar();
        // At rest the panel's left edge lies on the right edge of the side bar, so none of it is
        // in view.
        QCOMPARE(panel->x(), s->width());
        QVERIFY(!s->isOpen());
        QVERIFY(!s->maskRect()->isVisible());
        s->clickMove();
        QVERIFY(s->isMoving());
        // The mask appears when the movement starts and, as checked further down, is gone once the
        // panel is out again.
        QVERIFY(s->maskRect()->isVisible());
        // While it moves the button does nothing.
        s->clickMove();
        // Obeyed, either of these two calls could send the panel back out; the check after
        // waitStill shows that the first movement ran to its end.
        s->moveTo(QStringLiteral("right"));
        waitStill();
        QVERIFY(s->isOpen());
        QCOMPARE(panel->x(), s->width() - panel->width());
        // Already in: opening again does nothing.
        s->moveTo(QStringLiteral("left"));
        QVERIFY(!s->isMoving());
        s->clickMove();
        QVERIFY(s->isMoving());
        waitStill();
        QVERIFY(!s->isOpen());
        QVERIFY(!s->maskRect()->isVisible());
        QCOMPARE(panel->x(), s->width());
        // Already out: closing again does nothing.
        s->moveTo(QStringLiteral("right"));
        QVERIFY(!s->isMoving());
    }

    void sideBarClosesOnTheMaskAndOnASwipeToTheRight()
    {
        SlideBar *s = side();
        openSide();
        // This point is near the left edge, beside the panel that came in from the right, so the
        // click lands on the mask.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(20, 400));
        QVERIFY(s->isMoving());
        waitStill();
        QVERIFY(!s->isOpen());

        openSide();
        // Moves in five equal steps with a slight drop of 4, as a real finger is not perfectly
        // level; a dx of 150 gives 30, 60, 90, 120, 150.
        auto swipe = [&](QPoint from, int dx) {
            QTest::mousePress(m_window, Qt::LeftButton, {}, from);
            for (int i = 1; i <= 5; ++i)
                QTest::mouseMove(m_window, from + QPoint(dx * i / 5, 4));
            QTest::mouseRelease(m_window, Qt::LeftButton, {}, from + QPoint(dx, 4));
        };
        swipe(QPoint(int(s->width() - 40), 660), -150); // to the left: nothing
        QVERIFY(!s->isMoving());
        QVERIFY(s->isOpen());
        swipe(QPoint(int(s->width() - 250), 660), 10); // too short to be a swipe
        QVERIFY(!s->isMoving());
        // The same start as the short swipe, now from x 164 to 314 in a side bar 414 wide, so only
        // the length of the movement decides the outcome.
        swipe(QPoint(int(s->width() - 250), 660), 150);
        QVERIFY(s->isMoving());
        waitStill();
        QVERIFY(!s->isOpen());
    }

    void aSwipeOverALinkRowClosesThePanelAndOpensNothing()
    {
        SlideBar *s = side();
        openSide();
        m_urls.opened.clear();
        // The finger runs from 60 left of the row's centre to 65 right of it, crossing the row
        // that a plain tap would activate.
        const QPoint from = itemfinder::centreOf(find(s, QStringLiteral("aboutUs"))) - QPoint(60, 0);
        QTest::mousePress(m_window, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(m_window, from + QPoint(25 * i, 2));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, from + QPoint(125, 2));
        QVERIFY(m_urls.opened.isEmpty());
        QVERIFY(s->isMoving());
        waitStill();
        QVERIFY(!s->isOpen());
    }

    // Walks through the changes in turn: local on, all replacing local, local replacing all, then
    // local off with neither left on. The settings and the switches are both checked, since the
    // switch that gives way must also change its look.
    void atMostOneLoopSetting()
    {
        SlideBar *s = side();
        openSide();
        Config *config = Config::self();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, knobCentre(s->localLoop()));
        QVERIFY(config->isLoopLocal());
        QVERIFY(!config->isLoopAll());
        // A drag is used here and taps elsewhere, so both ways of turning a switch on are seen to
        // push the other one out.
        dragKnob(s->allLoop(), 40);
        QVERIFY(config->isLoopAll());
        QVERIFY(!config->isLoopLocal());
        QCOMPARE(s->localLoop()->state(), QStringLiteral("off"));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, knobCentre(s->localLoop()));
        QVERIFY(config->isLoopLocal());
        QVERIFY(!config->isLoopAll());
        QCOMPARE(s->allLoop()->state(), QStringLiteral("off"));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, knobCentre(s->localLoop()));
        QVERIFY(!config->isLoopLocal());
        QVERIFY(!config->isLoopAll());
        // Each touch on a switch blocks the panel for its duration; this shows that the block is
        // lifted afterwards.
        QVERIFY(s->isCanMove());
    }

    void aFingerOnASwitchHoldsThePanel()
    {
        SlideBar *s = side();
        openSide();
        const QPoint knob = knobCentre(s->localLoop());
        QTest::mousePress(m_window, Qt::LeftButton, {}, knob);
        QVERIFY(!s->isCanMove());
        // The panel is open and at rest, so the finger on the switch is the only thing that stops
        // this call from closing it.
        s->clickMove();
        QVERIFY(!s->isMoving());
        QVERIFY(s->isOpen());
        // Released short of the middle: nothing changed, and the panel may move again.
        QTest::mouseMove(m_window, knob + QPoint(12, 0));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, knob + QPoint(12, 0));
        QCOMPARE(s->localLoop()->state(), QStringLiteral("off"));
        QVERIFY(s->isCanMove());
        // The same for a touch on the track beside the knob.
        const QPoint track = itemfinder::centreOf(s->allLoop()) + QPoint(20, 0);
        QTest::mousePress(m_window, Qt::LeftButton, {}, track);
        QVERIFY(!s->isCanMove());
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, track);
        QVERIFY(s->isCanMove());
        QCOMPARE(s->allLoop()->state(), QStringLiteral("off"));
        s->clickMove();
        QVERIFY(s->isMoving());
        waitStill();
    }

    void switchesShowTheSettingsAtCreationWithoutSending()
    {
        Config::self()->setIsLoopAll(true);
        // The scene from init was built with both settings off; only a new one can show what the
        // switches read at creation.
        buildScene();
        SlideBar *s = side();
        QCOMPARE(s->allLoop()->state(), QStringLiteral("on"));
        QCOMPARE(s->localLoop()->state(), QStringLiteral("off"));
        // Setting a switch to \"on\" while it is being made must not be taken for a user's choice
        // and written back.
        QVERIFY(Config::self()->isLoopAll());
        QVERIFY(!Config::self()->isLoopLocal());
        // A new start: both off.
        testsupport::resetConfig();
        buildScene();
        QCOMPARE(side()->allLoop()->state(), QStringLiteral("off"));
        QCOMPARE(side()->localLoop()->state(), QStringLiteral("off"));
    }

    // The other screen's side bar changed the settings while this one was closed: opened again,
    // its switches show them as they are, changing nothing, and then act as ever.
    void switchesShowTheSettingsAgainAtEveryOpening()
    {
        SlideBar *s = side();
        // The setting changes behind an existing, closed side bar, so its switches are out of date
        // until it is opened.
        Config::self()->setIsLoopAll(true);
        openSide();
        QCOMPARE(s->allLoop()->state(), QStringLiteral("on"));
        QCOMPARE(s->localLoop()->state(), QStringLiteral("off"));
        closeSide();
        // The old setting is cleared before the other is set, so the two are not on together even
        // for a moment.
        Config::self()->setIsLoopAll(false);
        Config::self()->setIsLoopLocal(true);
        openSide();
        QCOMPARE(s->allLoop()->state(), QStringLiteral("off"));
        QCOMPARE(s->localLoop()->state(), QStringLiteral("on"));
        // Both switches changed their state on opening, yet neither change may reach the settings,
        // where one could switch the other off.
        QVERIFY(Config::self()->isLoopLocal());
        QVERIFY(!Config::self()->isLoopAll());
        settleSwitch(s->allLoop());
        QTest::mouseClick(m_window, Qt::LeftButton, {}, knobCentre(s->allLoop()));
        QVERIFY(Config::self()->isLoopAll());
        QVERIFY(!Config::self()->isLoopLocal());
        QCOMPARE(s->localLoop()->state(), QStringLiteral("off"));
    }

    void cleanEventLeavesTheSwitchesAlone()
    {
        SlideBar *s = side();
        openSide();
        s->cleanEvent();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, knobCentre(s->localLoop()));
        QCOMPARE(s->localLoop()->state(), QStringLiteral("off"));
        // After cleanEvent even a state written directly to the switch no longer reaches the
        // settings, so the link between them is cut as well as the touches.
        s->allLoop()->setState(QStringLiteral("on"));
        QVERIFY(!Config::self()->isLoopAll());
    }

    void linkRowsOpenTheStorePages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("url");
        QTest::newRow("more apps") << "moreApp" << QString::fromUtf8(murrin::settings::storeLinkMoreApp);
        QTest::newRow("rate") << "goEstimate" << QString::fromUtf8(murrin::settings::storeLinkEstimate);
        QTest::newRow("about us") << "aboutUs" << QString::fromUtf8(murrin::settings::storeLinkAboutUs);
    }
    void linkRowsOpenTheStorePages()
    {
        QFETCH(QString, row);
        QFETCH(QString, url);
        // The gate asks for 550.
        testsupport::setGateRandom([] { return 0.5; });
        openSide();
        m_urls.opened.clear();
        QQuickItem *link = find(side(), row);
        QVERIFY(link);
        QVERIFY(link->height() >= 48);
        itemfinder::tap(link);
        // Nothing leaves the app before an adult answers the gate.
        QVERIFY(m_urls.opened.isEmpty());
        ParentalGate *gate = side()->gate();
        QVERIFY(gate && gate->shown());
        QCOMPARE(gate->question(), QStringLiteral("请依次点出：五百五十"));
        // Cancelled, nothing opens; asked again, a passed gate opens the row's page.
        gate->cancel();
        QVERIFY(m_urls.opened.isEmpty());
        itemfinder::tap(link);
        QVERIFY(gate->shown());
        // Lets the event loop run for a moment before the keys are looked up and tapped.
        QTest::qWait(50);
        for (int d : {5, 5, 0})
            itemfinder::tap(find(m_window, QStringLiteral("gateKey%1").arg(d)));
        QVERIFY(!gate->shown());
        QCOMPARE(m_urls.opened, QList<QUrl>{QUrl(url)});
        // A passed gate with no link waiting opens nothing more.
        gate->ask();
        for (int d : {5, 5, 0})
            gate->digit(d);
        QCOMPARE(m_urls.opened.size(), 1);
        testsupport::setGateRandom();
    }

    void theParentsRowAsksTheGateThenItsHost()
    {
        // The gate asks for 550.
        testsupport::setGateRandom([] { return 0.5; });
        // Where no screen hosts the corner, its row is not there.
        QVERIFY(!side()->parentsEntry());
        m_urls.opened.clear();
        openSide();
        QVERIFY(!itemfinder::shown(find(side(), QStringLiteral("parents"))));
        // Calling the row's action directly shows that it is refused by the side bar itself, and
        // not merely out of reach because the row is hidden.
        side()->openLink(SlideBar::PARENTS_ROW);
        QVERIFY(!side()->gate()->shown());

        side()->setParentsEntry(true);
        QVERIFY(itemfinder::drawn(m_window));
        QQuickItem *row = find(side(), QStringLiteral("parents"));
        QVERIFY(itemfinder::shown(row));
        QVERIFY(row->height() >= 48);
        QSignalSpy asked(side(), &SlideBar::parentsCornerAsked);
        ParentalGate *gate = side()->gate();
        // Cancelled: nothing.
        itemfinder::tap(row);
        QVERIFY(gate->shown());
        gate->cancel();
        // A wrong answer brings a new task and nothing else; a passed gate with no row waiting
        // asks for nothing either.
        itemfinder::tap(row);
        for (int d : {1, 2, 3})
            gate->digit(d);
        QVERIFY(gate->shown());
        // Cancelling drops the waiting row, so the pass that follows, asked for directly, has
        // nothing to report.
        gate->cancel();
        gate->ask();
        for (int d : {5, 5, 0})
            gate->digit(d);
        // Covers all three tries above: the cancelled one, the wrong answer and the pass with no
        // row waiting.
        QCOMPARE(asked.count(), 0);
        QVERIFY(side()->isOpen());
        // Passed from the row: the host is asked once and the panel goes.
        itemfinder::tap(row);
        QTest::qWait(50);
        for (int d : {5, 5, 0})
            itemfinder::tap(find(m_window, QStringLiteral("gateKey%1").arg(d)));
        QCOMPARE(asked.count(), 1);
        // Unlike the link rows, this one ends in a signal to the host and opens no address.
        QVERIFY(m_urls.opened.isEmpty());
        QTRY_VERIFY(!side()->isOpen() && !side()->isMoving());
        side()->setParentsEntry(false);
        testsupport::setGateRandom();
    }
};

// The application object comes first because the engine and the window need it, and being declared
// first it is also destroyed last. The result of qExec is the number of failed tests, so the exit
// code is 0 only when none failed.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widgets.moc"
