/*
 * Passes the views' questions on to platform::Device, RootView and Assets, keeping no state of its
 * own.
 */
#include "devicebridge.h"

#include "assets.h"
#include "device.h"
#include "rootview.h"

DeviceBridge::DeviceBridge(QObject *parent) : QObject(parent)
{
    // Repeats the root view's signal as this object's own, so that bindings on rootViewHeight read
    // the height again.
    connect(platform::RootView::instance(), &platform::RootView::heightChanged, this,
            &DeviceBridge::rootViewHeightChanged);
}

bool DeviceBridge::isDesktop() const
{
    return platform::Device::isDesktop();
}

QString DeviceBridge::osName() const
{
    return platform::Device::osName();
}

double DeviceBridge::rootViewHeight() const
{
    return platform::RootView::instance()->height();
}

void DeviceBridge::quit()
{
    platform::Device::quit();
}

QUrl DeviceBridge::asset(const QString &relative) const
{
    return platform::Assets::resolve(relative);
}
