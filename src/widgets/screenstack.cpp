#include "screenstack.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedValueRollback>

Q_LOGGING_CATEGORY(lcScreenStack, "murrin.widgets.screenstack")

ScreenStackAttached::ScreenStackAttached(QObject *parent)
    : QObject(parent), m_item(qobject_cast<QQuickItem *>(parent))
{
    if (m_item)
        connect(m_item, &QQuickItem::parentChanged, this, &ScreenStackAttached::updateView);
    updateView();
}

void ScreenStackAttached::updateView()
{
    ScreenStack *view = m_item ? qobject_cast<ScreenStack *>(m_item->parentItem()) : nullptr;
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

ScreenStack::ScreenStack(QQuickItem *parent) : QQuickItem(parent)
{
}

ScreenStack::~ScreenStack()
{
    // The screens go with the stack; their ends need no bookkeeping.
    for (const auto &screen : std::as_const(m_screens))
        if (screen)
            disconnect(screen, nullptr, this, nullptr);
}

ScreenStackAttached *ScreenStack::qmlAttachedProperties(QObject *object)
{
    return new ScreenStackAttached(object);
}

bool ScreenStack::contains(const QQuickItem *screen) const
{
    return screen && std::any_of(m_screens.cbegin(), m_screens.cend(),
                                 [screen](const QPointer<QQuickItem> &s) { return s == screen; });
}

QQuickItem *ScreenStack::push(QQmlComponent *component, const QVariantMap &properties)
{
    if (m_creating) {
        qCWarning(lcScreenStack) << "push while a screen is being made: ignored";
        return nullptr;
    }
    if (!component || !component->isReady()) {
        qCWarning(lcScreenStack) << "push of a component that is not ready:"
                                 << (component ? component->errorString() : QStringLiteral("null"));
        return nullptr;
    }
    QQmlContext *context = component->creationContext();
    if (!context)
        context = qmlContext(this);
    if (!context && component->engine())
        context = component->engine()->rootContext();

    QQuickItem *screen = nullptr;
    {
        const QScopedValueRollback creating(m_creating, true);
        QObject *object = component->beginCreate(context);
        screen = qobject_cast<QQuickItem *>(object);
        if (!screen) {
            if (object) {
                component->completeCreate();
                delete object;
            }
            qCWarning(lcScreenStack) << "push of a component that makes no item";
            return nullptr;
        }
        // Sized and placed before it completes, so that it lays out once, at its size.
        QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
        screen->setParent(this);
        screen->setSize(size());
        screen->setParentItem(this);
        component->setInitialProperties(screen, properties);
        component->completeCreate();
        if (component->isError()) {
            // A required property left out, or a wrong one given.
            qCWarning(lcScreenStack).noquote() << "screen not pushed:" << component->errorString();
            discard(screen);
            return nullptr;
        }
    }

    QQuickItem *exit = currentItem();
    m_screens.append(screen);
    connect(screen, &QObject::destroyed, this, &ScreenStack::forget);
    emit depthChanged();
    if (!exit) {
        // The first screen shows at once.
        screen->setVisible(true);
        emit currentItemChanged();
        activate(screen);
        return screen;
    }
    begin(PushTransition, screen, exit);
    emit currentItemChanged();
    return screen;
}

void ScreenStack::pop()
{
    if (m_creating) {
        qCWarning(lcScreenStack) << "pop while a screen is being made: ignored";
        return;
    }
    if (m_screens.size() <= 1)
        return;
    QQuickItem *exit = m_screens.takeLast();
    emit depthChanged();
    begin(PopTransition, currentItem(), exit);
    emit currentItemChanged();
}

void ScreenStack::begin(Transition transition, QQuickItem *enter, QQuickItem *exit)
{
    const bool wasBusy = busy();
    settle(exit);
    m_transition = transition;
    m_enter = enter;
    m_exit = exit;
    if (enter)
        enter->setVisible(true);
    if (exit)
        exit->setVisible(true);
    if (!wasBusy) {
        // No touch reaches a screen while it moves.
        setFiltersChildMouseEvents(true);
        emit busyChanged();
    }
    emit transitionChanged();
    // A stack without a look has nothing to slide.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ScreenStack::transitionChanged)))
        transitionEnded();
}

void ScreenStack::settle(QQuickItem *keepShown)
{
    if (m_exit && m_exit != keepShown && !contains(m_exit))
        discard(m_exit); // popped
    QQuickItem *top = currentItem();
    for (const auto &screen : std::as_const(m_screens))
        if (screen && screen != top && screen != keepShown)
            screen->setVisible(false);
    m_transition = NoTransition;
    m_enter = nullptr;
    m_exit = nullptr;
}

void ScreenStack::transitionEnded()
{
    if (!busy())
        return;
    settle(nullptr);
    setFiltersChildMouseEvents(false);
    emit transitionChanged();
    emit busyChanged();
    activate(currentItem());
}

void ScreenStack::activate(QQuickItem *screen)
{
    if (!screen)
        return;
    if (auto *attached =
            qobject_cast<ScreenStackAttached *>(qmlAttachedPropertiesObject<ScreenStack>(screen, false)))
        emit attached->activated();
}

void ScreenStack::discard(QQuickItem *screen)
{
    disconnect(screen, &QObject::destroyed, this, &ScreenStack::forget);
    screen->setVisible(false);
    screen->setParentItem(nullptr);
    // Later: the screen may be the one whose handler popped it.
    screen->deleteLater();
}

void ScreenStack::forget(QObject *)
{
    QQuickItem *top = currentItem();
    const qsizetype was = m_screens.size();
    m_screens.removeAll(nullptr);
    if (m_screens.size() == was)
        return;
    emit depthChanged();
    if (currentItem() != top) {
        if (currentItem())
            currentItem()->setVisible(true);
        emit currentItemChanged();
    }
}

void ScreenStack::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    for (const auto &screen : std::as_const(m_screens))
        if (screen)
            screen->setSize(newGeometry.size());
    if (m_exit && !contains(m_exit))
        m_exit->setSize(newGeometry.size());
}

bool ScreenStack::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    // Set only while a slide runs. A release still reaches its press, which may have pushed.
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
}
