/*
 * Turns finger positions into a value in seconds, held between 0 and the maximum. A drag runs
 * pressAt, moveTo, release, and m_pressed guards it: a second press, or a move or release without
 * a press, is ignored.
 */
#include "videoslider.h"

#include <cmath>

#include "controlvideogroup.h"

VideoSlider::VideoSlider(QQuickItem *parent) : QQuickItem(parent), m_label(ControlVideoGroup::timeText(0))
{
}

void VideoSlider::setValue(double value)
{
    const double held = std::isfinite(value) ? qBound(0.0, value, m_maximum) : 0.0;
    // Every assignment hands the thumb its label, even an unchanged one.
    m_label = ControlVideoGroup::timeText(held);
    m_value = held;
    emit valueChanged();
}

void VideoSlider::setMaximum(double maximum)
{
    const double m = std::isfinite(maximum) ? qMax(0.0, maximum) : 0.0;
    if (m == m_maximum)
        return;
    m_maximum = m;
    emit maximumChanged();
    // A shrinking maximum takes the value along: 90 of 120 becomes 60 when the maximum drops to
    // 60.
    if (m_value > m_maximum)
        setValue(m_maximum);
    else
        emit valueChanged(); // the position moved
}

void VideoSlider::setPressed(bool on)
{
    if (m_pressed == on)
        return;
    m_pressed = on;
    emit pressedChanged();
}

void VideoSlider::pressAt(double share)
{
    if (m_pressed)
        return;
    setPressed(true);
    emit dragStarted();
    moveTo(share);
}

void VideoSlider::moveTo(double share)
{
    if (!m_pressed)
        return;
    const double before = m_value;
    setValue((std::isfinite(share) ? qBound(0.0, share, 1.0) : 0.0) * m_maximum);
    // A finger held past either end leaves the value unchanged, so no dragMoved follows.
    if (m_value != before)
        emit dragMoved();
}

void VideoSlider::release()
{
    if (!m_pressed)
        return;
    setPressed(false);
    emit dragEnded();
}
