#include "device.h"

#include <QGuiApplication>
#include <QScreen>

#include "internal/deviceoverrides.h"

namespace platform {

QString &overrides::osName()
{
    static QString name;
    return name;
}

std::function<bool(const QUrl &)> &overrides::urlOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

// per platform
QString osNativeName();
bool openUrlNative(const QUrl &url);
void nativeKeepAwake(bool on);
void nativeSetLandscape(bool landscape);

namespace {
bool keptAwake = false;
bool landscape = false;
} // namespace

bool Device::openUrl(const QUrl &url)
{
    if (const auto &stand = overrides::urlOpener())
        return stand(url);
    return openUrlNative(url);
}

QString Device::osName()
{
    const QString &stand = overrides::osName();
    return stand.isEmpty() ? osNativeName() : stand;
}

bool Device::isDesktopOs(const QString &osName)
{
    const QString n = osName.toLower();
    // Mobile names are tried first, so a name that also contains "linux" still counts as mobile.
    // An unknown name gives false as well, and then canChangeOrientation is true.
    for (const char *mobile : {"android", "iphone", "ipad", "ios "})
        if (n.contains(QLatin1String(mobile)))
            return false;
    for (const char *desktop : {"windows", "linux", "mac os", "macos", "os x"})
        if (n.contains(QLatin1String(desktop)))
            return true;
    return false;
}

QSize Device::screenResolution()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size() * screen->devicePixelRatio();
    return {};
}

void Device::keepAwake(bool on)
{
    keptAwake = on;
    nativeKeepAwake(on);
}

bool Device::isKeptAwake()
{
    return keptAwake;
}

void Device::setLandscape(bool on)
{
    if (!canChangeOrientation())
        return;
    // Stored before the native call, so a handler of orientationChanged already reads the new
    // value.
    landscape = on;
    nativeSetLandscape(on);
}

bool Device::isLandscape()
{
    return landscape;
}

DeviceEvents *Device::events()
{
    static DeviceEvents *events = new DeviceEvents;
    return events;
}

} // namespace platform
