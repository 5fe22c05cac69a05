#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "customslidebutton.h"
#include "parentalgate.h"

// The side panel with the two loop switches and three store links. The panel rests just beyond
// the right edge of this item when closed and slides in leftwards. This class decides where the
// panel goes (panelIn); its look slides it there and reports the end of the slide (moveEnded).
class SlideBar : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *slideBar READ slideBar WRITE setSlideBar NOTIFY slideBarChanged)
    Q_PROPERTY(QQuickItem *maskRect READ maskRect WRITE setMaskRect NOTIFY maskRectChanged)
    Q_PROPERTY(CustomSlideButton *localLoop READ localLoop WRITE setLocalLoop NOTIFY localLoopChanged)
    Q_PROPERTY(CustomSlideButton *allLoop READ allLoop WRITE setAllLoop NOTIFY allLoopChanged)
    // Where the panel is to stand: in (true) or out beyond the right edge.
    Q_PROPERTY(bool panelIn READ panelIn NOTIFY panelInChanged)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    Q_PROPERTY(bool isCanMove READ isCanMove NOTIFY isCanMoveChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    // The parental gate every link goes through.
    Q_PROPERTY(ParentalGate *gate READ gate WRITE setGate NOTIFY gateChanged)
    // The row of the parents' corner shows (where a screen hosts the corner).
    Q_PROPERTY(bool parentsEntry READ parentsEntry WRITE setParentsEntry NOTIFY parentsEntryChanged)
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
    bool panelIn() const { return m_panelIn; }
    bool isMoving() const { return m_isMoving; }
    bool isCanMove() const { return m_isCanMove; }
    // The panel stands inside the area (wholly or partly).
    bool isOpen() const { return m_isOpen; }

    // Opens the panel when it is fully out, else closes it.
    Q_INVOKABLE void clickMove();
    // "left" opens, "right" closes.
    Q_INVOKABLE void moveTo(const QString &direction);
    // The look's slide to panelIn has ended.
    Q_INVOKABLE void moveEnded();
    Q_INVOKABLE void cleanEvent();

    // Gestures of the look: a tap on the mask, a finished horizontal swipe on the panel.
    Q_INVOKABLE void maskTap();
    Q_INVOKABLE void panelSwipe(qreal dx, qreal dy);
    // A link row: "moreApp", "goEstimate" or "aboutUs", or PARENTS_ROW. The link opens (the
    // corner is asked for) only once an adult has passed the parental gate.
    Q_INVOKABLE void openLink(const QString &row);
    // A finger lifted from a link row after moving by (dx, dy): a tap opens the link, a swipe
    // is the panel's.
    Q_INVOKABLE void linkTouch(const QString &row, qreal dx, qreal dy);
    static QUrl linkOf(const QString &row);
    ParentalGate *gate() const { return m_gate; }
    void setGate(ParentalGate *gate);
    bool parentsEntry() const { return m_parentsEntry; }
    void setParentsEntry(bool shown);

    static inline const QString PARENTS_ROW = QStringLiteral("parents");

signals:
    void slideBarChanged();
    void maskRectChanged();
    void localLoopChanged();
    void allLoopChanged();
    void panelInChanged();
    void isMovingChanged();
    void isCanMoveChanged();
    void isOpenChanged();
    void gateChanged();
    void parentsEntryChanged();
    // An adult passed the gate from the parents' row: the host opens the corner (the panel has
    // begun to close).
    void parentsCornerAsked();

protected:
    void componentComplete() override;

private:
    qreal panelX() const;
    void setMoving(bool on);
    void setCanMove(bool on);
    void setPanelIn(bool in);
    void updateOpen();
    void subscribeSwitches();
    // Sets the switches to the loop settings without acting on them.
    void showSettings();
    void loopOn(CustomSlideButton *which);
    void loopOff(CustomSlideButton *which);
    void opened();
    void closed();

    QPointer<QQuickItem> m_slideBar;
    QPointer<QQuickItem> m_maskRect;
    QPointer<CustomSlideButton> m_localLoop;
    QPointer<CustomSlideButton> m_allLoop;
    bool m_panelIn = false;
    bool m_isMoving = false;
    bool m_isCanMove = true;
    bool m_isOpen = false;
    bool m_complete = false;
    QList<QMetaObject::Connection> m_switchConnections;
    // Slides are reported only while the look listens (until cleanEvent()).
    bool m_listening = true;
    bool m_showingSettings = false;
    QPointer<ParentalGate> m_gate;
    QList<QMetaObject::Connection> m_gateConnections;
    // The link waiting for the gate, or the corner.
    QUrl m_pendingLink;
    bool m_pendingCorner = false;
    bool m_parentsEntry = false;
};
