#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An on/off slide switch. The track (slot) and the knob (slide) are items of its look; the
// switch decides where the knob stands, follows a drag, and tells "on" / "off" when it changes.
class CustomSlideButton : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Shadows QQuickItem's view state: for a switch the state is "on" or "off".
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY slideStateChanged)
    Q_PROPERTY(QQuickItem *slot READ slot WRITE setSlot NOTIFY slotChanged)
    Q_PROPERTY(QQuickItem *slide READ slide WRITE setSlide NOTIFY slideChanged)
    Q_PROPERTY(int slideDuration READ slideDuration WRITE setSlideDuration NOTIFY slideDurationChanged)
    Q_PROPERTY(QColor backRectColor READ backRectColor NOTIFY backRectColorChanged)
    // Where the knob stands (x in the switch); the look glides to it unless a drag is on.
    Q_PROPERTY(qreal slideX READ slideX NOTIFY slideXChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    // False after cleanEvent(): the look stops forwarding touches.
    Q_PROPERTY(bool touchable READ touchable NOTIFY touchableChanged)
public:
    static inline const QString STS_ON = QStringLiteral("on");
    static inline const QString STS_OFF = QStringLiteral("off");

    explicit CustomSlideButton(QQuickItem *parent = nullptr);

    QString state() const { return m_state; }
    void setState(const QString &state);
    QQuickItem *slot() const { return m_slot; }
    void setSlot(QQuickItem *item);
    QQuickItem *slide() const { return m_slide; }
    void setSlide(QQuickItem *item);
    int slideDuration() const { return m_slideDuration; }
    void setSlideDuration(int ms);
    QColor backRectColor() const { return m_state == STS_ON ? QColor(0x4D, 0xD9, 0x63) : QColor(Qt::white); }
    qreal slideX() const { return m_slideX; }
    bool dragging() const { return m_dragging; }
    bool touchable() const { return m_touchable; }

    // Touches, in the switch's own coordinates. A press anywhere on the switch reports touchDown;
    // a press on the knob also grabs it.
    Q_INVOKABLE void pressSwitch();
    Q_INVOKABLE void pressKnob(qreal pointerX);
    Q_INVOKABLE void movePointer(qreal pointerX);
    Q_INVOKABLE void release();

    // Drops the drag and tap handling.
    Q_INVOKABLE void cleanEvent();

    // Moves under this distance (pixels) are a shaking finger, not a drag.
    static qreal dragSlop();

signals:
    void on();
    void off();
    void slideStateChanged();
    void slotChanged();
    void slideChanged();
    void slideDurationChanged();
    void backRectColorChanged();
    void slideXChanged();
    void draggingChanged();
    void touchableChanged();
    // A finger came down on the switch / was lifted from it (whatever it changed).
    void touchDown();
    void touchUp();

private:
    qreal leftEnd() const;
    qreal rightEnd() const;
    void placeKnob();
    void setSlideX(qreal x);
    void setDragging(bool on);
    void watch(QQuickItem *item);

    QString m_state = STS_OFF;
    QPointer<QQuickItem> m_slot;
    QPointer<QQuickItem> m_slide;
    int m_slideDuration = 200;
    qreal m_slideX = 0;
    bool m_dragging = false;
    bool m_pressed = false;
    bool m_tapArmed = false;
    qreal m_grabOffset = 0;
    qreal m_pressX = 0;
    bool m_touchable = true;
};
