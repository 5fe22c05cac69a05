/*
 * Forwards ad requests to a native extension and turns the extension's status reports into Qt
 * signals. Requests go out through send(), where a result of 0 means only that the extension took
 * the call; what became of the ad comes back separately through onStatus(). Reports of a loaded
 * full-screen or rewarded ad raise no event but set a static ready flag, which the matching
 * "opened" report clears again.
 */
#include "admob.h"

#include <QJsonDocument>
#include <QLoggingCategory>

#include "internal/adplatform.h"

Q_LOGGING_CATEGORY(lcAdMob, "murrin.ads.bridge")

AdMob::AdMob(murrin::Single<AdMob>)
{
    // A fresh bridge knows of nothing loaded yet.
    s_testDeviceIDs = false;
    s_interstitialReady = false;
    s_rewardedReady = false;
    // The bridge is passed as the owner, and the member is a QPointer: if the extension object is
    // destroyed, the pointer turns null and send() answers CALL_FAILED.
    m_extension = platform::AdExtension::open(EXTENSION_ID, this);
    if (m_extension)
        connect(m_extension, &platform::AdExtension::status, this, &AdMob::onStatus);
    else
        qCInfo(lcAdMob) << "no ad extension" << EXTENSION_ID;
}

bool AdMob::isSupported()
{
    return platform::AdExtension::isSupported();
}

void AdMob::enableTestDeviceIDs()
{
    // The constructor clears this flag, so it has to be set after the bridge is made and before
    // init().
    s_testDeviceIDs = true;
}

int AdMob::send(const QString &name, const QVariantList &args)
{
    if (!m_extension)
        return platform::AdExtension::CALL_FAILED;
    return m_extension->call(name, args);
}

bool AdMob::init(const QString &bannerId, const QString &interstitialId, const QString &rewardedId)
{
    QString banner = bannerId;
    QString interstitial = interstitialId;
    QString rewarded = rewardedId;
    // All three ids are replaced, so test mode also sends full-screen and rewarded ids when the
    // caller gave none.
    if (s_testDeviceIDs && !ads::isIosDevice()) {
        banner = TEST_BANNER_ID;
        interstitial = TEST_INTERSTITIAL_ID;
        rewarded = TEST_REWARDED_ID;
    }
    // The last two may be null: they go as nulls, not as empty texts.
    auto text = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
    const int result = send(QStringLiteral("init"), {text(banner), text(interstitial), text(rewarded)});
    if (result == 0)
        return true;
    // The desktop text is used only when an extension is open but doesn't know the operation; a
    // missing extension or another failure gets the other text. Directly connected handlers run
    // before init() returns false.
    raiseError(AdMobErrorEvent::INIT_FAIL, m_extension && result == platform::AdExtension::NO_SUCH_OPERATION
                                               ? DESKTOP_INIT_FAIL
                                               : MISSING_INIT_FAIL);
    return false;
}

bool AdMob::show(int size, int halign, int valign)
{
    // The size is kept even when the call fails.
    m_adSize = size;
    return send(QStringLiteral("show"), {size, halign, valign}) == 0;
}

bool AdMob::hide()
{
    return send(QStringLiteral("hide")) == 0;
}

bool AdMob::cacheInterstitial()
{
    return send(QStringLiteral("cacheInterstitial")) == 0;
}

bool AdMob::showInterstitial()
{
    return send(QStringLiteral("showInterstitial")) == 0;
}

bool AdMob::cacheRewarded()
{
    return send(QStringLiteral("cacheRewarded")) == 0;
}

bool AdMob::showRewarded()
{
    return send(QStringLiteral("showRewarded")) == 0;
}

void AdMob::raise(const QString &type, const QString &data, const QJsonObject &adSize)
{
    // The event lives on the stack and is gone when this method returns, so handlers must be
    // connected directly and keep a clone() for later use.
    AdMobEvent event(type, data);
    event.adSize = adSize;
    emit adMobEvent(&event);
}

void AdMob::raiseError(const QString &type, const QString &data)
{
    AdMobErrorEvent event(type, data);
    emit adMobErrorEvent(&event);
}

void AdMob::onStatus(const QString &code, const QString &text)
{
    // Codes are compared exactly, case included; unknown codes are ignored.
    if (code == AdMobEvent::INIT_OK || code == AdMobEvent::BANNER_LEFT_APP ||
        code == AdMobEvent::BANNER_CLOSED || code == AdMobEvent::INTERSTITIAL_SHOW_OK ||
        code == AdMobEvent::INTERSTITIAL_LEFT_APP || code == AdMobEvent::INTERSTITIAL_CLOSED ||
        code == AdMobEvent::REWARDED_CLOSED || code == AdMobEvent::REWARDED_REWARDED ||
        code == AdMobEvent::LEAVE_APPLICATION) {
        raise(code);
    } else if (code == AdMobEvent::BANNER_OPENED || code == AdMobEvent::INTERSTITIAL_SHOW_FAIL) {
        raise(code, text);
    } else if (code == AdMobEvent::RECEIVED_AD) {
        // A text that is not a JSON object gives an empty size.
        raise(code, QString(), QJsonDocument::fromJson(text.toUtf8()).object());
    } else if (code == QLatin1String("INIT_FAIL")) {
        // The extension's code is upper case while the raised type is "init_fail", so this report
        // can't pass its code through as the next branch does.
        raiseError(AdMobErrorEvent::INIT_FAIL, text);
    } else if (code == AdMobErrorEvent::FAILED_TO_RECEIVE_AD ||
               code == AdMobErrorEvent::INTERSTITIAL_CACHE_FAIL ||
               code == AdMobErrorEvent::REWARDED_CACHE_FAIL) {
        raiseError(code, text);
    } else if (code == QLatin1String("interstitial_cache_ok")) {
        s_interstitialReady = true;
    } else if (code == AdMobEvent::INTERSTITIAL_OPENED) {
        // The flag drops before the event is raised, so a handler that asks isInterstitialReady()
        // already sees false and can request the next ad.
        s_interstitialReady = false;
        raise(code);
    } else if (code == QLatin1String("rewarded_cache_ok")) {
        s_rewardedReady = true;
    } else if (code == AdMobEvent::REWARDED_OPENED) {
        s_rewardedReady = false;
        raise(code);
    } else {
        qCDebug(lcAdMob) << "ignored report" << code;
    }
}
