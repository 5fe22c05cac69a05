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
    // The stored form as bytes; a value that keeps its parts' bytes answers without encoding
    // what did not change.
    virtual QByteArray encoded() const { return toCbor().toCbor(); }

signals:
    void changedInPlace();
};
