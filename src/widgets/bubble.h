#pragma once

#include <QByteArray>
#include <QObject>

class QQuickItem;

namespace views {

// Dispatches a bubbling event: it travels from the sender up through its parent items, and every
// ancestor that offers an invokable method or signal named by the event's type text (taking the
// event object, or nothing) handles it there, nearest first. Returns how many handled it.
int bubbleEvent(QQuickItem *from, const QByteArray &type, QObject *event = nullptr);

} // namespace views
