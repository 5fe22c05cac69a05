#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

class SubGroup;

// One row of the subtitle list: its text, highlighted while selected. A tap selects it and sends
// "subItemClick" with its index up through the list to the list's owner.
class subItemRender : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SubItemRender)
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QString subTxt READ subTxt NOTIFY recordChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    // The list that holds the row.
    Q_PROPERTY(SubGroup *list READ list WRITE setList NOTIFY listChanged)
    Q_PROPERTY(bool isSelected READ isSelected NOTIFY isSelectedChanged)
public:
    explicit subItemRender(QQuickItem *parent = nullptr);

    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap &record);
    QString subTxt() const { return m_record.value(QStringLiteral("sub")).toString(); }
    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    SubGroup *list() const { return m_list; }
    void setList(SubGroup *list);
    bool isSelected() const;

    Q_INVOKABLE void tap();

signals:
    void recordChanged();
    void itemIndexChanged();
    void listChanged();
    void isSelectedChanged();

private:
    QVariantMap m_record;
    int m_index = -1;
    QPointer<SubGroup> m_list;
    QMetaObject::Connection m_selection;
    views::As::CustomEvent *m_event = nullptr;
};
