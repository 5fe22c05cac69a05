/*
 * Turns probe answers, message-file settings and bridge events into banner visibility and
 * root-view height. The first reachable answer starts a SendMessage, which ends in setAdKey() and
 * setUpAdNetwork(); after that the bridge's events drive the state. Two heights work together:
 * trueAdHeight remembers what a banner needs, while m_adHeight is what is taken from the root view
 * now and drops to 0 whenever ads are hidden. Each change of m_adHeight must be followed by
 * setRootViewFromAdHeight(), or the view and the banner disagree. Full-screen ads hide the banner
 * first and bring it back when they end or cannot be requested.
 */
#include "customadvertise.h"

#include <QLoggingCategory>
#include <cmath>

#include "admob.h"
#include "adparams.h"
#include "config.h"
#include "customadevent.h"
#include "internal/adplatform.h"
#include "internal/adsoverrides.h"
#include "internal/reachabilityprobe.h"
#include "murrin_settings.h"
#include "notifyingsetter.h"
#include "rootview.h"
#include "sendmessage.h"
#include "settingsstore.h"
#include "simulatedadextension.h"
#include "twocustomad.h"

Q_LOGGING_CATEGORY(lcAds, "murrin.ads")

namespace {
using Instance = murrin::SingleInstance<CustomAdvertise>;

// An access while no address was ever given: the refusal goes to the caller (and, the first
// time, to the debug console).
void refuse(const CustomAdvertise *existing, QString *error)
{
    // No instance yet means this is the first refusal. getInstance() creates one right after, so
    // later refusals skip the log and only fill *error.
    if (!existing)
        qCInfo(lcAds) << CustomAdvertise::NO_MESSAGE_XML;
    if (error)
        *error = CustomAdvertise::NO_MESSAGE_XML;
}
} // namespace

CustomAdvertise *CustomAdvertise::getInstance()
{
    return getInstance(static_cast<QString *>(nullptr));
}

CustomAdvertise *CustomAdvertise::getInstance(QString *error)
{
    CustomAdvertise *existing = Instance::existing();
    // With an address on record there is no refusal, and *error keeps whatever the caller had put
    // in it.
    if (existing && !existing->m_messageXml.isEmpty())
        return existing;
    refuse(existing, error);
    return Instance::get();
}

CustomAdvertise *CustomAdvertise::getInstance(const QString &messageXml, const QString &bannerId,
                                              const QString &interstialId, const QString &rewordId,
                                              QString *error)
{
    if (messageXml.isEmpty())
        return getInstance(error);
    CustomAdvertise *instance = Instance::get();
    instance->store(messageXml, bannerId, interstialId, rewordId);
    return instance;
}

CustomAdvertise *CustomAdvertise::create(QQmlEngine *, QJSEngine *engine)
{
    // The instance belongs to the C++ side; without this the QML engine would take ownership of
    // the singleton and delete it along with itself.
    engine->setObjectOwnership(getInstance(), QJSEngine::CppOwnership);
    return getInstance();
}

CustomAdvertise::CustomAdvertise(murrin::Single<CustomAdvertise>)
    : m_thirdAdUrl(QString::fromUtf8(murrin::settings::feedbackUrl))
{
    // The screen the banner height is taken from, read once; the desktop simulation measures its
    // banners against the same screen.
    const Config *config = Config::self();
    m_screenHeight = config->screenHeight();
    platform::SimulatedAdExtension::setScreenSize(QSizeF(config->screenWidth(), m_screenHeight));

    m_banner = new TwoCustomAd(this);
    // The overrides are read once, here, so they have to be set before the first getInstance().
    const QString probe = ads::overrides::probeUrl().isEmpty() ? QString::fromUtf8(murrin::settings::probeUrl)
                                                               : ads::overrides::probeUrl();
    m_probe = new ads::ReachabilityProbe(QUrl(probe), ads::overrides::probeIntervalMs(),
                                         ads::overrides::probeTimeoutMs(), this);
    connect(m_probe, &ads::ReachabilityProbe::changed, this, &CustomAdvertise::reachabilityChanged);
}

CustomAdvertise::~CustomAdvertise()
{
    murrin::SingleInstance<CustomAdvertise>::forget(this);
}

void CustomAdvertise::store(const QString &messageXml, const QString &bannerId, const QString &interstialId,
                            const QString &rewordId)
{
    m_messageXml = messageXml;
    m_bannerId = bannerId;
    m_screenId = interstialId;
    m_rewardId = rewordId;
    // This only ever turns ads off: a later call with a banner id fills m_bannerId but leaves
    // m_closeAd set, as does an id from the message file.
    if (bannerId.isEmpty())
        m_closeAd = true;
}

bool CustomAdvertise::isClickAd() const
{
    return false;
}

bool CustomAdvertise::isClickReword() const
{
    return false;
}

bool CustomAdvertise::isOpenAdReword() const
{
    return false;
}

void CustomAdvertise::setBuiltInSecondSet()
{
    if (ads::isIosDevice()) {
        m_secondBannerId = QString::fromUtf8(murrin::settings::secondIosBannerId);
        m_secondScreenId = QString::fromUtf8(murrin::settings::secondIosInterstialId);
        m_secondRewardId = QString::fromUtf8(murrin::settings::secondIosRewordId);
    } else {
        m_secondBannerId = QString::fromUtf8(murrin::settings::secondBannerId);
        m_secondScreenId = QString::fromUtf8(murrin::settings::secondInterstialId);
        m_secondRewardId = QString::fromUtf8(murrin::settings::secondRewordId);
    }
}

MURRIN_NOTIFYING_SETTER(CustomAdvertise, setThirdAdModel, m_thirdAdModel, thirdAdModelChanged)
MURRIN_NOTIFYING_SETTER(CustomAdvertise, setIsCanNet, m_isCanNet, isCanNetChanged)
MURRIN_NOTIFYING_SETTER(CustomAdvertise, setAdShowFlag, m_adShow, adShowChanged)
MURRIN_NOTIFYING_SETTER(CustomAdvertise, setScreenShowFlag, m_screenShow, isScreenShowChanged)
MURRIN_NOTIFYING_SETTER(CustomAdvertise, setAdHeightValue, m_adHeight, adHeightChanged)

void CustomAdvertise::setRootViewFromAdHeight()
{
    // With a screen height of 1000 and a banner of 90 the view gets 910; with m_adHeight at 0 it
    // gets the full 1000.
    platform::RootView::instance()->setHeight(m_screenHeight - m_adHeight);
}

// Network watch

void CustomAdvertise::reachabilityChanged(bool reachable)
{
    if (reachable) {
        // Until a key is set, each return of the network starts another fetch, which deletes
        // itself when finished. Once the key is set the settings stand for the run and only the
        // banner is asked for again.
        if (!m_hasSetKey)
            new SendMessage(m_messageXml, this);
        else
            m_banner->showBanner(TwoCustomAd::ADMOB, m_localPostionStr);
        setIsCanNet(true);
        return;
    }
    // The flags drop before netClose goes out, so its listeners already read isCanNet and adShow
    // as false. trueAdHeight is kept, so the next banner received can shorten the view without
    // being measured again.
    setAdShowFlag(false);
    setIsCanNet(false);
    handhideAllAd();
    emit netClose();
}

// Set-up

void CustomAdvertise::setAdKey(double chance)
{
    m_adRate = chance;
    m_hasSetKey = true;
    setUpAdNetwork();
}

void CustomAdvertise::setUpAdNetwork()
{
    // m_hasSetAdmob makes set-up happen once, even if two fetches both finish and call setAdKey().
    // The early returns below leave it false.
    if (m_closeAd || m_bannerId.isEmpty() || m_hasSetAdmob)
        return;
    if (!m_canShowAd) {
        // showScreenAd() does not look at m_canShowAd, so full-screen ads have to be switched off
        // along with the rest here.
        m_canShowScreen = false;
        emit settingsChanged();
        return;
    }
    if (!AdMob::isSupported()) {
        m_canShowAd = false;
        emit settingsChanged();
        return;
    }
    // The second set comes in whole, by chance (0 never, 1 always), and only when all of it is sound.
    if (ads::uniformDraw() < m_adRate && SendMessage::isUnitId(m_secondBannerId) &&
        SendMessage::isUnitId(m_secondScreenId) && SendMessage::isUnitId(m_secondRewardId)) {
        m_bannerId = m_secondBannerId;
        m_screenId = m_secondScreenId;
        m_rewardId = m_secondRewardId;
    }
    // The unit ids must be final by now: init() takes them once, and nothing here passes later
    // changes on to the bridge.
    AdMob *bridge = AdMob::getInstance();
    if (isTestAd)
        AdMob::enableTestDeviceIDs();
    bridge->init(m_bannerId, m_screenId, m_rewardId);
    connect(bridge, &AdMob::adMobEvent, this, &CustomAdvertise::onAdMobEvent, Qt::UniqueConnection);
    connect(bridge, &AdMob::adMobErrorEvent, this, &CustomAdvertise::onAdMobErrorEvent, Qt::UniqueConnection);
    if (m_canShowScreen)
        bridge->cacheInterstitial();
    if (!SettingsStore::shared()->isSet(QStringLiteral("hasEstimate")) && isOpenAdReword() &&
        !m_rewardId.isEmpty())
        bridge->cacheRewarded();
    m_banner->showBanner(TwoCustomAd::ADMOB, m_localPostionStr);
    m_hasSetAdmob = true;
}

// Reports of the bridge

void CustomAdvertise::onAdMobEvent(AdMobEvent *event)
{
    const QString type = event->type();
    if (type == AdMobEvent::RECEIVED_AD) {
        bannerReceived(event);
    } else if (type == AdMobEvent::INTERSTITIAL_OPENED) {
        setScreenShowFlag(true);
        // The banner leaves and the root view regains its full height before listeners hear
        // screenShow.
        handhideAllAd();
        emit screenShow();
    } else if (type == AdMobEvent::INTERSTITIAL_CLOSED || type == AdMobEvent::INTERSTITIAL_SHOW_FAIL) {
        // A full-screen ad that fails to show ends like one that closes, so nobody waits on it.
        screenAdEnded();
    } else if (type == AdMobEvent::REWARDED_OPENED) {
        handhideAllAd();
    } else if (type == AdMobEvent::REWARDED_REWARDED) {
        m_hasReward = true;
        emit getReward();
    } else if (type == AdMobEvent::REWARDED_CLOSED) {
        // A rewarded ad closed before the reward was earned is loaded again, so that another try
        // is possible.
        if (!m_hasReward)
            AdMob::getInstance()->cacheRewarded();
        setAdPosition(QStringLiteral("bottom"));
    } else if (type == AdMobEvent::LEAVE_APPLICATION) {
        emit clickAdEvent();
    }
}

void CustomAdvertise::onAdMobErrorEvent(AdMobErrorEvent *event)
{
    if (event->type() != AdMobErrorEvent::FAILED_TO_RECEIVE_AD)
        return;
    CustomAdEvent fail(CustomAdEvent::AD_FAIL);
    emit adFail(&fail);
}

void CustomAdvertise::bannerReceived(AdMobEvent *event)
{
    // A banner requested earlier can arrive after handhideAllAd(). It is hidden again here, before
    // adShow or the root view's height changes.
    if (m_banner->handAdmobHide) {
        m_banner->hideBanner(TwoCustomAd::ADMOB);
        return;
    }
    setAdShowFlag(true);
    // A nonzero height means the view is already shortened, so a refreshed banner changes nothing.
    // With a screen of 1000, a first report of 90 sets trueAdHeight to 90 and the view to 910; a
    // report of 0, 1000 or a non-number is logged and the view stays whole.
    if (m_adHeight != 0)
        return;
    if (trueAdHeight == 0) {
        // Only a height the screen can hold counts; anything else leaves the view as it is.
        const QJsonValue reported = event->adSize.value(QStringLiteral("adHeight"));
        const double h = reported.isDouble() ? reported.toDouble() : qQNaN();
        if (std::isfinite(h) && h > 0 && h < m_screenHeight)
            trueAdHeight = h;
        else
            qCInfo(lcAds) << "banner without a usable height:" << reported;
    }
    if (trueAdHeight == 0)
        return;
    setAdHeightValue(trueAdHeight);
    setRootViewFromAdHeight();
}

void CustomAdvertise::screenAdEnded()
{
    // The flag falls and the next full-screen ad starts loading before screenClose goes out.
    // Unlike restoreBanner(), this path leaves shortening the view to bannerReceived().
    setScreenShowFlag(false);
    AdMob::getInstance()->cacheInterstitial();
    m_banner->showBanner(TwoCustomAd::ADMOB, m_localPostionStr);
    emit screenClose();
}

// Operations of the screens

void CustomAdvertise::setAdPosition(const QString &position)
{
    // A position asked for before set-up or without a network is dropped, not remembered:
    // m_localPostionStr changes only past this point.
    if (!m_hasSetKey || !m_isCanNet || !m_canShowAd)
        return;
    // Asking for the current position does nothing while the banner is up, but brings it back
    // after handhideAllAd(). The height learnt earlier is applied at once, without waiting for a
    // new banner.
    if (m_banner->handAdmobHide || position != m_localPostionStr) {
        m_banner->showBanner(TwoCustomAd::ADMOB, position);
        if (m_adHeight == 0 && trueAdHeight > 0) {
            setAdHeightValue(trueAdHeight);
            setRootViewFromAdHeight();
        }
    }
    m_localPostionStr = position;
}

void CustomAdvertise::handhideAllAd()
{
    m_banner->hideBanner(TwoCustomAd::ADMOB);
    // bannerReceived() reads this flag to turn away a banner that arrives late, and
    // setAdPosition() reads it to know the banner must be shown again.
    m_banner->handAdmobHide = true;
    if (m_adHeight > 0) {
        setAdHeightValue(0);
        setRootViewFromAdHeight();
    }
}

void CustomAdvertise::restoreBanner()
{
    m_banner->showBanner(TwoCustomAd::ADMOB, m_localPostionStr);
    if (m_adHeight == 0 && trueAdHeight > 0) {
        setAdHeightValue(trueAdHeight);
        setRootViewFromAdHeight();
    }
}

bool CustomAdvertise::requestInterstitial()
{
    // The banner goes before the request, so the two never compete for the screen. On success it
    // stays hidden until the closing or failing event reaches screenAdEnded().
    handhideAllAd();
    if (!m_bannerId.isEmpty() && AdMob::getInstance()->showInterstitial())
        return true;
    // Nothing was asked for: nothing will close either, so the banner comes back now.
    restoreBanner();
    return false;
}

bool CustomAdvertise::showScreenAd()
{
    if (m_closeAd || !AdMob::isSupported() || !m_canShowScreen)
        return false;
    bool result = false;
    const int n = int(m_showScreenNum);
    if (n > 0) {
        // With n = 3 the counter runs 0, 1, 2, 3, 4 and the remainder is 1 at 1 and 4, so the
        // second and fifth calls are due. If no ad is loaded at 4, the counter falls to 3: the
        // next call only raises it to 4, and the one after is due. A setting of 0 skips the whole
        // block and never shows a counted ad.
        if (m_watchTime % n == 1) {
            if (!AdMob::isInterstitialReady()) {
                // Due but not loaded: due again two calls later.
                --m_watchTime;
                return false;
            }
            result = requestInterstitial();
        }
        ++m_watchTime;
    }
    return result;
}

void CustomAdvertise::directShowScreenAd()
{
    // This path leaves m_watchTime alone, so an ad shown directly does not shift the rhythm of
    // showScreenAd().
    if (m_closeAd || !AdMob::isSupported() || !m_canShowAd || !m_canShowScreen)
        return;
    if (AdMob::isInterstitialReady())
        requestInterstitial();
}

bool CustomAdvertise::isHasGetReword()
{
    if (m_closeAd || !m_canShowAd)
        return false;
    return AdMob::isRewardedReady();
}

void CustomAdvertise::showPendingRewardedVideo()
{
    if (m_closeAd || !m_canShowAd)
        return;
    // No rewarded ad to show (or the extension did not take the request): the reward comes at once.
    if (!AdMob::isRewardedReady() || !AdMob::getInstance()->showRewarded())
        emit getReward();
}
