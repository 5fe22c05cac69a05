/*
 * Checks that clone() of both event classes carries every payload property, and pins their type
 * texts and default flags. The clone check walks Qt's meta-object instead of naming fields, so a
 * property added later is covered without a change here, and one that clone() forgets fails the
 * comparison in the second loop.
 */
#include <QMetaProperty>
#include <QTest>

#include "as_customevent.h"
#include "event_customevent.h"

// Sets every payload property to a distinct value, clones, and checks every one arrived.
template <typename Event> void checkCloneCarriesEverything()
{
    // Both flags are true because they default to false, so a clone that dropped them would show.
    Event original(Event::TOP_CHOOSE, true, true);
    const QMetaObject *meta = original.metaObject();
    int payload = 0;
    // Inherited properties come first in the index, so starting at the base class's count leaves
    // just the event's own.
    for (int i = views::PlainEvent::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        QVariant v;
        // The index goes into each value: property 12 gets "v12", 112 or 12.5 by type. Two fields
        // of one type that were swapped in clone() therefore differ.
        switch (p.metaType().id()) {
        case QMetaType::QString:
            v = QStringLiteral("v%1").arg(i);
            break;
        case QMetaType::UInt:
            v = quint32(100 + i);
            break;
        case QMetaType::Double:
            v = 0.5 + i;
            break;
        default:
            v = QVariantMap{{QStringLiteral("i"), i}};
        }
        // write() returns false for a read-only property or a value that does not convert, so a
        // type the switch cannot serve fails here.
        QVERIFY(p.write(&original, v));
        ++payload;
    }
    // With no properties found both loops would pass without testing anything.
    QVERIFY(payload >= 14);
    // The caller owns the clone.
    std::unique_ptr<Event> copy(original.clone());
    QCOMPARE(copy->type(), original.type());
    QCOMPARE(copy->bubbles(), true);
    QCOMPARE(copy->cancelable(), true);
    for (int i = views::PlainEvent::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        QCOMPARE(p.read(copy.get()), p.read(&original));
    }
}

class TestEvents : public QObject {
    Q_OBJECT

private slots:
    void lessonCloneCarriesEveryField() { checkCloneCarriesEverything<views::As::CustomEvent>(); }
    void handwritingCloneCarriesEveryField() { checkCloneCarriesEverything<views::event::CustomEvent>(); }

    void flagsDefaultToFalse()
    {
        views::As::CustomEvent e(views::As::CustomEvent::MOVE_END);
        QCOMPARE(e.type(), QStringLiteral("moveEnd"));
        QVERIFY(!e.bubbles());
        QVERIFY(!e.cancelable());
    }

    void typeTexts()
    {
        using L = views::As::CustomEvent;
        using H = views::event::CustomEvent;
        const QStringList lesson{L::TOP_CHOOSE,       L::MOVE_END,       L::CONTROL_PLAY,
                                 L::END_CONTROL_PLAY, L::CHANGE_SUB,     L::CHOOSE_WORD,
                                 L::END_WORD_CHOOSE,  L::RECORD_CONTROL, L::RECORD_PLAY_CONTROL,
                                 L::SLIDE_BAR_CLICK,  L::SUB_ITEM_CLICK, L::PLAY_VIDEO};
        QCOMPARE(lesson, (QStringList{"topChoose", "moveEnd", "controlPlay", "endControlPlay", "changeSub",
                                      "chooseWord", "endWordChoose", "recordControl", "recordPlayControl",
                                      "slideBarClick", "subItemClick", "playVideo"}));
        QCOMPARE(H::PLAY_SUB_LIKE, QStringLiteral("playSubLike"));
        QCOMPARE(H::SELECT_ABC, QStringLiteral("selectABC"));
        // Fields each class carries and the other does not.
        QVERIFY(L::staticMetaObject.indexOfProperty("videoUrl") >= 0);
        // indexOfProperty() also searches base classes and gives -1 for an unknown name, so the
        // shared base must not declare these either.
        QVERIFY(H::staticMetaObject.indexOfProperty("videoUrl") < 0);
        QVERIFY(H::staticMetaObject.indexOfProperty("abcItemWord") >= 0);
        QVERIFY(L::staticMetaObject.indexOfProperty("abcItemWord") < 0);
    }
};

QTEST_GUILESS_MAIN(TestEvents)
#include "tst_events.moc"
