/*
 * Decides whether the video panel may open and tracks whether a full-screen ad holds its start.
 * admit() must succeed before askForAd() has any effect, since it sets the open flag; close()
 * clears that flag and drops the ad connections. Refusals from admit() and from the config
 * follower both go through refuse().
 */
#include "videoopening.h"

#include "alerts.h"
#include "config.h"
#include "customadvertise.h"

namespace {
const QString kNoNetwork = QStringLiteral("网络连接失败！");
} // namespace

VideoOpening::VideoOpening(QObject *parent) : QObject(parent)
{
}

VideoOpening::~VideoOpening()
{
    followAds(false);
}

void VideoOpening::followConfig()
{
    if (m_host != Home || m_following)
        return;
    m_following = true;
    Config *config = Config::self();
    auto follow = [this, config] {
        // An open panel is not refused here, even if the network has gone since admit().
        if (config->videoVisible() && !m_open && !CustomAdvertise::getInstance()->isCanNet())
            refuse();
        else
            emit showWanted(config->videoVisible());
    };
    connect(config, &Config::videoVisibleChanged, this, follow);
    follow();
}

bool VideoOpening::admit()
{
    if (!CustomAdvertise::getInstance()->isCanNet()) {
        refuse();
        return false;
    }
    m_open = true;
    return true;
}

void VideoOpening::askForAd()
{
    if (!m_open || !m_canShowScreen)
        return;
    // Must precede both the request, so that a screenClose sent during it is heard, and the hold,
    // because followAds() resets m_adHold.
    followAds(true);
    // A requested ad holds the start: "screenClose" follows it whether it shows or not, and may
    // come before the request returns.
    m_adHold = true;
    // On true the flag is left alone: a screenClose during the call has already cleared it.
    if (!CustomAdvertise::getInstance()->showScreenAd())
        m_adHold = false;
}

void VideoOpening::close()
{
    m_open = false;
    followAds(false);
}

void VideoOpening::leave()
{
    if (m_host == Home)
        Config::self()->setVideoVisible(false);
}

QString VideoOpening::videoAtOpening() const
{
    return m_host == Home ? Config::self()->videoUrl() : QString();
}

void VideoOpening::refuse()
{
    if (m_host == Home)
        Config::self()->setVideoVisible(false);
    Alerts::instance()->show(kNoNetwork);
    emit refused();
}

void VideoOpening::followAds(bool on)
{
    // Dropping old connections first keeps a repeated askForAd() from doubling adEvent().
    for (const auto &c : std::as_const(m_adConnections))
        disconnect(c);
    m_adConnections.clear();
    m_adHold = false;
    if (!on)
        return;
    CustomAdvertise *ads = CustomAdvertise::getInstance();
    m_adConnections << connect(ads, &CustomAdvertise::screenShow, this, [this] {
        m_adHold = true;
        emit adEvent();
    });
    m_adConnections << connect(ads, &CustomAdvertise::screenClose, this, [this] {
        // Resumes only what was running when the ad came.
        m_adHold = false;
        emit adEvent();
    });
}
