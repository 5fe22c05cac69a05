/*
 * Climbs the parent chain from just above the sender to the top, and a receiver taking the event
 * doesn't stop it.
 */
#include "bubble.h"

#include <QQuickItem>

namespace views {

int bubbleEvent(QQuickItem *from, PlainEvent *event)
{
    if (!event)
        return 0;
    int handled = 0;
    for (QQuickItem *item = from ? from->parentItem() : nullptr; item; item = item->parentItem())
        if (auto *receiver = qobject_cast<IBubbleReceiver *>(item))
            handled += receiver->bubbled(event) ? 1 : 0;
    return handled;
}

} // namespace views
