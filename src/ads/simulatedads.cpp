/*
 * Relays the simulated ad extension's state to its readers and passes their taps back. The
 * extension is looked up once, at construction; after that each getter asks it directly, so
 * nothing is cached here. Without one, nothing counts as shown and the calls do nothing.
 */
#include "simulatedads.h"

#include "admob.h"

using platform::SimulatedAdExtension;

// The cast yields null for any other kind of extension, which makes available() false.
SimulatedAds::SimulatedAds(QObject *parent)
    : QObject(parent), m_extension(qobject_cast<SimulatedAdExtension *>(AdMob::getInstance()->extension()))
{
    if (m_extension)
        connect(m_extension, &SimulatedAdExtension::changed, this, &SimulatedAds::changed);
}

bool SimulatedAds::bannerShown() const
{
    return m_extension && m_extension->bannerShown();
}

QRectF SimulatedAds::bannerRect() const
{
    return m_extension ? m_extension->bannerRect() : QRectF();
}

bool SimulatedAds::fullScreenShown() const
{
    return m_extension && m_extension->fullScreen() != SimulatedAdExtension::FullScreen::None;
}

bool SimulatedAds::rewarded() const
{
    return m_extension && m_extension->fullScreen() == SimulatedAdExtension::FullScreen::Rewarded;
}

void SimulatedAds::tapBanner()
{
    if (m_extension)
        m_extension->tapBanner();
}

void SimulatedAds::tapFullScreen()
{
    if (m_extension)
        m_extension->tapFullScreen();
}

void SimulatedAds::closeFullScreen()
{
    if (m_extension)
        m_extension->closeFullScreen();
}
