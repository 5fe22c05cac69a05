#pragma once

#include <QColor>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "event_customevent.h"

// A row of the handwriting screen's letter strip: one letter ("A", "a", ...), coloured and
// framed while selected; becoming selected sends "selectABC" up to the list's owner, and a tap
// says the letter.
class ABCItemRender : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QString text READ text NOTIFY recordChanged)
    // Written by the list (its current item is the selected row).
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(QColor captionColor READ captionColor NOTIFY isSelectedChanged)
    // The selection rectangle is shown while selected.
    Q_PROPERTY(bool selectVisible READ selectVisible NOTIFY isSelectedChanged)
public:
    explicit ABCItemRender(QQuickItem *parent = nullptr);

    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap &record);
    QString text() const { return m_record.value(QStringLiteral("text")).toString(); }
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);
    QColor captionColor() const;
    bool selectVisible() const { return m_selected; }

    // A tap says the letter; the same tap selects the row through the list.
    Q_INVOKABLE void tap();
    // The sound of a letter: "Asset/Music/" + the letter in upper case + ".mp3".
    static QString soundOf(const QString &letter);

signals:
    void recordChanged();
    void isSelectedChanged();
    // The row's own "selectABC" (the same event then bubbles to the list's owner).
    void selectABC(views::event::CustomEvent *event);

private:
    QVariantMap m_record;
    bool m_selected = false;
    views::event::CustomEvent *m_event = nullptr;
};
