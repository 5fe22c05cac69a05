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

QString osNativeName();        // per platform
void keepAwakeNative(bool on); // per platform
bool openUrlNative(const QUrl &url);

bool Device::openUrl(const QUrl &url)
{
    if (const auto &stand = overrides::urlOpener())
        return stand(url);
    return openUrlNative(url);
}

namespace {
bool &keptAwake()
{
    static bool on = false;
    return on;
}
} // namespace

QString Device::osName()
{
    const QString &stand = overrides::osName();
    return stand.isEmpty() ? osNativeName() : stand;
}

bool Device::isDesktopOs(const QString &osName)
{
    const QString n = osName.toLower();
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
    keptAwake() = on;
    keepAwakeNative(on);
}

bool Device::isKeptAwake()
{
    return keptAwake();
}

} // namespace platform
