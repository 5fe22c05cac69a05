#include "screenstack.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQmlIncubator>
#include <QScopedValueRollback>
#include <functional>

#include "memory.h"

Q_LOGGING_CATEGORY(lcScreenStack, "murrin.widgets.screenstack")

namespace screenstack {
// Makes a screen on the stack and at its size before it completes, so that it lays out once; the
// initial properties are set then too (the base class sets them). Made asynchronously, it stays
// hidden until it is pushed: nothing half made is drawn.
class ScreenIncubator : public QQmlIncubator {
public:
    using Done = std::function<void(ScreenIncubator *)>;
    ScreenIncubator(ScreenStack *stack, IncubationMode mode, Done done = {})
        : QQmlIncubator(mode), m_stack(stack), m_done(std::move(done))
    {
    }

    // What was made, also when it came out wrong.
    QPointer<QObject> made;

protected:
    void setInitialState(QObject *object) override
    {
        made = object;
        if (auto *screen = qobject_cast<QQuickItem *>(object)) {
            QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
            screen->setParent(m_stack);
            screen->setSize(m_stack->size());
            if (incubationMode() != Synchronous)
                screen->setVisible(false);
            screen->setParentItem(m_stack);
        }
        QQmlIncubator::setInitialState(object);
    }
    void statusChanged(Status status) override
    {
        if (m_done && (status == Ready || status == Error))
            m_done(this);
    }

private:
    ScreenStack *m_stack;
    Done m_done;
};
} // namespace screenstack

using screenstack::ScreenIncubator;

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
    m_nextPiece.setSingleShot(true);
    m_nextPiece.setInterval(0);
    connect(&m_nextPiece, &QTimer::timeout, this, &ScreenStack::makePiece);
}

ScreenStack::~ScreenStack()
{
    // A screen being made goes with the stack too.
    if (m_making)
        m_making->clear();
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

bool ScreenStack::canMake(QQmlComponent *component) const
{
    if (m_creating || m_making) {
        qCWarning(lcScreenStack) << "push while a screen is being made: ignored";
        return false;
    }
    if (!component || !component->isReady()) {
        qCWarning(lcScreenStack).noquote() << "push of a component that is not ready:"
                                           << (component ? component->errorString() : QStringLiteral("none"));
        return false;
    }
    return true;
}

QQmlContext *ScreenStack::contextFor(QQmlComponent *component) const
{
    QQmlContext *context = component->creationContext();
    if (!context)
        context = qmlContext(this);
    if (!context && component->engine())
        context = component->engine()->rootContext();
    return context;
}

QQuickItem *ScreenStack::push(QQmlComponent *component, const QVariantMap &properties)
{
    if (!canMake(component))
        return nullptr;
    ScreenIncubator incubator(this, QQmlIncubator::Synchronous);
    incubator.setInitialProperties(properties);
    {
        const QScopedValueRollback creating(m_creating, true);
        component->create(incubator, contextFor(component));
    }
    return place(incubator);
}

bool ScreenStack::pushAsync(QQmlComponent *component, const QVariantMap &properties)
{
    if (!canMake(component))
        return false;
    QQmlEngine *engine = component->engine();
    if (!engine || !engine->incubationController())
        return push(component, properties) != nullptr;
    m_making =
        std::make_unique<ScreenIncubator>(this, QQmlIncubator::Asynchronous, [this](ScreenIncubator *done) {
            // Pushed in an event of its own: the last piece of making and the push are two holds
            // of the UI thread, not one.
            QMetaObject::invokeMethod(
                this, [this, done] { made(done); }, Qt::QueuedConnection);
        });
    m_making->setInitialProperties(properties);
    m_makingEngine = engine;
    emit makingChanged();
    updateBusy();
    component->create(*m_making, contextFor(component));
    if (m_pieceMs > 0)
        m_nextPiece.start();
    return true;
}

void ScreenStack::makePiece()
{
    if (!m_making || !m_making->isLoading() || !m_makingEngine || !m_makingEngine->incubationController())
        return;
    // Whatever else the engine incubates moves on too.
    m_makingEngine->incubationController()->incubateFor(m_pieceMs);
    if (m_making && m_making->isLoading())
        m_nextPiece.start();
}

void ScreenStack::made(const ScreenIncubator *incubator)
{
    // Dropped meanwhile (and perhaps another one begun).
    if (!m_making || m_making.get() != incubator || m_making->isLoading())
        return;
    const std::unique_ptr<ScreenIncubator> making = std::move(m_making);
    emit makingChanged();
    if (!place(*making))
        updateBusy();
}

void ScreenStack::dropMaking()
{
    const std::unique_ptr<ScreenIncubator> making = std::move(m_making);
    const QPointer<QObject> made = making->made;
    making->clear();
    if (auto *item = qobject_cast<QQuickItem *>(made.data()))
        discard(item);
    else if (made)
        made->deleteLater();
    emit makingChanged();
    updateBusy();
}

QQuickItem *ScreenStack::place(ScreenIncubator &incubator)
{
    auto *screen = qobject_cast<QQuickItem *>(incubator.object());
    if (!screen) {
        // A required property left out, a wrong one given, or no item made.
        QStringList errors;
        for (const QQmlError &error : incubator.errors())
            errors << error.toString();
        qCWarning(lcScreenStack).noquote() << "screen not pushed:" << errors.join(QLatin1Char('\n'));
        if (auto *item = qobject_cast<QQuickItem *>(incubator.made.data()))
            discard(item);
        else if (incubator.made)
            incubator.made->deleteLater();
        return nullptr;
    }

    QQuickItem *exit = currentItem();
    m_screens.append(screen);
    connect(screen, &QObject::destroyed, this, &ScreenStack::forget);
    emit depthChanged();
    if (!exit) {
        // The first screen shows at once.
        screen->setVisible(true);
        emit currentItemChanged();
        updateBusy();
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
    if (m_making) {
        dropMaking();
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
    settle(exit);
    m_transition = transition;
    m_enter = enter;
    m_exit = exit;
    if (enter)
        enter->setVisible(true);
    if (exit)
        exit->setVisible(true);
    updateBusy();
    emit transitionChanged();
    // A stack without a look has nothing to slide.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ScreenStack::transitionChanged)))
        transitionEnded(m_enter);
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

void ScreenStack::transitionEnded(QQuickItem *enter)
{
    // A slide cut short may still report its end (its animation stopped): it is not this one's.
    if (!busy() || enter != m_enter)
        return;
    settle(nullptr);
    emit transitionChanged();
    updateBusy();
    activate(currentItem());
}

void ScreenStack::updateBusy()
{
    if (m_busy == busy())
        return;
    m_busy = busy();
    // No touch reaches a screen while one moves or another is being made.
    setFiltersChildMouseEvents(m_busy);
    emit busyChanged();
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
    // What the screen's pictures, sounds and workers freed goes back to the system.
    platform::memory::giveBackSoon();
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
    if (m_making)
        if (auto *coming = qobject_cast<QQuickItem *>(m_making->made.data()))
            coming->setSize(newGeometry.size());
    if (m_exit && !contains(m_exit))
        m_exit->setSize(newGeometry.size());
}

bool ScreenStack::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    // Set only while busy. A release still reaches its press, which may have pushed.
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
}
