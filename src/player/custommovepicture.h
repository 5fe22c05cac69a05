#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The picture carousel of the learn tab: two holders, one in view and one waiting a step aside.
// A move loads the new picture into the waiting holder and slides both by one step; at its end
// the holders swap roles, the one that left is emptied, and "moveEnd" tells the new picture's
// index and progress. The look owns the slide animation (move1 on the holder in view, move2 on
// the waiting one, aimed and ranged by this object) and reports its end with moveEnded().
class customMovePicture : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CustomMovePicture)
    // The lesson's picture addresses, in order; the holder in view shows the first.
    Q_PROPERTY(QStringList imageAc READ imageAc WRITE setImageAc NOTIFY imageAcChanged)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    // One step, in scene units; the waiting holder rests this far aside.
    Q_PROPERTY(double moveWidth READ moveWidth WRITE setMoveWidth NOTIFY moveWidthChanged)
    Q_PROPERTY(quint32 centerNum READ centerNum NOTIFY centerNumChanged)
    // The two holders of the look; placed by cleanAll().
    Q_PROPERTY(QQuickItem *group1 READ group1 WRITE setGroup1 NOTIFY groupsChanged)
    Q_PROPERTY(QQuickItem *group2 READ group2 WRITE setGroup2 NOTIFY groupsChanged)
    // Which holder is in view ("group1" / "image1") and which waits ("group2" / "image2").
    Q_PROPERTY(QString centerGroup READ centerGroup NOTIFY rolesChanged)
    Q_PROPERTY(QString centerImage READ centerImage NOTIFY rolesChanged)
    Q_PROPERTY(QString otherGroup READ otherGroup NOTIFY rolesChanged)
    Q_PROPERTY(QString otherImage READ otherImage NOTIFY rolesChanged)
    // What each holder's picture shows (empty: nothing).
    Q_PROPERTY(QUrl image1Source READ image1Source NOTIFY sourcesChanged)
    Q_PROPERTY(QUrl image2Source READ image2Source NOTIFY sourcesChanged)
    // The picture the next move is likely to bring (the one after the picture in view, or picture
    // 0 from the last, as a restart brings it): the look decodes it ahead. Empty without pictures.
    Q_PROPERTY(QUrl upcomingSource READ upcomingSource NOTIFY upcomingSourceChanged)
    // The range of the current move: move1 for the holder in view, move2 for the waiting one.
    Q_PROPERTY(double move1From READ move1From NOTIFY moveRangeChanged)
    Q_PROPERTY(double move1To READ move1To NOTIFY moveRangeChanged)
    Q_PROPERTY(double move2From READ move2From NOTIFY moveRangeChanged)
    Q_PROPERTY(double move2To READ move2To NOTIFY moveRangeChanged)
public:
    explicit customMovePicture(QQuickItem *parent = nullptr);

    QStringList imageAc() const { return m_imageAc; }
    void setImageAc(const QStringList &pictures);
    bool isMoving() const { return m_isMoving; }
    double moveWidth() const { return m_moveWidth; }
    void setMoveWidth(double width);
    quint32 centerNum() const { return m_centerNum; }
    QQuickItem *group1() const { return m_group1; }
    void setGroup1(QQuickItem *item);
    QQuickItem *group2() const { return m_group2; }
    void setGroup2(QQuickItem *item);
    QString centerGroup() const
    {
        return m_firstInView ? QStringLiteral("group1") : QStringLiteral("group2");
    }
    QString centerImage() const
    {
        return m_firstInView ? QStringLiteral("image1") : QStringLiteral("image2");
    }
    QString otherGroup() const { return m_firstInView ? QStringLiteral("group2") : QStringLiteral("group1"); }
    QString otherImage() const { return m_firstInView ? QStringLiteral("image2") : QStringLiteral("image1"); }
    QUrl image1Source() const { return m_image1; }
    QUrl image2Source() const { return m_image2; }
    QUrl upcomingSource() const;
    double move1From() const { return m_move1From; }
    double move1To() const { return m_move1To; }
    double move2From() const { return m_move2From; }
    double move2To() const { return m_move2To; }

    // "next" or anything else for "previous": one picture on; nothing at either end or while a
    // move runs.
    Q_INVOKABLE void goToX(const QString &direction);
    // Slides picture 0 in from the right, whatever is in view. A move still running is finished
    // first, silently; without pictures nothing happens.
    Q_INVOKABLE void reStart();
    // Empties both holders, stops the move and returns to the starting arrangement.
    Q_INVOKABLE void cleanAll();
    // The look's slide animation has ended.
    Q_INVOKABLE void moveEnded();

signals:
    void moveEnd(views::As::CustomEvent *event);
    // The look plays its slide animation now, with the range and holders given above.
    void moveStarted();
    // The look stops its slide animation where it stands.
    void moveStopped();
    void imageAcChanged();
    void isMovingChanged();
    void moveWidthChanged();
    void centerNumChanged();
    void groupsChanged();
    void rolesChanged();
    void sourcesChanged();
    void upcomingSourceChanged();
    void moveRangeChanged();

private:
    void aim(bool next);
    void startMove(quint32 to);
    void finishMove();
    void setMoving(bool moving);
    void setCenterNum(quint32 n);
    void setSource(bool first, const QUrl &url);
    QUrl pictureUrl(quint32 index) const;

    QStringList m_imageAc;
    bool m_isMoving = false;
    double m_moveWidth = 0;
    quint32 m_centerNum = 0;
    QPointer<QQuickItem> m_group1;
    QPointer<QQuickItem> m_group2;
    bool m_firstInView = true;
    QUrl m_image1;
    QUrl m_image2;
    double m_move1From = 0;
    double m_move1To = 0;
    double m_move2From = 0;
    double m_move2To = 0;
    views::As::CustomEvent *m_event = nullptr;
};
