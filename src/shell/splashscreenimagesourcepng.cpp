/*
 * Chooses the packaged launch image by system name and screen height and turns its path into a
 * URL.
 */
#include "splashscreenimagesourcepng.h"

#include "assets.h"
#include "config.h"
#include "device.h"

QString SplashScreenImageSourcePNG::choose() const
{
    // Rounded because the switch matches whole heights exactly: 1333.6 gives 1334 and phone6,
    // while 1335 gives the default.
    return choose(platform::Device::osName(), qRound(Config::self()->screenHeight()));
}

QString SplashScreenImageSourcePNG::choose(const QString &osName, int screenHeight) const
{
    if (osName.contains(QLatin1String("iPad")))
        return pad;
    switch (screenHeight) {
    case 2436:
        return phoneX;
    case 2208:
        return phone6s;
    case 1334:
        return phone6;
    case 960:
        return phone4;
    default:
        return ios;
    }
}

QUrl SplashScreenImageSourcePNG::getImageSource() const
{
    return platform::Assets::url(choose());
}
