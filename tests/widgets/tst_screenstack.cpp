// The screen stack in its real QML look: push and pop in every order (also while a slide runs),
// what a pushed screen is given and when it hears it is active, touches during a slide, sizes,
// and the slide itself as drawn, frame by frame on a clock the test turns. A screen made over
// several frames (pushAsync) is made a piece at a time, by an incubation the test turns too.
#include <QAnimationDriver>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include "itemfinder.h"
#include "screenstack.h"

static const char *kScene = R"(
import QtQuick
import Murrin.Widgets
Item {
    id: scene
    width: 360; height: 640
    property Component page: Component {
        Rectangle {
            id: page
            required property string label
            property var words: []
            property int activations: 0
            property bool busyWhenActivated: true
            property int presses: 0
            property int releases: 0
            property real madeWidth: -1
            property real madeHeight: -1
            property var wordsWhenMade: []
            property bool onStackWhenMade: false
            objectName: label
            color: "#F4B400"
            ScreenStack.onActivated: {
                activations++
                busyWhenActivated = ScreenStack.view.busy
            }
            Component.onCompleted: {
                madeWidth = width
                madeHeight = height
                wordsWhenMade = words
                onStackWhenMade = ScreenStack.view === stack
            }
            Text { anchors.centerIn: parent; text: page.label; font.pixelSize: 48 }
            MouseArea {
                objectName: page.label + "Area"
                anchors.fill: parent
                onPressed: page.presses++
                onReleased: page.releases++
            }
        }
    }
    ScreenStackView { id: stack; objectName: "stack"; anchors.fill: parent }
}
)";

// Animation time that moves only when the test says so; from the start of the test, so that
// no real time leaks into a slide. Like Qt's own driver it counts from its (re)start.
class StepClock : public QAnimationDriver {
public:
    qint64 elapsed() const override { return m_now - m_startedAt; }
    void step(int ms)
    {
        m_now += ms;
        advance();
    }

protected:
    void start() override
    {
        m_startedAt = m_now;
        QAnimationDriver::start();
    }

private:
    qint64 m_now = 0;
    qint64 m_startedAt = 0;
};

// Incubation that moves only when the test says so, as little at a time as the engine allows.
class StepIncubation : public QQmlIncubationController {
public:
    void step()
    {
        std::atomic<bool> more{false};
        incubateWhile(&more);
    }
};

class TestScreenStack : public QObject {
    Q_OBJECT

    StepClock m_clock;
    StepIncubation m_incubation;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    QQuickItem *m_scene = nullptr;
    ScreenStack *m_stack = nullptr;
    QQmlComponent *m_page = nullptr;

    QQuickItem *push(const QString &label, const QVariantMap &more = {})
    {
        QVariantMap properties = more;
        properties.insert(QStringLiteral("label"), label);
        return m_stack->push(m_page, properties);
    }
    bool pushAsync(const QString &label, const QVariantMap &more = {})
    {
        QVariantMap properties = more;
        properties.insert(QStringLiteral("label"), label);
        return m_stack->pushAsync(m_page, properties);
    }
    // The screen being made, hidden on the stack (null before its first piece).
    QQuickItem *coming() const
    {
        for (QQuickItem *child : m_stack->childItems())
            if (!m_stack->contains(child) && child != m_stack->exitItem())
                return child;
        return nullptr;
    }
    // Steps of incubation until the screen is complete (its push comes in an event of its own);
    // at every step before, the stack shows what it showed and takes no touch.
    int makeToTheEnd(const QSet<QQuickItem *> &shownMeanwhile)
    {
        int steps = 0;
        while (m_stack->making() && steps < 1000) {
            if (shown() != shownMeanwhile || !m_stack->busy() || (coming() && coming()->isVisible()))
                return -1;
            m_incubation.step();
            ++steps;
            QCoreApplication::sendPostedEvents(m_stack, QEvent::MetaCall);
        }
        return m_stack->making() ? -1 : steps;
    }
    // Frames drawn over the next ms of the test's clock. The slide's animators start at a frame:
    // two first, with the clock standing, so that a slide starts when it was asked to.
    bool runFor(int ms)
    {
        if (!itemfinder::drawn(&m_window) || !itemfinder::drawn(&m_window))
            return false;
        for (int t = 0; t < ms; t += 20) {
            m_clock.step(qMin(20, ms - t));
            if (!itemfinder::drawn(&m_window))
                return false;
        }
        return true;
    }
    // The running slide has ended.
    bool settle()
    {
        if (!runFor(0))
            return false;
        for (int t = 0; t < 2000 && m_stack->busy(); t += 20) {
            m_clock.step(20);
            if (!itemfinder::drawn(&m_window))
                return false;
        }
        return !m_stack->busy();
    }
    static int activations(const QQuickItem *screen) { return screen->property("activations").toInt(); }
    // The screens that are drawn.
    QSet<QQuickItem *> shown() const
    {
        QSet<QQuickItem *> on;
        for (QQuickItem *child : m_stack->childItems())
            if (child->isVisible())
                on << child;
        return on;
    }
    // At rest: the top screen alone is shown, in place, at the stack's size.
    void checkRest()
    {
        QVERIFY(!m_stack->busy());
        QCOMPARE(m_stack->transition(), ScreenStack::NoTransition);
        QVERIFY(!m_stack->enterItem() && !m_stack->exitItem());
        QQuickItem *top = m_stack->currentItem();
        QVERIFY(top);
        QCOMPARE(shown(), QSet<QQuickItem *>{top});
        QCOMPARE(top->position(), QPointF(0, 0));
        QCOMPARE(top->size(), m_stack->size());
    }
    static QColor at(const QImage &image, int x) { return image.pixelColor(x, image.height() / 4); }
    // The leftmost column of that colour, or -1.
    static int firstColumn(const QImage &image, const QColor &colour)
    {
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x) == colour)
                return x;
        return -1;
    }
private slots:
    void initTestCase()
    {
        m_clock.install();
        m_engine.setIncubationController(&m_incubation);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_window.resize(360, 640);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }
    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(kScene, QUrl(QStringLiteral("qrc:/screenstack_test.qml")));
        m_scene = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_scene, qPrintable(component.errorString()));
        m_scene->setParentItem(m_window.contentItem());
        m_stack = qobject_cast<ScreenStack *>(itemfinder::find(m_scene, QStringLiteral("stack")));
        m_page = m_scene->property("page").value<QQmlComponent *>();
        QVERIFY(m_stack && m_page);
        QCOMPARE(m_stack->depth(), 0);
        QVERIFY(!m_stack->currentItem() && !m_stack->busy());
        // Screens made over frames are made as the test steps the incubation.
        m_stack->setPieceMs(0);
    }
    void cleanup()
    {
        delete m_scene;
        m_scene = nullptr;
    }

    // Operations in order; "~" lets the running slide end, otherwise the next one comes while
    // it runs. Screens are s1, s2, ... in the order they are pushed.
    void pushAndPop_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("activated"); // times each screen heard it became active
        QTest::addColumn<QString>("destroyed");

        QTest::newRow("first push shows at once") << "push" << 1 << "s1"
                                                  << "s1:1"
                                                  << "";
        QTest::newRow("push") << "push ~ push ~" << 2 << "s2"
                              << "s1:1 s2:1"
                              << "";
        QTest::newRow("pop") << "push ~ push ~ pop ~" << 1 << "s1"
                             << "s1:2 s2:1"
                             << "s2";
        QTest::newRow("pop of the last screen") << "push ~ pop ~ pop" << 1 << "s1"
                                                << "s1:1"
                                                << "";
        QTest::newRow("deep and back") << "push ~ push ~ push ~ pop ~ pop ~" << 1 << "s1"
                                       << "s1:2 s2:2 s3:1"
                                       << "s2 s3";
        QTest::newRow("push during a push") << "push ~ push push ~" << 3 << "s3"
                                            << "s1:1 s2:0 s3:1"
                                            << "";
        QTest::newRow("pop during a push") << "push ~ push pop ~" << 1 << "s1"
                                           << "s1:2 s2:0"
                                           << "s2";
        QTest::newRow("push during a pop") << "push ~ push ~ pop push ~" << 2 << "s3"
                                           << "s1:1 s2:1 s3:1"
                                           << "s2";
        QTest::newRow("pop during a pop") << "push ~ push ~ push ~ pop pop ~" << 1 << "s1"
                                          << "s1:2 s2:1 s3:1"
                                          << "s2 s3";
        QTest::newRow("pop past the bottom during a pop") << "push ~ push ~ pop pop ~" << 1 << "s1"
                                                          << "s1:2 s2:1"
                                                          << "s2";
        QTest::newRow("four at once") << "push push push push ~" << 4 << "s4"
                                      << "s1:1 s2:0 s3:0 s4:1"
                                      << "";
    }
    void pushAndPop()
    {
        QFETCH(QString, ops);
        QFETCH(int, depth);
        QFETCH(QString, top);
        QFETCH(QString, activated);
        QFETCH(QString, destroyed);

        QMap<QString, QPointer<QQuickItem>> made;
        for (const QString &op : ops.split(QLatin1Char(' '))) {
            const int before = m_stack->depth();
            QQuickItem *oldTop = m_stack->currentItem();
            if (op == QLatin1String("~")) {
                QVERIFY(settle());
                checkRest();
                continue;
            }
            if (op == QLatin1String("push")) {
                const QString label = QStringLiteral("s%1").arg(made.size() + 1);
                QQuickItem *screen = push(label);
                QVERIFY(screen);
                made[label] = screen;
                QCOMPARE(m_stack->depth(), before + 1);
                QCOMPARE(m_stack->currentItem(), screen);
                QCOMPARE(screen->parentItem(), m_stack);
                // Only the first screen is active at once; a later one when its slide ends.
                QCOMPARE(activations(screen), before == 0 ? 1 : 0);
                QCOMPARE(m_stack->busy(), before > 0);
                if (before > 0) {
                    QCOMPARE(m_stack->transition(), ScreenStack::PushTransition);
                    QCOMPARE(m_stack->enterItem(), screen);
                    QCOMPARE(m_stack->exitItem(), oldTop);
                }
            } else {
                const bool wasBusy = m_stack->busy();
                m_stack->pop();
                QCOMPARE(m_stack->depth(), qMax(1, before - 1));
                if (before > 1) {
                    QVERIFY(m_stack->busy());
                    QCOMPARE(m_stack->transition(), ScreenStack::PopTransition);
                    QCOMPARE(m_stack->exitItem(), oldTop);
                    QCOMPARE(m_stack->enterItem(), m_stack->currentItem());
                } else {
                    // Ignored, and a running slide runs on.
                    QCOMPARE(m_stack->currentItem(), oldTop);
                    QCOMPARE(m_stack->busy(), wasBusy);
                }
            }
            // While a slide runs the two screens that move are shown, and nothing else.
            if (m_stack->busy())
                QCOMPARE(shown(), (QSet<QQuickItem *>{m_stack->enterItem(), m_stack->exitItem()}));
        }
        QVERIFY(settle());
        checkRest();
        QCOMPARE(m_stack->depth(), depth);
        QCOMPARE(m_stack->currentItem()->objectName(), top);
        QVERIFY(!m_stack->currentItem()->property("busyWhenActivated").toBool());
        for (const QString &pair : activated.split(QLatin1Char(' '))) {
            const QString label = pair.section(QLatin1Char(':'), 0, 0);
            const int times = pair.section(QLatin1Char(':'), 1).toInt();
            QVERIFY2(made.contains(label), qPrintable(label));
            if (made[label])
                QCOMPARE(activations(made[label]), times);
        }
        // What was popped is destroyed; the rest stays on the stack.
        const QStringList gone = destroyed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            if (gone.contains(it.key()))
                QTRY_VERIFY2(it.value().isNull(), qPrintable(it.key()));
            else
                QVERIFY2(it.value() && it.value()->parentItem() == m_stack, qPrintable(it.key()));
        }
    }

    void propertiesReachTheScreen_data()
    {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<bool>("pushed");
        QVariantMap all{{QStringLiteral("label"), QStringLiteral("a")},
                        {QStringLiteral("words"), QStringList{QStringLiteral("A"), QStringLiteral("B")}}};
        QTest::newRow("required and plain") << all << true;
        QTest::newRow("required left out")
            << QVariantMap{{QStringLiteral("words"), QStringList{QStringLiteral("A")}}} << false;
        QTest::newRow("no such property")
            << QVariantMap{{QStringLiteral("label"), QStringLiteral("a")}, {QStringLiteral("colour"), 1}}
            << false;
    }
    void propertiesReachTheScreen()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(bool, pushed);
        QQuickItem *first = push(QStringLiteral("first"));
        QVERIFY(first);
        if (!pushed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("screen not pushed")));
        QQuickItem *screen = m_stack->push(m_page, properties);
        if (!pushed) {
            // Nothing half made stays behind: the stack is as it was.
            QVERIFY(!screen);
            QCOMPARE(m_stack->depth(), 1);
            QCOMPARE(m_stack->currentItem(), first);
            QVERIFY(!m_stack->busy());
            QCOMPARE(m_stack->childItems().size(), 1);
            // The component still makes screens.
            QVERIFY(push(QStringLiteral("again")));
            QCOMPARE(m_stack->depth(), 2);
            return;
        }
        QVERIFY(screen);
        // Given before the screen completed, on the stack and at its size by then.
        QCOMPARE(screen->property("label").toString(), QStringLiteral("a"));
        QCOMPARE(screen->property("wordsWhenMade").toStringList(), (QStringList{"A", "B"}));
        QVERIFY(screen->property("onStackWhenMade").toBool());
        QCOMPARE(screen->property("madeWidth").toReal(), m_stack->width());
        QCOMPARE(screen->property("madeHeight").toReal(), m_stack->height());
    }

    void nullOrBrokenComponentPushesNothing()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not ready")));
        QVERIFY(!m_stack->push(nullptr));
        QQmlComponent broken(&m_engine);
        broken.setData("import QtQuick\nNoSuchThing {}", QUrl(QStringLiteral("qrc:/broken.qml")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not ready.*NoSuchThing")));
        QVERIFY(!m_stack->push(&broken));
        QCOMPARE(m_stack->depth(), 0);
        QVERIFY(!m_stack->busy());
    }

    // Made a piece at a time while the top screen stays as it is, takes no touch and follows the
    // stack's size; pushed once complete, as push pushes.
    void aScreenMadeOverFramesComesWhenComplete()
    {
        QQuickItem *s1 = push(QStringLiteral("s1"));
        QVERIFY(settle());
        QSignalSpy busy(m_stack, &ScreenStack::busyChanged);
        QVERIFY(
            pushAsync(QStringLiteral("s2"), {{QStringLiteral("words"), QStringList{QStringLiteral("A")}}}));
        QVERIFY(m_stack->making() && m_stack->busy());
        QCOMPARE(busy.count(), 1);
        QCOMPARE(m_stack->depth(), 1);
        QCOMPARE(m_stack->currentItem(), s1);
        const QPoint middle(180, 320);
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(s1->property("presses").toInt(), 0);
        // A banner comes while it is made: it is made at the stack's new size.
        for (int i = 0; i < 100 && !coming(); ++i)
            m_incubation.step();
        QVERIFY(coming() && m_stack->making());
        m_scene->setSize(QSizeF(360, 580));
        const int steps = makeToTheEnd({s1});
        QVERIFY2(steps > 1, qPrintable(QString::number(steps)));
        QTRY_COMPARE(m_stack->depth(), 2);
        auto *s2 = m_stack->currentItem();
        QCOMPARE(s2->objectName(), QStringLiteral("s2"));
        QCOMPARE(s2->property("wordsWhenMade").toStringList(), QStringList{QStringLiteral("A")});
        QVERIFY(s2->property("onStackWhenMade").toBool());
        QCOMPARE(s2->property("madeHeight").toReal(), 580.0);
        // Then it slides in like any pushed screen; busy the whole time, announced once.
        QCOMPARE(m_stack->transition(), ScreenStack::PushTransition);
        QCOMPARE(m_stack->enterItem(), s2);
        QCOMPARE(m_stack->exitItem(), s1);
        QCOMPARE(shown(), (QSet<QQuickItem *>{s1, s2}));
        QVERIFY(m_stack->busy());
        QCOMPARE(busy.count(), 1);
        QVERIFY(settle());
        checkRest();
        QCOMPARE(busy.count(), 2);
        QCOMPARE(activations(s2), 1);
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(s2->property("presses").toInt(), 1);
    }

    // Left to itself the stack makes the screen in pieces of its own as the event loop is free,
    // also when the engine's incubation controller never incubates.
    void aScreenMadeOverFramesComesByItself()
    {
        m_stack->setPieceMs(5);
        QQuickItem *s1 = push(QStringLiteral("s1"));
        QVERIFY(settle());
        QVERIFY(pushAsync(QStringLiteral("s2")));
        QVERIFY(m_stack->making());
        QCOMPARE(m_stack->currentItem(), s1);
        QTRY_COMPARE(m_stack->depth(), 2);
        QVERIFY(!m_stack->making());
        QCOMPARE(m_stack->currentItem()->objectName(), QStringLiteral("s2"));
        QVERIFY(settle());
        checkRest();
    }

    void theFirstScreenMadeOverFramesShowsAtOnce()
    {
        QVERIFY(pushAsync(QStringLiteral("s1")));
        QCOMPARE(makeToTheEnd({}) > 1, true);
        QTRY_COMPARE(m_stack->depth(), 1);
        QVERIFY(!m_stack->busy());
        checkRest();
        QCOMPARE(activations(m_stack->currentItem()), 1);
        QVERIFY(!m_stack->currentItem()->property("busyWhenActivated").toBool());
    }

    // While a screen is made: a pop drops it (nothing moves), another push is ignored, and the
    // stack may go; what was half made goes too, and the component still makes screens.
    void whileAScreenIsMade_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("stepsFirst");
        QTest::newRow("pop before its first piece") << "pop" << 0;
        QTest::newRow("pop half made") << "pop" << 2;
        QTest::newRow("pop when complete, before its push") << "pop" << 1000;
        QTest::newRow("push") << "push" << 2;
        QTest::newRow("pushAsync") << "pushAsync" << 2;
        QTest::newRow("the stack goes") << "stack goes" << 2;
    }
    void whileAScreenIsMade()
    {
        QFETCH(QString, op);
        QFETCH(int, stepsFirst);
        QQuickItem *s1 = push(QStringLiteral("s1"));
        QVERIFY(settle());
        QVERIFY(pushAsync(QStringLiteral("s2")));
        for (int i = 0; i < stepsFirst && m_stack->making(); ++i)
            m_incubation.step();
        const QPointer<QQuickItem> halfMade = coming();
        QCOMPARE(halfMade.isNull(), stepsFirst == 0);
        QVERIFY(m_stack->making());

        if (op == QLatin1String("stack goes")) {
            const QPointer<ScreenStack> stack = m_stack;
            delete m_scene;
            m_scene = nullptr;
            QVERIFY(!stack);
            QTRY_VERIFY(!halfMade);
            return;
        }
        if (op == QLatin1String("pop")) {
            QSignalSpy busy(m_stack, &ScreenStack::busyChanged);
            m_stack->pop();
            QVERIFY(!m_stack->making());
            QCOMPARE(busy.count(), 1);
            checkRest();
            QCOMPARE(m_stack->currentItem(), s1);
            QTRY_VERIFY(!halfMade);
            QCOMPARE(m_stack->childItems().size(), 1);
            // Its queued push, if any, finds nothing to push.
            QVERIFY(runFor(40));
            QCOMPARE(m_stack->depth(), 1);
        } else {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("being made: ignored")));
            if (op == QLatin1String("push"))
                QVERIFY(!push(QStringLiteral("s3")));
            else
                QVERIFY(!pushAsync(QStringLiteral("s3")));
            QVERIFY(m_stack->making());
            QVERIFY(makeToTheEnd({s1}) >= 0);
            QTRY_COMPARE(m_stack->depth(), 2);
            QCOMPARE(m_stack->currentItem()->objectName(), QStringLiteral("s2"));
            QVERIFY(settle());
            checkRest();
            return;
        }
        QVERIFY(pushAsync(QStringLiteral("s3")));
        QVERIFY(makeToTheEnd({s1}) >= 0);
        QTRY_COMPARE(m_stack->depth(), 2);
        QCOMPARE(m_stack->currentItem()->objectName(), QStringLiteral("s3"));
    }

    // Made wrong: nothing is pushed and nothing half made stays behind.
    void aScreenMadeWrongOverFramesPushesNothing()
    {
        QQuickItem *s1 = push(QStringLiteral("s1"));
        QVERIFY(settle());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("screen not pushed")));
        QVERIFY(m_stack->pushAsync(m_page, {{QStringLiteral("words"), QStringList{QStringLiteral("A")}}}));
        QVERIFY(makeToTheEnd({s1}) >= 0);
        QTRY_VERIFY(!m_stack->busy());
        QCOMPARE(m_stack->depth(), 1);
        checkRest();
        QTRY_COMPARE(m_stack->childItems().size(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not ready")));
        QVERIFY(!m_stack->pushAsync(nullptr));
        QVERIFY(!m_stack->busy());
    }

    void touchesWaitForTheSlide()
    {
        QQuickItem *s1 = push(QStringLiteral("s1"));
        const QPoint middle(180, 320);
        // A finger comes down on the first screen and the second is pushed before it lifts: the
        // lift still reaches the first (nothing stays pressed), the press during the slide does not.
        QTest::mousePress(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(s1->property("presses").toInt(), 1);
        QQuickItem *s2 = push(QStringLiteral("s2"));
        QVERIFY(m_stack->busy());
        QTest::mouseRelease(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(s1->property("releases").toInt(), 1);
        QVERIFY(!itemfinder::find(s1, QStringLiteral("s1Area"))->property("pressed").toBool());
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(s1->property("presses").toInt(), 1);
        QCOMPARE(s2->property("presses").toInt(), 0);
        // At rest the top screen takes the finger, the hidden one below does not.
        QVERIFY(settle());
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(s2->property("presses").toInt(), 1);
        QCOMPARE(s1->property("presses").toInt(), 1);
    }

    void screensFollowTheStackSize()
    {
        QQuickItem *s1 = push(QStringLiteral("s1"));
        QQuickItem *s2 = push(QStringLiteral("s2"));
        QVERIFY(m_stack->busy());
        // A banner comes while the second slides in.
        m_scene->setSize(QSizeF(360, 580));
        for (QQuickItem *s : {s1, s2})
            QCOMPARE(s->size(), QSizeF(360, 580));
        QVERIFY(settle());
        checkRest();
        m_stack->pop();
        m_scene->setSize(QSizeF(320, 500));
        QCOMPARE(s1->size(), QSizeF(320, 500));
        QVERIFY(settle());
        checkRest();
        QQuickItem *s3 = push(QStringLiteral("s3"));
        QCOMPARE(s3->property("madeWidth").toReal(), 320.0);
        QCOMPARE(s3->property("madeHeight").toReal(), 500.0);
    }

    // The slide as drawn: the new screen comes in from the right while the old one leaves to the
    // left, and back on a pop; 400 ms with a decelerating curve. Pictures go to the screenshot
    // folder for a person to look at.
    void slideAsDrawn()
    {
        const QColor yellow(QStringLiteral("#F4B400"));
        const QColor blue(QStringLiteral("#3B82C4"));
        push(QStringLiteral("home"));
        const QImage rest = m_window.grabWindow();
        QCOMPARE(at(rest, 2), yellow);
        QCOMPARE(at(rest, 357), yellow);

        QQuickItem *second = push(QStringLiteral("lesson"), {{QStringLiteral("color"), blue}});
        QVERIFY(second);
        // A quarter of the time in, OutCubic has moved them 58 % of the way: the new screen's
        // left edge at 360 * 0.42 = 152, the old one's right part beside it, no gap between.
        QVERIFY(runFor(100));
        const QImage pushing = m_window.grabWindow();
        QVERIFY(m_stack->busy());
        QVERIFY2(qAbs(firstColumn(pushing, blue) - 152) <= 2,
                 qPrintable(QString::number(firstColumn(pushing, blue))));
        QCOMPARE(at(pushing, 0), yellow);
        QCOMPARE(at(pushing, firstColumn(pushing, blue) - 1), yellow);
        QCOMPARE(at(pushing, 359), blue);
        QVERIFY(runFor(320));
        QVERIFY(!m_stack->busy());
        const QImage pushed = m_window.grabWindow();
        QCOMPARE(at(pushed, 2), blue);

        // Back: the old screen comes in from the left, the top one leaves to the right.
        m_stack->pop();
        QVERIFY(runFor(100));
        const QImage popping = m_window.grabWindow();
        QVERIFY2(qAbs(firstColumn(popping, blue) - 208) <= 2,
                 qPrintable(QString::number(firstColumn(popping, blue))));
        QCOMPARE(at(popping, 0), yellow);
        QCOMPARE(at(popping, 359), blue);
        QVERIFY(runFor(320));
        QVERIFY(!m_stack->busy());
        QCOMPARE(at(m_window.grabWindow(), 357), yellow);

        const QString dir = QStringLiteral(MURRIN_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        QVERIFY(rest.save(dir + QStringLiteral("/stack-rest.png")));
        QVERIFY(pushing.save(dir + QStringLiteral("/stack-pushing.png")));
        QVERIFY(popping.save(dir + QStringLiteral("/stack-popping.png")));
    }
};

QTEST_MAIN(TestScreenStack)
#include "tst_screenstack.moc"
