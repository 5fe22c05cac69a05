#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "customslidebutton.h"

// The side panel with the two loop switches and three store links. The panel rests just beyond
// the right edge of this item when closed and slides in leftwards; its look provides the panel,
// the mask over the rest of the screen and the two animations, and this class decides when they run.
class SlideBar : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *slideBar READ slideBar WRITE setSlideBar NOTIFY slideBarChanged)
    Q_PROPERTY(QQuickItem *maskRect READ maskRect WRITE setMaskRect NOTIFY maskRectChanged)
    Q_PROPERTY(CustomSlideButton *localLoop READ localLoop WRITE setLocalLoop NOTIFY localLoopChanged)
    Q_PROPERTY(CustomSlideButton *allLoop READ allLoop WRITE setAllLoop NOTIFY allLoopChanged)
    // The opening and the closing animation (Qt Quick animations: start(), finished()).
    Q_PROPERTY(QObject *move1 READ move1 WRITE setMove1 NOTIFY move1Changed)
    Q_PROPERTY(QObject *move2 READ move2 WRITE setMove2 NOTIFY move2Changed)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    Q_PROPERTY(bool isCanMove READ isCanMove NOTIFY isCanMoveChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    explicit SlideBar(QQuickItem *parent = nullptr);

    QQuickItem *slideBar() const { return m_slideBar; }
    void setSlideBar(QQuickItem *item);
    QQuickItem *maskRect() const { return m_maskRect; }
    void setMaskRect(QQuickItem *item);
    CustomSlideButton *localLoop() const { return m_localLoop; }
    void setLocalLoop(CustomSlideButton *button);
    CustomSlideButton *allLoop() const { return m_allLoop; }
    void setAllLoop(CustomSlideButton *button);
    QObject *move1() const { return m_move1; }
    void setMove1(QObject *animation);
    QObject *move2() const { return m_move2; }
    void setMove2(QObject *animation);
    bool isMoving() const { return m_isMoving; }
    bool isCanMove() const { return m_isCanMove; }
    // The panel stands inside the area (wholly or partly).
    bool isOpen() const { return m_isOpen; }

    // Opens the panel when it is fully out, else closes it.
    Q_INVOKABLE void clickMove();
    // "left" opens, "right" closes.
    Q_INVOKABLE void moveTo(const QString &direction);
    Q_INVOKABLE void cleanEvent();

    // Gestures of the look: a tap on the mask, a finished horizontal swipe on the panel.
    Q_INVOKABLE void maskTap();
    Q_INVOKABLE void panelSwipe(qreal dx, qreal dy);
    // A link row: "moreApp", "goEstimate" or "aboutUs".
    Q_INVOKABLE void openLink(const QString &row);
    // A finger lifted from a link row after moving by (dx, dy): a tap opens the link, a swipe
    // is the panel's.
    Q_INVOKABLE void linkTouch(const QString &row, qreal dx, qreal dy);
    static QUrl linkOf(const QString &row);

signals:
    void slideBarChanged();
    void maskRectChanged();
    void localLoopChanged();
    void allLoopChanged();
    void move1Changed();
    void move2Changed();
    void isMovingChanged();
    void isCanMoveChanged();
    void isOpenChanged();

protected:
    void componentComplete() override;

private:
    qreal panelX() const;
    void setMoving(bool on);
    void setCanMove(bool on);
    void updateOpen();
    void subscribeSwitches();
    void subscribeAnimations();
    void loopOn(CustomSlideButton *which);
    void loopOff(CustomSlideButton *which);

private slots:
    // The ends of the opening and the closing animation.
    void opened();
    void closed();

private:
    QPointer<QQuickItem> m_slideBar;
    QPointer<QQuickItem> m_maskRect;
    QPointer<CustomSlideButton> m_localLoop;
    QPointer<CustomSlideButton> m_allLoop;
    QPointer<QObject> m_move1;
    QPointer<QObject> m_move2;
    bool m_isMoving = false;
    bool m_isCanMove = true;
    bool m_isOpen = false;
    bool m_complete = false;
    QList<QMetaObject::Connection> m_switchConnections;
    QList<QMetaObject::Connection> m_animationConnections;
};
