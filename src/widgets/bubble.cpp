#include "bubble.h"

#include <QMetaMethod>
#include <QQuickItem>

namespace views {

namespace {
// The ancestor's handler for the event, if it has one that fits.
QMetaMethod handlerOf(const QObject *target, const QByteArray &type, const QObject *event)
{
    const QMetaObject *meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != type || m.access() == QMetaMethod::Private)
            continue;
        if (m.methodType() != QMetaMethod::Signal && m.methodType() != QMetaMethod::Slot &&
            m.methodType() != QMetaMethod::Method)
            continue;
        if (m.parameterCount() == 0)
            return m;
        if (m.parameterCount() == 1 && event) {
            const QMetaObject *param = m.parameterMetaType(0).metaObject();
            if (param && event->metaObject()->inherits(param))
                return m;
        }
    }
    return {};
}
} // namespace

int bubbleEvent(QQuickItem *from, const QByteArray &type, QObject *event)
{
    int handled = 0;
    for (QQuickItem *item = from ? from->parentItem() : nullptr; item; item = item->parentItem()) {
        const QMetaMethod m = handlerOf(item, type, event);
        if (!m.isValid())
            continue;
        if (m.parameterCount() == 0)
            m.invoke(item, Qt::DirectConnection);
        else
            m.invoke(item, Qt::DirectConnection,
                     QGenericArgument(m.parameterTypeName(0).constData(), &event));
        ++handled;
    }
    return handled;
}

} // namespace views
