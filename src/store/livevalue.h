#pragma once

#include <QCborValue>
#include <QObject>

// A value held in the settings store that its owner changes in place. It tells the store when
// it changed, so the next save writes its new form without a new set.
class LiveValue : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCborValue toCbor() const = 0;

signals:
    void changedInPlace();
};
