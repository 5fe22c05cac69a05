#pragma once

#include <QRandomGenerator>

#include "adsoverrides.h"
#include "device.h"

namespace ads {

// An iPhone or iPad, by the OS name.
inline bool isIosDevice()
{
    const QString os = platform::Device::osName();
    return os.contains(QLatin1String("iPhone")) || os.contains(QLatin1String("iPad"));
}

// A uniform number in [0, 1).
inline double uniformDraw()
{
    const auto &random = overrides::random();
    return random ? random() : QRandomGenerator::global()->generateDouble();
}

} // namespace ads
