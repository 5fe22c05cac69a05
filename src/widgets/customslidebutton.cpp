/*
 * Keeps a two-state switch and works out the knob's x from the state, the track and the knob's
 * width. A touch runs pressKnob, movePointer, release: it stays a tap until the finger travels far
 * enough, then becomes a drag. On release a tap flips the state, while a drag picks the nearer
 * side. During a drag the finger alone sets the knob's x, and otherwise placeKnob does.
 */
#include "customslidebutton.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStyleHints>

Q_LOGGING_CATEGORY(lcSwitch, "murrin.widgets.switch")

CustomSlideButton::CustomSlideButton(QQuickItem *parent) : QQuickItem(parent)
{
}

qreal CustomSlideButton::dragSlop()
{
    return QGuiApplication::styleHints()->startDragDistance();
}

void CustomSlideButton::setState(const QString &state)
{
    if (state != STS_ON && state != STS_OFF) {
        qCWarning(lcSwitch) << "a switch is only on or off, not" << state;
        return;
    }
    if (state == m_state)
        return;
    m_state = state;
    emit backRectColorChanged();
    placeKnob();
    emit slideStateChanged();
    // Nobody listening for the name means nothing is sent.
    if (m_state == STS_ON) {
        if (isSignalConnected(QMetaMethod::fromSignal(&CustomSlideButton::on)))
            emit on();
    } else if (isSignalConnected(QMetaMethod::fromSignal(&CustomSlideButton::off))) {
        emit off();
    }
}

void CustomSlideButton::setSlot(QQuickItem *item)
{
    if (m_slot == item)
        return;
    // The replaced item must stop moving the knob when its own geometry changes.
    if (m_slot)
        m_slot->disconnect(this);
    m_slot = item;
    if (m_slot) {
        connect(m_slot, &QQuickItem::xChanged, this, &CustomSlideButton::placeKnob);
        connect(m_slot, &QQuickItem::widthChanged, this, &CustomSlideButton::placeKnob);
    }
    placeKnob();
    emit slotChanged();
}

void CustomSlideButton::setSlide(QQuickItem *item)
{
    if (m_slide == item)
        return;
    if (m_slide)
        m_slide->disconnect(this);
    m_slide = item;
    // Only the knob's size matters here; its x is what this switch sets.
    if (m_slide)
        connect(m_slide, &QQuickItem::widthChanged, this, &CustomSlideButton::placeKnob);
    placeKnob();
    emit slideChanged();
}

void CustomSlideButton::setSlideDuration(int ms)
{
    if (m_slideDuration == ms || ms < 0)
        return;
    m_slideDuration = ms;
    emit slideDurationChanged();
}

qreal CustomSlideButton::leftEnd() const
{
    return m_slot ? m_slot->x() : 0;
}

qreal CustomSlideButton::rightEnd() const
{
    if (!m_slot || !m_slide)
        return leftEnd();
    // A 100 wide track with a 40 wide knob gives 60. The lower limit matters when the knob is
    // wider than the track, because qBound in movePointer needs its minimum not to exceed its
    // maximum.
    return qMax(leftEnd(), m_slot->width() - m_slide->width());
}

void CustomSlideButton::placeKnob()
{
    // A layout change in mid-drag must not pull the knob from the finger, so callers end the drag
    // before placing it.
    if (m_dragging)
        return;
    setSlideX(m_state == STS_ON ? rightEnd() : leftEnd());
}

void CustomSlideButton::setSlideX(qreal x)
{
    // qFuzzyCompare is unreliable when a value is 0, hence the shift by 1.
    if (qFuzzyCompare(m_slideX + 1, x + 1))
        return;
    m_slideX = x;
    emit slideXChanged();
}

void CustomSlideButton::setDragging(bool on)
{
    if (m_dragging == on)
        return;
    m_dragging = on;
    emit draggingChanged();
}

void CustomSlideButton::pressSwitch()
{
    if (!m_touchable)
        return;
    emit touchDown();
}

void CustomSlideButton::pressKnob(qreal pointerX)
{
    if (!m_touchable)
        return;
    m_pressed = true;
    m_tapArmed = true;
    m_pressX = pointerX;
    // Keeps the knob from jumping under the finger: grabbed at 70 while standing at 60, it moves
    // to 40 when the finger reaches 50.
    m_grabOffset = pointerX - m_slideX;
    setDragging(true);
    emit touchDown();
}

void CustomSlideButton::movePointer(qreal pointerX)
{
    if (!m_pressed)
        return;
    if (m_tapArmed && qAbs(pointerX - m_pressX) < dragSlop())
        return;
    // Stays false for the rest of this touch, so returning to the starting point doesn't make it a
    // tap again.
    m_tapArmed = false;
    setSlideX(qBound(leftEnd(), pointerX - m_grabOffset, rightEnd()));
}

void CustomSlideButton::release()
{
    if (!m_touchable)
        return;
    if (m_pressed) {
        m_pressed = false;
        setDragging(false);
        QString next;
        if (m_tapArmed) {
            next = m_state == STS_ON ? STS_OFF : STS_ON;
        } else {
            const qreal knobCentre = m_slideX + (m_slide ? m_slide->width() / 2 : 0);
            const qreal trackCentre = leftEnd() + (m_slot ? m_slot->width() / 2 : 0);
            // With a 100 wide track at 0 and a 40 wide knob, x 25 puts the centre at 45 and gives
            // off; x 30 meets the middle and gives on.
            next = knobCentre < trackCentre ? STS_OFF : STS_ON;
        }
        m_tapArmed = false;
        // setState returns early for an unchanged state and would leave the knob where it was
        // dropped.
        if (next == m_state)
            placeKnob(); // springs back to where it was
        else
            setState(next);
    }
    emit touchUp();
}

void CustomSlideButton::cleanEvent()
{
    if (m_pressed) {
        m_pressed = false;
        m_tapArmed = false;
        setDragging(false);
        placeKnob();
    }
    if (m_touchable) {
        m_touchable = false;
        emit touchableChanged();
    }
}
