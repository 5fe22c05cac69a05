#include "devicebridge.h"

#include "assets.h"
#include "device.h"

bool DeviceBridge::isDesktop() const
{
    return platform::Device::isDesktop();
}

QString DeviceBridge::osName() const
{
    return platform::Device::osName();
}

void DeviceBridge::quit()
{
    platform::Device::quit();
}

void DeviceBridge::openUrl(const QUrl &url)
{
    platform::Device::openUrl(url);
}

QUrl DeviceBridge::asset(const QString &relative) const
{
    return platform::Assets::resolve(relative);
}
