/*
 * Registers the factory that builds the controller; it sets the market key before getInstance(),
 * because SendMessage::apply() looks up per-market switches by that key.
 */
#include "installads.h"

#include "appdata.h"
#include "config.h"
#include "customadvertise.h"

namespace ads {

void installAds()
{
    APPData::setAdControllerFactory([](const QString &messageXml, const QString &bannerId,
                                       const QString &interstialId, const QString &rewordId) {
        CustomAdvertise::appstore = Config::self()->appstore();
        CustomAdvertise::getInstance(messageXml, bannerId, interstialId, rewordId);
    });
}

} // namespace ads
