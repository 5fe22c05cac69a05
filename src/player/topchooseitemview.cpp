/*
 * Keeps the selected tab and derives each tab's picture and two colours from it, so a single
 * lastClickGroupChanged refreshes both tabs. Only tap moves the selection.
 */
#include "topchooseitemview.h"

#include "assets.h"

TopChooseItemView::TopChooseItemView(QQuickItem *parent) : QQuickItem(parent)
{
}

void TopChooseItemView::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    emit lockedChanged();
}

QUrl TopChooseItemView::pictureOf(const QString &tab) const
{
    const bool selected = tab == m_lastClickGroup;
    // With learn selected, the names are playBlue.png and recordWhite.png.
    const QString name = (tab == LEARN ? QStringLiteral("play") : QStringLiteral("record")) +
                         (selected ? QStringLiteral("Blue.png") : QStringLiteral("White.png"));
    return platform::Assets::url(QStringLiteral("Asset/classViewAsset/") + name);
}

QColor TopChooseItemView::backOf(const QString &tab) const
{
    return tab == m_lastClickGroup ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x41, 0xC4, 0xF4);
}

QColor TopChooseItemView::labelOf(const QString &tab) const
{
    return tab == m_lastClickGroup ? QColor(0x1F, 0x96, 0xD8) : QColor(0xFF, 0xFF, 0xFF);
}

void TopChooseItemView::tap(const QString &tab)
{
    // An unknown name is refused because it would leave both tabs drawn as unselected.
    if (m_locked || tab == m_lastClickGroup || (tab != LEARN && tab != RECORD))
        return;
    // Stored before topChoose goes out, so a receiver that reads lastClickGroup gets the new tab.
    m_lastClickGroup = tab;
    emit lastClickGroupChanged();
    if (!m_event)
        m_event = new views::As::CustomEvent(views::As::CustomEvent::TOP_CHOOSE, false, false, this);
    m_event->chooseName = tab;
    emit topChoose(m_event);
}
