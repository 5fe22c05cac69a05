#include "recordcontrolgroup.h"

#include "notifyingsetter.h"

RecordControlGroup::RecordControlGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

MURRIN_NOTIFYING_SETTER(RecordControlGroup, setRecordShows, m_recordShows, recordShowsChanged)
MURRIN_NOTIFYING_SETTER(RecordControlGroup, setControlState, m_controlState, controlStateChanged)
MURRIN_NOTIFYING_SETTER(RecordControlGroup, setRecordEnabled, m_recordEnabled, recordEnabledChanged)

void RecordControlGroup::send(const QString &what)
{
    // One event object, sent again with each press.
    if (!m_event)
        m_event = new views::As::CustomEvent(views::As::CustomEvent::RECORD_CONTROL, true, false, this);
    m_event->recordControlWhat = what;
    emit recordControl(m_event);
}

void RecordControlGroup::recordPress()
{
    if (!m_recordEnabled || m_controlState == RECORD_DOWN)
        return;
    setRecordShows(RECORDING_PNG);
    setControlState(RECORD_DOWN);
    send(RECORD_DOWN);
}

void RecordControlGroup::recordRelease()
{
    // Only a press in progress ends; a second lift, or a slide after the lift, sends nothing.
    if (m_controlState != RECORD_DOWN)
        return;
    setRecordShows(RE_RECORD_PNG);
    setControlState(RECORD_UP);
    send(RECORD_UP);
}

void RecordControlGroup::preTap()
{
    // Hidden buttons take no touches, and nobody leaves a line while it is being recorded.
    if (!m_preVisible || m_controlState == RECORD_DOWN)
        return;
    setRecordShows(START_RECORD_PNG);
    send(PRE_RECORD);
}

void RecordControlGroup::nextTap()
{
    if (!m_nextVisible || m_controlState == RECORD_DOWN)
        return;
    setRecordShows(START_RECORD_PNG);
    send(NEXT_RECORD);
}

void RecordControlGroup::clean()
{
    setRecordShows(START_RECORD_PNG);
    setControlState(RECORD_UP);
}

void RecordControlGroup::setControlVisible(const QString &which)
{
    bool pre = true, next = true;
    if (which == QLatin1String("frist"))
        pre = false;
    else if (which == QLatin1String("last"))
        next = false;
    else if (which == QLatin1String("only"))
        pre = next = false;
    if (pre == m_preVisible && next == m_nextVisible)
        return;
    m_preVisible = pre;
    m_nextVisible = next;
    emit controlVisibleChanged();
}
