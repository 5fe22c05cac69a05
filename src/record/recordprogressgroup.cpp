/*
 * Keeps the active state of two play buttons and the fraction of each one's bar. A press passes
 * through setButtons and then send, so receivers of the event find the new state in place.
 * changeBtnState, cleanAll and direct setButtons calls change the buttons without sending an
 * event.
 */
#include "recordprogressgroup.h"

#include <algorithm>

#include "notifyingsetter.h"

RecordProgressGroup::RecordProgressGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

MURRIN_NOTIFYING_SETTER(RecordProgressGroup, setPlayEnabled, m_playEnabled, playEnabledChanged)

void RecordProgressGroup::setPlayNum(double v)
{
    // Clamped before the comparison, so 1.2 after 1.0 counts as no change.
    v = std::clamp(v, 0.0, 1.0);
    if (v == m_playNum)
        return;
    m_playNum = v;
    emit playNumChanged();
}

void RecordProgressGroup::setRecordNum(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    if (v == m_recordNum)
        return;
    m_recordNum = v;
    emit recordNumChanged();
}

void RecordProgressGroup::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() == oldGeometry.width())
        return;
    // The bar lengths depend on the width but notify through these signals: a fraction of 0.5 goes
    // from 100 to 150 when the width grows from 400 to 600. A change of height alone needs
    // neither.
    emit playNumChanged();
    emit recordNumChanged();
}

void RecordProgressGroup::setButtons(bool musicActive, bool recordActive)
{
    if (musicActive == m_musicActive && recordActive == m_recordActive)
        return;
    m_musicActive = musicActive;
    m_recordActive = recordActive;
    emit buttonsChanged();
}

void RecordProgressGroup::send(const QString &what)
{
    if (!m_event)
        m_event = new views::As::CustomEvent(views::As::CustomEvent::RECORD_PLAY_CONTROL, false, false, this);
    m_event->recordPlayControl = what;
    emit recordPlayControl(m_event);
}

void RecordProgressGroup::musicPress()
{
    if (!m_playEnabled)
        return;
    if (m_musicActive) {
        setButtons(false, m_recordActive);
        send(MUSIC_STOP);
    } else {
        // Starting one sound marks the other idle, and only the start is reported, with no
        // separate stop for the other.
        setButtons(true, false);
        send(MUSIC_PLAY);
    }
}

void RecordProgressGroup::recordPress()
{
    // A hidden take button ignores presses even while playing is enabled.
    if (!m_playEnabled || !m_recordVisible)
        return;
    if (m_recordActive) {
        setButtons(m_musicActive, false);
        send(RECORD_STOP);
    } else {
        setButtons(false, true);
        send(RECORD_PLAY);
    }
}

void RecordProgressGroup::changeBtnState(const QString &state)
{
    // A state not named here leaves both buttons as they are.
    if (state == QLatin1String("recordOver"))
        setButtons(false, true);
    else if (state == QLatin1String("recordStart") || state == QLatin1String("recordPlayOver") ||
             state == QLatin1String("musicPlayOver"))
        setButtons(false, false);
}

void RecordProgressGroup::cleanAll()
{
    setRecordVisiable(false);
    // The model's button turns active here, but no MUSIC_PLAY is sent.
    setButtons(true, false);
    setPlayNum(0);
    setRecordNum(0);
}

void RecordProgressGroup::setRecordVisiable(bool visible)
{
    if (visible == m_recordVisible)
        return;
    m_recordVisible = visible;
    emit recordVisibleChanged();
}
