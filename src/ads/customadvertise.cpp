// Placeholder until the ad subsystem lands: no network watch, no ads.
#include "customadvertise.h"

CustomAdvertise::CustomAdvertise(QObject *parent) : QObject(parent)
{
}

CustomAdvertise *CustomAdvertise::getInstance()
{
    static CustomAdvertise *instance = new CustomAdvertise;
    return instance;
}

CustomAdvertise *CustomAdvertise::create(QQmlEngine *, QJSEngine *engine)
{
    engine->setObjectOwnership(getInstance(), QJSEngine::CppOwnership);
    return getInstance();
}

bool CustomAdvertise::showScreenAd()
{
    return false;
}
void CustomAdvertise::directShowScreenAd()
{
}
void CustomAdvertise::handhideAllAd()
{
}
void CustomAdvertise::setAdPosition(const QString &)
{
}
bool CustomAdvertise::isHasGetReword()
{
    return false;
}
void CustomAdvertise::showPendingRewardedVideo()
{
    emit getReward();
}
