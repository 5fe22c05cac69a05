/*
 * Shows one row of a SubGroup without storing its selection: isSelected compares the row's index
 * with the list's on demand. A change of index, of list or of the list's selection is therefore
 * announced here.
 */
#include "subitemrender.h"

#include "subgroup.h"

subItemRender::subItemRender(QQuickItem *parent) : QQuickItem(parent)
{
}

void subItemRender::setRecord(const QVariantMap &record)
{
    if (m_record == record)
        return;
    m_record = record;
    emit recordChanged();
}

void subItemRender::setItemIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit itemIndexChanged();
    emit isSelectedChanged();
}

void subItemRender::setList(SubGroup *list)
{
    if (m_list == list)
        return;
    // Without this, the former list would keep triggering this row's isSelectedChanged.
    disconnect(m_selection);
    m_list = list;
    if (list)
        m_selection = connect(list, &SubGroup::currentIndexChanged, this, &subItemRender::isSelectedChanged);
    emit listChanged();
    emit isSelectedChanged();
}

bool subItemRender::isSelected() const
{
    return m_list && m_index >= 0 && m_list->currentIndex() == m_index;
}

void subItemRender::tap()
{
    if (!m_list)
        return;
    // One event serves every tap, so subItemNum holds only until the next one.
    if (!m_event)
        m_event = new views::As::CustomEvent(views::As::CustomEvent::SUB_ITEM_CLICK, true, false, this);
    m_event->subItemNum = quint32(m_index);
    m_list->rowTapped(m_index, m_event);
}
