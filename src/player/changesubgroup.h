#pragma once

#include <QColor>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The subtitle-mode selector: three round options (cBtn 0, cjBtn 1, jBtn 2), the chosen one
// filled blue with a white label. Whenever it is shown it hides itself again 2000 ms after it
// was shown or last tapped.
class ChangeSubGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quint32 localNum READ localNum NOTIFY localNumChanged)
    Q_PROPERTY(QColor fristColor READ fristColor NOTIFY localNumChanged)
    Q_PROPERTY(QColor secondColor READ secondColor NOTIFY localNumChanged)
    Q_PROPERTY(QColor thridColor READ thridColor NOTIFY localNumChanged)
    Q_PROPERTY(QColor fristLabelColor READ fristLabelColor NOTIFY localNumChanged)
    Q_PROPERTY(QColor secondLabelColor READ secondLabelColor NOTIFY localNumChanged)
    Q_PROPERTY(QColor thridLabelColor READ thridLabelColor NOTIFY localNumChanged)
public:
    static constexpr int HIDE_MS = 2000;

    explicit ChangeSubGroup(QQuickItem *parent = nullptr);

    quint32 localNum() const { return m_localNum; }
    QColor fristColor() const { return fillOf(0); }
    QColor secondColor() const { return fillOf(1); }
    QColor thridColor() const { return fillOf(2); }
    QColor fristLabelColor() const { return labelOf(0); }
    QColor secondLabelColor() const { return labelOf(1); }
    QColor thridLabelColor() const { return labelOf(2); }
    // The auto-hide is pending.
    bool hidePending() const { return m_timeNum.isActive(); }

    // A tap on an option: 0, 1 or 2.
    Q_INVOKABLE void tap(quint32 mode);

signals:
    void changeSub(views::As::CustomEvent *event);
    void localNumChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QColor fillOf(quint32 mode) const;
    QColor labelOf(quint32 mode) const;

    quint32 m_localNum = 2;
    QTimer m_timeNum;
    views::As::CustomEvent *m_event = nullptr;
};
