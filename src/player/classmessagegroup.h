#pragma once

#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The key panel: the class's key text (its letter forms and a mnemonic) in a scrolling area,
// and a close area that hides the panel.
class ClassMessageGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString subMessage READ subMessage NOTIFY subMessageChanged)
    Q_PROPERTY(
        QVariantList subMessageArray READ subMessageArray WRITE setSubMessageArray NOTIFY subMessageChanged)
public:
    explicit ClassMessageGroup(QQuickItem *parent = nullptr);

    QString subMessage() const { return m_subMessage; }
    QVariantList subMessageArray() const { return m_subMessageArray; }
    // Shows the list's first element.
    void setSubMessageArray(const QVariantList &messages);

    // The close area.
    Q_INVOKABLE void close();

signals:
    void subMessageChanged();

private:
    QVariantList m_subMessageArray;
    QString m_subMessage;
};
