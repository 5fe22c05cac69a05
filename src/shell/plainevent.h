#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace views {

// The plain event every application event extends: a type text and two flags.
// Dispatch is a synchronous signal; handlers read the payload while they handle it.
class PlainEvent : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(bool bubbles READ bubbles CONSTANT)
    Q_PROPERTY(bool cancelable READ cancelable CONSTANT)
public:
    explicit PlainEvent(const QString &type, bool bubbles = false, bool cancelable = false,
                        QObject *parent = nullptr)
        : QObject(parent), m_type(type), m_bubbles(bubbles), m_cancelable(cancelable)
    {
    }

    QString type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

private:
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
};

} // namespace views
