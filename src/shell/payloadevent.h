/*
 * Carries an event's data as plain public fields beside the type text and flags that PlainEvent
 * fixes at construction. Whoever creates the event fills the fields afterwards, and QML reads or
 * writes the same members through the properties. Nothing ties a type text to a field, so each
 * event has the full set, and those not filled stay empty or zero.
 */
#pragma once

#include "plainevent.h"

namespace views {

// The payload fields and type texts that both application event classes carry.
class PayloadEvent : public PlainEvent {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString chooseName MEMBER chooseName)
    Q_PROPERTY(quint32 localPlayNum MEMBER localPlayNum)
    Q_PROPERTY(double localPlayRate MEMBER localPlayRate)
    Q_PROPERTY(QString controlWhat MEMBER controlWhat)
    Q_PROPERTY(QString endControlWhat MEMBER endControlWhat)
    Q_PROPERTY(quint32 showSubNum MEMBER showSubNum)
    Q_PROPERTY(QString chooseWord MEMBER chooseWord)
    Q_PROPERTY(QString endWordChoose MEMBER endWordChoose)
    Q_PROPERTY(QString recordControlWhat MEMBER recordControlWhat)
    Q_PROPERTY(QString recordPlayControl MEMBER recordPlayControl)
    Q_PROPERTY(QString slideBarClickWhat MEMBER slideBarClickWhat)
    Q_PROPERTY(quint32 subItemNum MEMBER subItemNum)
public:
    // Inline makes each text one object for the whole program. They are built during static
    // initialisation, so the initialiser of another file's static object must not count on them
    // being ready.
    static inline const QString TOP_CHOOSE = QStringLiteral("topChoose");
    static inline const QString MOVE_END = QStringLiteral("moveEnd");
    static inline const QString CONTROL_PLAY = QStringLiteral("controlPlay");
    static inline const QString END_CONTROL_PLAY = QStringLiteral("endControlPlay");
    static inline const QString CHANGE_SUB = QStringLiteral("changeSub");
    static inline const QString CHOOSE_WORD = QStringLiteral("chooseWord");
    static inline const QString END_WORD_CHOOSE = QStringLiteral("endWordChoose");
    static inline const QString RECORD_CONTROL = QStringLiteral("recordControl");
    static inline const QString RECORD_PLAY_CONTROL = QStringLiteral("recordPlayControl");
    static inline const QString SLIDE_BAR_CLICK = QStringLiteral("slideBarClick");
    static inline const QString SUB_ITEM_CLICK = QStringLiteral("subItemClick");

    using PlainEvent::PlainEvent;

    // The properties have no change signal, so a QML binding is not re-evaluated when a field is
    // written later.
    QString chooseName;
    quint32 localPlayNum = 0;
    double localPlayRate = 0;
    QString controlWhat;
    QString endControlWhat;
    quint32 showSubNum = 0;
    QString chooseWord;
    QString endWordChoose;
    QString recordControlWhat;
    QString recordPlayControl;
    QString slideBarClickWhat;
    quint32 subItemNum = 0;

protected:
    // Leaves type, bubbles and cancelable alone, since PlainEvent has no setters for them: the
    // copy must be constructed with them. A field added to this class needs a line here too, or
    // copies carry its default value.
    void copyPayloadTo(PayloadEvent *copy) const
    {
        copy->chooseName = chooseName;
        copy->localPlayNum = localPlayNum;
        copy->localPlayRate = localPlayRate;
        copy->controlWhat = controlWhat;
        copy->endControlWhat = endControlWhat;
        copy->showSubNum = showSubNum;
        copy->chooseWord = chooseWord;
        copy->endWordChoose = endWordChoose;
        copy->recordControlWhat = recordControlWhat;
        copy->recordPlayControl = recordPlayControl;
        copy->slideBarClickWhat = slideBarClickWhat;
        copy->subItemNum = subItemNum;
    }
};

} // namespace views
