#pragma once

#include <QGuiApplication>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

namespace platform {

// What the device announces.
class DeviceEvents : public QObject {
    Q_OBJECT
signals:
    // The screen has turned after setLandscape() (Device::isLandscape() tells where to).
    void orientationChanged();
};

// What the app asks of the device it runs on.
class Device {
public:
    // The OS name as the platform reports it ("Linux ...", "Windows 11", "Android 13", "iPad OS 17").
    static QString osName();

    // A desktop build simulates a phone screen instead of using the real one.
    static bool isDesktop() { return isDesktopOs(osName()); }
    static bool isDesktopOs(const QString &osName);

    // The screen's resolution in physical pixels.
    static QSize screenResolution();

    static void quit();
    // True when something opened the address (a browser, a store app).
    static bool openUrl(const QUrl &url);
    // The screen does not dim or lock while on; the last request stands.
    static void keepAwake(bool on);
    static bool isKeptAwake();
    // Turns the screen to the right-hand landscape orientation, or back to the default one;
    // orientationChanged() follows once it has turned. Nothing happens where it cannot change.
    static void setLandscape(bool landscape);
    static bool isLandscape();
    static bool canChangeOrientation() { return !isDesktop(); }
    // The app is out of the child's sight in this state: suspended or hidden, or inactive on a
    // phone or tablet (the screen locked, a call). A desktop window that merely lost the focus is
    // still in front of the child.
    static bool isAway(Qt::ApplicationState state)
    {
        return state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden ||
               (state == Qt::ApplicationInactive && !isDesktop());
    }
    static bool isAway() { return isAway(QGuiApplication::applicationState()); }
    static DeviceEvents *events();
};

} // namespace platform
