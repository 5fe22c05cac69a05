#pragma once

#include <QtPlugin>

#include "plainevent.h"

class QQuickItem;

namespace views {

// An item that handles the bubbling events of the views it holds (the owner of a list handles
// what its rows send). It sees every bubbling event that passes and tells whether it took it.
class IBubbleReceiver {
public:
    virtual ~IBubbleReceiver() = default;
    // The event is read while it is handled: senders send the same object again later.
    virtual bool bubbled(PlainEvent *event) = 0;
};

// Dispatches a bubbling event: it travels from the sender up through its parent items, and every
// ancestor that is an IBubbleReceiver sees it, nearest first. Returns how many took it.
int bubbleEvent(QQuickItem *from, PlainEvent *event);

} // namespace views

#define IBubbleReceiver_iid "murrin.IBubbleReceiver"
Q_DECLARE_INTERFACE(views::IBubbleReceiver, IBubbleReceiver_iid)
