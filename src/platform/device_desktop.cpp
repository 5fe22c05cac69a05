#include "device.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTimer>

namespace platform {

QString osNativeName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("Windows ") + QSysInfo::productVersion();
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("Mac OS ") + QSysInfo::productVersion();
    return QStringLiteral("Linux ") + QSysInfo::prettyProductName();
}

void Device::quit()
{
    QCoreApplication::quit();
}

bool openUrlNative(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// A desktop screen does not dim on its own schedule.
void nativeKeepAwake(bool)
{
}

// A desktop window playing a phone turns at once; the views lay themselves out for it.
void nativeSetLandscape(bool)
{
    QTimer::singleShot(0, Device::events(), [] { emit Device::events()->orientationChanged(); });
}

} // namespace platform
