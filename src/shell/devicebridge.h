#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The device facts and services as the views see them. Links leave the app only through the
// parental gate (the side bar, the rating prompt), so views get no way to open one here.
class DeviceBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Device)
    QML_SINGLETON
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
    Q_PROPERTY(QString osName READ osName CONSTANT)
    // The root view's height in screen units (Config's screenHeight); negative: the full screen.
    // A banner at the screen's edge shortens it.
    Q_PROPERTY(double rootViewHeight READ rootViewHeight NOTIFY rootViewHeightChanged)
public:
    explicit DeviceBridge(QObject *parent = nullptr);
    bool isDesktop() const;
    QString osName() const;
    double rootViewHeight() const;
    Q_INVOKABLE void quit();
    // A packaged path ("Asset/PngList/01.png") as an address views can open.
    Q_INVOKABLE QUrl asset(const QString &relative) const;

signals:
    void rootViewHeightChanged();
};
