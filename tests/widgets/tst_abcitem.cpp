// The handwriting screen's letter row in its real look, inside a list owned by an item that
// handles "selectABC" the way the handwriting screen does.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "abcitemrender.h"
#include "bubble.h"
#include "customplaymp3.h"
#include "event_customevent.h"
#include "itemfinder.h"

// Receives the bubbling "selectABC" of its rows.
class StripOwner : public QQuickItem, public views::IBubbleReceiver {
    Q_OBJECT
    Q_INTERFACES(views::IBubbleReceiver)
public:
    using QQuickItem::QQuickItem;
    // Copies of the words in order of arrival; a test reads the whole history, not just the latest
    // selection.
    QStringList words;
    // Borrowed pointers, kept only to tell whether two sendings used the same object.
    QList<views::event::CustomEvent *> events;
    bool bubbled(views::PlainEvent *e) override
    {
        auto *event = qobject_cast<views::event::CustomEvent *>(e);
        // A failed cast gives null, so foreign events are turned down before the type is read.
        if (!event || event->type() != views::event::CustomEvent::SELECT_ABC)
            return false;
        // QVERIFY leaves by a plain return, which a function returning bool can't hold; the lambda
        // gives it a void one. If the check fails, neither list grows, yet the event still counts
        // as handled.
        [&] {
            QVERIFY(event->bubbles());
            words << event->abcItemWord; // read while handling: the object is sent again later
            events << event;
        }();
        return true;
    }
};

// Index -1 starts the list with no letter chosen. Four rows of 64 take 256 of the 400 width, so
// all of them fit in view and row(3) can be found without scrolling.
static const char *kStrip = R"(
import QtQuick
import Murrin.Widgets
import WidgetsTest
StripOwner {
    width: 400; height: 80
    ListView {
        objectName: "abcList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        currentIndex: -1
        model: [{ text: "A" }, { text: "a" }, { text: "B" }, { text: "b" }]
        delegate: ABCItem {
            required property var modelData
            required property int index
            objectName: "abc" + index
            width: 64; height: 64
            record: modelData
        }
    }
}
)";

// Engine and window serve all the cases, while the strip is made and deleted around each one, so
// words and events start empty.
class TestAbcItem : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    QQuickWindow m_window;
    StripOwner *m_owner = nullptr;

    QQuickItem *list() const { return itemfinder::find(m_owner, QStringLiteral("abcList")); }
    // Null while the list has not created that row yet, which is what init() waits on.
    ABCItemRender *row(int i) const
    {
        return qobject_cast<ABCItemRender *>(itemfinder::find(m_owner, QStringLiteral("abc%1").arg(i)));
    }

private slots:
    void initTestCase()
    {
        // The type must be known before init() compiles the strip, which imports WidgetsTest.
        qmlRegisterType<StripOwner>("WidgetsTest", 1, 0, "StripOwner");
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_window.resize(400, 80);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }
    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(kStrip, QUrl(QStringLiteral("qrc:/strip_test.qml")));
        m_owner = qobject_cast<StripOwner *>(component.create());
        QVERIFY2(m_owner, qPrintable(component.errorString()));
        // This sets only the visual parent. The window does not own the strip, so cleanup() has to
        // delete it.
        m_owner->setParentItem(m_window.contentItem());
        // The list creates its rows during layout, so the last one is waited for before a test
        // touches any.
        QTRY_VERIFY(row(3));
    }
    void cleanup()
    {
        delete m_owner;
        m_owner = nullptr;
        // The player is reached through a static getter and outlives the strip, so it is cleaned
        // separately.
        CustomPlayMp3::getStance()->cleanMp3();
    }

    void unselectedRowsArePale()
    {
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(row(i)->captionColor(), QColor(QStringLiteral("#A6B9E8")));
            QVERIFY(!row(i)->selectVisible());
        }
        // Building the rows must not send anything by itself.
        QVERIFY(m_owner->words.isEmpty());
        QCOMPARE(row(1)->text(), QStringLiteral("a"));
    }

    void selectionByProgramSendsSelectABC()
    {
        // Set by property name, without a tap. The word is compared at once, so the event has to
        // arrive during this call.
        list()->setProperty("currentIndex", 2);
        QCOMPARE(m_owner->words, QStringList{QStringLiteral("B")});
        QCOMPARE(row(2)->captionColor(), QColor(QStringLiteral("#4E73D1")));
        QVERIFY(row(2)->selectVisible());
        // The next letter, as the handwriting screen's next button does.
        list()->setProperty("currentIndex", 3);
        // The full history shows that row 2 sends nothing when it loses the selection.
        QCOMPARE(m_owner->words, (QStringList{QStringLiteral("B"), QStringLiteral("b")}));
        QCOMPARE(row(2)->captionColor(), QColor(QStringLiteral("#A6B9E8")));
        QVERIFY(!row(2)->selectVisible());
        // Each row makes its event once and sends it again.
        list()->setProperty("currentIndex", 2);
        QCOMPARE(m_owner->words.last(), QStringLiteral("B"));
        // Entries 0 and 2 both come from row 2, entry 1 from row 3.
        QCOMPARE(m_owner->events.at(0), m_owner->events.at(2));
        QVERIFY(m_owner->events.at(0) != m_owner->events.at(1));
    }

    void tapSaysTheLetterAndSelectsTheRow()
    {
        itemfinder::tap(row(3));
        // The small letter plays the capital's file, while the word sent stays "b".
        QCOMPARE(CustomPlayMp3::getStance()->mp3Url(), QStringLiteral("Asset/Music/B.mp3"));
        QCOMPARE(list()->property("currentIndex").toInt(), 3);
        // Exactly one entry: the tap and the selection it causes must not each send an event.
        QCOMPARE(m_owner->words, QStringList{QStringLiteral("b")});
        itemfinder::tap(row(0));
        QCOMPARE(CustomPlayMp3::getStance()->mp3Url(), QStringLiteral("Asset/Music/A.mp3"));
        QCOMPARE(m_owner->words.last(), QStringLiteral("A"));
    }

    void soundOf_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("sound");
        QTest::newRow("capital") << "Q"
                                 << "Asset/Music/Q.mp3";
        QTest::newRow("small") << "q"
                               << "Asset/Music/Q.mp3";
    }
    void soundOf()
    {
        QFETCH(QString, letter);
        QFETCH(QString, sound);
        // Called on the class, so the mapping is tested apart from any row or player.
        QCOMPARE(ABCItemRender::soundOf(letter), sound);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Holds a QQuickWindow as a member, so it can only be created once app exists.
    TestAbcItem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_abcitem.moc"
