/*
 * Holds one letter's record and selection state, and announces each new selection twice with the
 * same event object: first by its own signal, then up the parent chain. Tapping only plays the
 * sound and leaves the selection alone.
 */
#include "abcitemrender.h"

#include "bubble.h"
#include "customplaymp3.h"
#include "event_customevent.h"

ABCItemRender::ABCItemRender(QQuickItem *parent) : QQuickItem(parent)
{
}

void ABCItemRender::setRecord(const QVariantMap &record)
{
    if (m_record == record)
        return;
    m_record = record;
    emit recordChanged();
}

QColor ABCItemRender::captionColor() const
{
    return m_selected ? QColor(0x4E, 0x73, 0xD1) : QColor(0xA6, 0xB9, 0xE8);
}

void ABCItemRender::setIsSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit isSelectedChanged();
    if (!selected)
        return;
    // One event object per row, sent again with the row's letter at every selection.
    if (!m_event)
        m_event = new views::event::CustomEvent(views::event::CustomEvent::SELECT_ABC, true, false, this);
    // Filled in before sending, since the signal's listeners and the bubbling receivers both read
    // it from this object.
    m_event->abcItemWord = text();
    emit selectABC(m_event);
    views::bubbleEvent(this, m_event);
}

QString ABCItemRender::soundOf(const QString &letter)
{
    return QStringLiteral("Asset/Music/") + letter.toUpper() + QStringLiteral(".mp3");
}

void ABCItemRender::tap()
{
    // A record without "text" has no letter to say.
    if (text().isEmpty())
        return;
    CustomPlayMp3::getStance()->playMp3(soundOf(text()));
}
