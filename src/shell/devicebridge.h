#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The device facts and services as the views see them.
class DeviceBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Device)
    QML_SINGLETON
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
    Q_PROPERTY(QString osName READ osName CONSTANT)
public:
    using QObject::QObject;
    bool isDesktop() const;
    QString osName() const;
    Q_INVOKABLE void quit();
    Q_INVOKABLE void openUrl(const QUrl &url);
    // A packaged path ("Asset/PngList/01.png") as an address views can open.
    Q_INVOKABLE QUrl asset(const QString &relative) const;
};
