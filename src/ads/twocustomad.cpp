/*
 * Passes banner requests on to AdMob when the controller permits them. Showing and hiding share
 * one test, which reads the controller's state afresh on each call.
 */
#include "twocustomad.h"

#include "admob.h"
#include "adparams.h"
#include "customadvertise.h"

// The controller is also the QObject parent, so it deletes this object.
TwoCustomAd::TwoCustomAd(CustomAdvertise *controller) : QObject(controller), m_controller(controller)
{
}

// The comparison counts case: the style "AdMob" is not active, so it neither shows nor hides a
// banner.
bool TwoCustomAd::active(const QString &style) const
{
    return !m_controller->closeAd() && m_controller->canShowAd() && style == ADMOB &&
           !m_controller->admobBannerId().isEmpty();
}

void TwoCustomAd::showBanner(const QString &style, const QString &position)
{
    if (m_controller->closeAd() || !m_controller->canShowAd())
        return;
    if (active(style)) {
        if (position == QLatin1String("bottom"))
            AdMob::getInstance()->show(AdParams::SIZE_SMART_BANNER, AdParams::HALIGN_CENTER,
                                       AdParams::VALIGN_BOTTOM);
        else if (position == QLatin1String("top"))
            AdMob::getInstance()->show(AdParams::SIZE_BANNER, AdParams::HALIGN_CENTER, AdParams::VALIGN_TOP);
        else if (position == QLatin1String("middle"))
            AdMob::getInstance()->show(AdParams::SIZE_BANNER, AdParams::HALIGN_CENTER,
                                       AdParams::VALIGN_MIDDLE);
    }
    // Reached for an inactive style or an unknown position too; only the early return leaves the
    // flag alone.
    handAdmobHide = false;
}

void TwoCustomAd::hideBanner(const QString &style)
{
    // A hide the extension does not take is of no consequence.
    if (active(style))
        AdMob::getInstance()->hide();
}
