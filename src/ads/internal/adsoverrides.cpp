/*
 * Keeps each override in a function-local static returned by reference, so it exists from first
 * use and an assigned value holds for the whole process.
 */
#include "adsoverrides.h"

#include <QRandomGenerator>

namespace ads::overrides {

std::function<double()> &random()
{
    static std::function<double()> draw;
    return draw;
}

QString &probeUrl()
{
    static QString url;
    return url;
}

int &probeIntervalMs()
{
    static int ms = 4000;
    return ms;
}

int &probeTimeoutMs()
{
    static int ms = 3000;
    return ms;
}

int &fetchTimeoutMs()
{
    static int ms = 30000;
    return ms;
}

} // namespace ads::overrides
