// The parental gate in its real QML look: the task written in Chinese words, the keypad, a new
// task at every opening and after a wrong answer, cancel, and a modal card over the window.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "itemfinder.h"
#include "parentalgate.h"
#include "testsupport.h"

using itemfinder::find;

// Drives the gate mostly by tapping its drawn keys, and compares what the card shows with what the
// gate object reports. init() builds a fresh scene from this text before each test and each data
// row, with an area under the gate that counts the taps reaching it. The tasks are predictable
// because the gate draws its random numbers from m_random: a test queues fractions, an opening or
// a wrong answer takes the next one, and an empty queue gives 0.0. Tests that tap the card call
// settle() after ask(), so that the keys are in place.
static const char *kScene = R"(
import QtQuick
import Murrin.Widgets
Item {
    width: 414; height: 736
    property int behindTaps: 0
    MouseArea { objectName: "behind"; anchors.fill: parent; onClicked: parent.behindTaps++ }
    ParentalGatePanel { objectName: "gate"; anchors.fill: parent }
}
)";

class TestGate : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    QQuickWindow m_window;
    QQuickItem *m_scene = nullptr;
    // Fractions still to be handed out, first in, first out. A fraction r makes the task 100 + 900
    // * r: 0.3 gives 370, 0.5 gives 550, and the 0.0 of an empty queue gives 100.
    QList<double> m_random;

    ParentalGate *gate() { return qobject_cast<ParentalGate *>(find(m_scene, QStringLiteral("gate"))); }
    // Searches the whole window and not just m_scene, so the card is found wherever in the window
    // it is parented.
    QQuickItem *inWindow(const QString &name) { return find(&m_window, name); }
    // A failing QVERIFY leaves only this helper: a missing or hidden key is recorded as a failure
    // and not tapped, but the calling test runs on.
    void key(int d)
    {
        QQuickItem *k = inWindow(QStringLiteral("gateKey%1").arg(d));
        QVERIFY(k && itemfinder::shown(k));
        itemfinder::tap(k);
    }
    void type(const QString &digits)
    {
        for (QChar c : digits)
            key(c.digitValue());
    }
    bool cardShown()
    {
        QQuickItem *card = inWindow(QStringLiteral("gatePanel"));
        return card && itemfinder::shown(card);
    }
    // The card stands where it is drawn.
    void settle()
    {
        QVERIFY(itemfinder::drawn(&m_window));
        QTest::qWait(30);
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_window.resize(414, 736);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        // The lambda holds this, so cleanupTestCase() has to take it out again before the test
        // object goes.
        testsupport::setGateRandom([this] { return m_random.isEmpty() ? 0.0 : m_random.takeFirst(); });
    }
    void cleanupTestCase()
    {
        // The window's content item is only the visual parent and does not own the scene, so it is
        // deleted here, while window and engine still live.
        delete m_scene;
        testsupport::setGateRandom();
    }
    void init()
    {
        delete m_scene;
        QQmlComponent component(&m_engine);
        component.setData(kScene, QUrl(QStringLiteral("qrc:/gate_test.qml")));
        m_scene = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_scene, qPrintable(component.errorString()));
        m_scene->setParentItem(m_window.contentItem());
        m_random.clear();
    }

    // The rows cover the irregular spots: 10 and 15 drop the leading "one" that 110 keeps, and 105
    // needs a spoken zero for its empty tens.
    void chineseNumbers_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << 0 << "零";
        QTest::newRow("7") << 7 << "七";
        QTest::newRow("10") << 10 << "十";
        QTest::newRow("15") << 15 << "十五";
        QTest::newRow("37") << 37 << "三十七";
        QTest::newRow("90") << 90 << "九十";
        QTest::newRow("100") << 100 << "一百";
        QTest::newRow("105") << 105 << "一百零五";
        QTest::newRow("110") << 110 << "一百一十";
        QTest::newRow("300") << 300 << "三百";
        QTest::newRow("327") << 327 << "三百二十七";
        QTest::newRow("999") << 999 << "九百九十九";
    }
    void chineseNumbers()
    {
        QFETCH(int, n);
        QFETCH(QString, words);
        QCOMPARE(ParentalGate::chineseNumber(n), words);
    }

    void theRightDigitsPass()
    {
        ParentalGate *g = gate();
        QSignalSpy passed(g, &ParentalGate::passed);
        QSignalSpy cancelled(g, &ParentalGate::cancelled);
        m_random = {0.3}; // 100 + 270
        g->ask();
        settle();
        QVERIFY(g->shown());
        QCOMPARE(inWindow(QStringLiteral("gateTitle"))->property("text").toString(),
                 QStringLiteral("请家长验证"));
        QCOMPARE(inWindow(QStringLiteral("gateQuestion"))->property("text").toString(),
                 QStringLiteral("请依次点出：三百七十"));
        QCOMPARE(g->answerLength(), 3);
        // Every key is finger-sized.
        for (int d = 0; d <= 9; ++d) {
            QQuickItem *k = inWindow(QStringLiteral("gateKey%1").arg(d));
            QVERIFY(k->width() >= 48 * 1.15 && k->height() >= 48 * 1.15);
        }
        QVERIFY(inWindow(QStringLiteral("gateCancel"))->height() >= 48 * 1.15);
        // There is no confirm key: two digits only raise typedCount(), and the third one decides.
        key(3);
        key(7);
        QCOMPARE(g->typedCount(), 2);
        QCOMPARE(passed.count(), 0);
        key(0);
        QCOMPARE(passed.count(), 1);
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(!g->shown());
        // The gate's own flag drops at once, while the card is given time to leave the screen.
        QTRY_VERIFY(!cardShown());
    }

    void aWrongAnswerBringsANewTask()
    {
        ParentalGate *g = gate();
        QSignalSpy passed(g, &ParentalGate::passed);
        m_random = {0.3, 0.5}; // 370, then 550
        g->ask();
        settle();
        // Wrong only in its last digit. The refusal takes 0.5 from the queue, hence 550 below.
        type(QStringLiteral("371"));
        QCOMPARE(passed.count(), 0);
        QVERIFY(g->shown());
        QCOMPARE(g->typedCount(), 0);
        QCOMPARE(g->question(), QStringLiteral("请依次点出：五百五十"));
        QVERIFY(!g->hint().isEmpty());
        // The old answer no longer opens it.
        type(QStringLiteral("370"));
        QCOMPARE(passed.count(), 0);
        QVERIFY(g->shown());
        // The queue is empty since 550 was drawn, so this opening asks for 100.
        g->ask();
        m_random.clear();
        type(QStringLiteral("100"));
        QCOMPARE(passed.count(), 1);
    }

    void everyOpeningIsANewTaskAndCancelDoesNothing()
    {
        ParentalGate *g = gate();
        QSignalSpy passed(g, &ParentalGate::passed);
        QSignalSpy cancelled(g, &ParentalGate::cancelled);
        // Two different fractions, 190 and then 820, so the questions must differ if each opening
        // draws anew.
        m_random = {0.1, 0.8};
        g->ask();
        const QString first = g->question();
        settle();
        key(1);
        itemfinder::tap(inWindow(QStringLiteral("gateCancel")));
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(passed.count(), 0);
        QVERIFY(!g->shown());
        g->ask();
        QVERIFY(g->question() != first);
        QCOMPARE(g->typedCount(), 0);
        QVERIFY(g->hint().isEmpty());
        // Digits after cancel count for nothing.
        g->cancel();
        // 8 is the right first digit of 820, so a gate that still listened would count it.
        g->digit(8);
        QCOMPARE(g->typedCount(), 0);
        QCOMPARE(passed.count(), 0);
    }

    void theCardIsModal()
    {
        ParentalGate *g = gate();
        g->ask();
        settle();
        QVERIFY(cardShown());
        // A tap beside the card reaches nothing behind it.
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, QPoint(406, 728));
        QCOMPARE(m_scene->property("behindTaps").toInt(), 0);
        QVERIFY(g->shown());
        g->cancel();
        QTRY_VERIFY(!cardShown());
        // The same spot counts once the card is gone, which shows that the zero above was the
        // card's doing and not a tap that missed.
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(m_scene->property("behindTaps").toInt(), 1);
    }
};

QTEST_MAIN(TestGate)
#include "tst_gate.moc"
