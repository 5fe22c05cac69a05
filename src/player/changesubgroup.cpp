/*
 * Keeps the chosen subtitle mode, derives the option colours from it and hides the item with a
 * single-shot timer. Becoming visible starts the timer, a tap restarts it, and each valid tap ends
 * by emitting changeSub with one reused event.
 */
#include "changesubgroup.h"

namespace {
const QColor kBlue(0x1F, 0x96, 0xD8);
const QColor kWhite(0xFF, 0xFF, 0xFF);
} // namespace

ChangeSubGroup::ChangeSubGroup(QQuickItem *parent) : QQuickItem(parent)
{
    m_timeNum.setSingleShot(true);
    m_timeNum.setInterval(HIDE_MS);
    // Two whole seconds: a coarse timer may end up to 5 % early.
    m_timeNum.setTimerType(Qt::PreciseTimer);
    connect(&m_timeNum, &QTimer::timeout, this, [this] { setVisible(false); });
}

QColor ChangeSubGroup::fillOf(quint32 mode) const
{
    return mode == m_localNum ? kBlue : kWhite;
}

QColor ChangeSubGroup::labelOf(quint32 mode) const
{
    return mode == m_localNum ? kWhite : kBlue;
}

void ChangeSubGroup::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // This change reports effective visibility, so hiding a parent stops the timer too.
    if (change != ItemVisibleHasChanged)
        return;
    if (value.boolValue)
        m_timeNum.start();
    else
        m_timeNum.stop();
}

void ChangeSubGroup::tap(quint32 mode)
{
    if (mode > 2)
        return;
    if (isVisible())
        m_timeNum.start();
    // Tapping the option already chosen skips localNumChanged, but changeSub is still emitted.
    if (m_localNum != mode) {
        m_localNum = mode;
        emit localNumChanged();
    }
    if (!m_event)
        m_event = new views::As::CustomEvent(views::As::CustomEvent::CHANGE_SUB, false, false, this);
    m_event->showSubNum = m_localNum;
    emit changeSub(m_event);
}
