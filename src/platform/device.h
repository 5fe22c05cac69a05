#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

namespace platform {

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
    // Keeps the screen from dimming and locking while on; the last request stays readable.
    static void keepAwake(bool on);
    static bool isKeptAwake();
    static void setLandscape(bool landscape);
};

} // namespace platform
