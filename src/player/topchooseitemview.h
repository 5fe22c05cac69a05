#pragma once

#include <QColor>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The lesson screen's two tabs, learn and record, each a picture and a label. A tap on the tab
// that is not selected selects it and announces "topChoose" with its name. While locked (the
// learn tab is busy fetching or showing its network panel) taps do nothing.
class TopChooseItemView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lastClickGroup READ lastClickGroup NOTIFY lastClickGroupChanged)
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(QUrl learnPicture READ learnPicture NOTIFY lastClickGroupChanged)
    Q_PROPERTY(QColor learnBackColor READ learnBackColor NOTIFY lastClickGroupChanged)
    Q_PROPERTY(QColor learnLabelColor READ learnLabelColor NOTIFY lastClickGroupChanged)
    Q_PROPERTY(QUrl recordPicture READ recordPicture NOTIFY lastClickGroupChanged)
    Q_PROPERTY(QColor recordBackColor READ recordBackColor NOTIFY lastClickGroupChanged)
    Q_PROPERTY(QColor recordLabelColor READ recordLabelColor NOTIFY lastClickGroupChanged)
public:
    static inline const QString LEARN = QStringLiteral("learn");
    static inline const QString RECORD = QStringLiteral("record");

    explicit TopChooseItemView(QQuickItem *parent = nullptr);

    QString lastClickGroup() const { return m_lastClickGroup; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    QUrl learnPicture() const { return pictureOf(LEARN); }
    QColor learnBackColor() const { return backOf(LEARN); }
    QColor learnLabelColor() const { return labelOf(LEARN); }
    QUrl recordPicture() const { return pictureOf(RECORD); }
    QColor recordBackColor() const { return backOf(RECORD); }
    QColor recordLabelColor() const { return labelOf(RECORD); }

    // A tap on "learn" or "record".
    Q_INVOKABLE void tap(const QString &tab);

signals:
    void topChoose(views::As::CustomEvent *event);
    void lastClickGroupChanged();
    void lockedChanged();

private:
    QUrl pictureOf(const QString &tab) const;
    QColor backOf(const QString &tab) const;
    QColor labelOf(const QString &tab) const;

    QString m_lastClickGroup = LEARN;
    bool m_locked = false;
    views::As::CustomEvent *m_event = nullptr;
};
