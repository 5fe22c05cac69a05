#pragma once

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
    static DeviceEvents *events();
};

} // namespace platform
