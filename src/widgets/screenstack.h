#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class ScreenStack;
namespace screenstack {
class ScreenIncubator;
}

// What a screen on a stack sees of it: ScreenStack.view and ScreenStack.onActivated.
class ScreenStackAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // The stack the screen stands on, or null.
    Q_PROPERTY(ScreenStack *view READ view NOTIFY viewChanged)
public:
    explicit ScreenStackAttached(QObject *parent = nullptr);

    ScreenStack *view() const { return qobject_cast<ScreenStack *>(m_view.data()); }

signals:
    void viewChanged();
    // The screen is the top one and its slide has ended: after its own push, and after the
    // screen above it was popped (at once for the first screen of an empty stack).
    void activated();

private:
    void updateView();

    QPointer<QQuickItem> m_item;
    // Kept as an item: a stack being destroyed unparents its screens once it is only an item.
    QPointer<QQuickItem> m_view;
};

// The app's stack of screens. push() makes a screen from a component and slides it in over the
// top one; pop() slides the top one out and destroys it. Only the top screen is shown once a
// slide ends, and no touch reaches a screen while one runs. This class decides which screens
// move and when a move is over; its look animates them (enterItem, exitItem, transition) and
// reports the end (transitionEnded).
class ScreenStack : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(ScreenStackAttached)
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    // A slide runs, or a screen is being made for pushAsync.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // A screen is being made for pushAsync.
    Q_PROPERTY(bool making READ making NOTIFY makingChanged)
    Q_PROPERTY(QQuickItem *currentItem READ currentItem NOTIFY currentItemChanged)
    // The running slide: which way, the screen that comes to the top and the one that leaves it.
    Q_PROPERTY(Transition transition READ transition NOTIFY transitionChanged)
    Q_PROPERTY(QQuickItem *enterItem READ enterItem NOTIFY transitionChanged)
    Q_PROPERTY(QQuickItem *exitItem READ exitItem NOTIFY transitionChanged)
public:
    enum Transition { NoTransition, PushTransition, PopTransition };
    Q_ENUM(Transition)

    explicit ScreenStack(QQuickItem *parent = nullptr);
    ~ScreenStack() override;

    int depth() const { return int(m_screens.size()); }
    bool busy() const { return m_transition != NoTransition || making(); }
    bool making() const { return m_making != nullptr; }
    QQuickItem *currentItem() const { return m_screens.isEmpty() ? nullptr : m_screens.last().data(); }
    Transition transition() const { return m_transition; }
    QQuickItem *enterItem() const { return m_enter; }
    QQuickItem *exitItem() const { return m_exit; }
    bool contains(const QQuickItem *screen) const;

    // Makes a screen of component with these initial (also required) properties and puts it on
    // top, sized to the stack. The first screen shows at once, later ones slide in. A push during
    // a slide first brings that slide to its end. Null when the component makes no screen.
    Q_INVOKABLE QQuickItem *push(QQmlComponent *component, const QVariantMap &properties = {});
    // As push, but the screen is made a piece at a time, each piece an event of its own (as soon
    // as the event loop is free, and whenever the engine's incubation controller incubates), while
    // the stack stays as it is and takes no touch; once complete it is pushed. False when nothing
    // is being made: the component is not ready or another screen is being made. Without an
    // incubation controller on the engine it is made at once.
    Q_INVOKABLE bool pushAsync(QQmlComponent *component, const QVariantMap &properties = {});
    // How long one piece of pushAsync's making may hold the UI thread (at least one object is
    // made); 0 leaves the pacing to the engine's incubation controller alone.
    int pieceMs() const { return m_pieceMs; }
    void setPieceMs(int ms) { m_pieceMs = ms; }
    // Slides the top screen out and destroys it; nothing with one screen or none. A pop during a
    // slide first brings that slide to its end. A pop while a screen is being made drops that
    // screen instead, and nothing moves.
    Q_INVOKABLE void pop();
    // The look's slide that brought enter to the top has ended.
    Q_INVOKABLE void transitionEnded(QQuickItem *enter);

    static ScreenStackAttached *qmlAttachedProperties(QObject *object);

signals:
    void depthChanged();
    void busyChanged();
    void makingChanged();
    void currentItemChanged();
    void transitionChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private:
    bool canMake(QQmlComponent *component) const;
    QQmlContext *contextFor(QQmlComponent *component) const;
    // Puts what the incubator made on top (null, and nothing left behind, when it made no screen).
    QQuickItem *place(screenstack::ScreenIncubator &incubator);
    // The screen being made is complete, or came out wrong.
    void made(const screenstack::ScreenIncubator *incubator);
    void dropMaking();
    void makePiece();
    void updateBusy();
    void begin(Transition transition, QQuickItem *enter, QQuickItem *exit);
    // Puts the screens where the running slide ends them (keepShown stays shown for the next
    // one); no screen is activated.
    void settle(QQuickItem *keepShown);
    void activate(QQuickItem *screen);
    void discard(QQuickItem *screen);
    void forget(QObject *screen);

    QList<QPointer<QQuickItem>> m_screens;
    Transition m_transition = NoTransition;
    QPointer<QQuickItem> m_enter;
    QPointer<QQuickItem> m_exit;
    bool m_creating = false;
    std::unique_ptr<screenstack::ScreenIncubator> m_making;
    QPointer<QQmlEngine> m_makingEngine;
    QTimer m_nextPiece;
    // A third of a 60 Hz frame.
    int m_pieceMs = 5;
    // busy as last announced.
    bool m_busy = false;
};
