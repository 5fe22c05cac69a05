/*
 * Keeps the bar's caption, colour and button visibility, and turns the look's touches into signals
 * for the holder. Setters stay silent when the value is unchanged.
 */
#include "topnavigatorgroup.h"

TopNavigatorGroup::TopNavigatorGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

void TopNavigatorGroup::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void TopNavigatorGroup::setBackVisible(bool visible)
{
    if (m_backVisible == visible)
        return;
    m_backVisible = visible;
    emit backVisibleChanged();
}

void TopNavigatorGroup::setKeyVisible(bool visible)
{
    if (m_keyVisible == visible)
        return;
    m_keyVisible = visible;
    emit keyVisibleChanged();
}

void TopNavigatorGroup::setTopColor(const QColor &color)
{
    if (m_topColor == color)
        return;
    m_topColor = color;
    emit topColorChanged();
}

void TopNavigatorGroup::backTap()
{
    // A hidden button takes no touches.
    if (m_backVisible)
        emit backEvent();
}

void TopNavigatorGroup::keyTap()
{
    // Tested here too, so a touch forwarded while the key is hidden reports nothing.
    if (m_keyVisible)
        emit keyShowEvent();
}

void TopNavigatorGroup::sideBarPress()
{
    // This button has no visibility flag, so every press is passed on.
    emit callOutEvent();
}
