/*
 * Plays an ad network in memory: call changes the banner, loaded and full-screen state, and the
 * tap and close methods stand for what a user does to a visible ad. init must come first, and a
 * full-screen ad must be cached before each showing. State changes are announced at once through
 * changed, while statuses go through answer and arrive later from the event loop. Banner sizes and
 * positions are worked out from one screen size shared by all instances.
 */
#include "simulatedadextension.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {
QSizeF &screen()
{
    static QSizeF size(360, 640);
    return size;
}

// One density-independent pixel of the screen (a 360 x 640 phone has 1).
double dp()
{
    // The tighter direction decides: 720 x 1280 gives 2, while 720 x 640 gives 1. The floor of 0.5
    // keeps the unit above zero for the divisions in bannerSizeFor.
    return std::max(0.5, std::min(screen().width() / 360, screen().height() / 640));
}
} // namespace

SimulatedAdExtension::SimulatedAdExtension(QObject *parent) : AdExtension(parent)
{
}

void SimulatedAdExtension::setScreenSize(const QSizeF &size)
{
    // An empty or negative size is ignored and the previous one stays.
    if (size.width() > 0 && size.height() > 0)
        screen() = size;
}

QSizeF SimulatedAdExtension::screenSize()
{
    return screen();
}

bool SimulatedAdExtension::knows(const QString &name)
{
    static const QStringList operations{QStringLiteral("init"),
                                        QStringLiteral("show"),
                                        QStringLiteral("hide"),
                                        QStringLiteral("cacheInterstitial"),
                                        QStringLiteral("showInterstitial"),
                                        QStringLiteral("cacheRewarded"),
                                        QStringLiteral("showRewarded")};
    return operations.contains(name);
}

QSizeF SimulatedAdExtension::bannerSizeFor(int sizeCode)
{
    // The ad network's sizes in dp; the smart banner spans the screen and grows on tall screens.
    const double unit = dp();
    const double heightDp = screen().height() / unit;
    QSizeF size;
    switch (sizeCode) {
    case adcode::sizeMediumRectangle:
        size = {300, 250};
        break;
    case adcode::sizeFullBanner:
        size = {468, 60};
        break;
    case adcode::sizeLeaderboard:
        size = {728, 90};
        break;
    case adcode::sizeSmartBanner:
        // Both limits are inclusive. At 360 x 640 the result is 360 x 50 dp; at 360 x 800 the unit
        // is still 1, so the height of 800 dp selects 90.
        size = {screen().width() / unit, heightDp <= 400 ? 32.0 : heightDp <= 720 ? 50.0 : 90.0};
        break;
    case adcode::sizeWideSkyscraper:
        size = {160, 600};
        break;
    default:
        size = {320, 50};
        break;
    }
    // Back from dp to screen units, cut to the screen: a 728 x 90 leaderboard on a 360 x 640
    // screen becomes 360 x 90.
    return {std::min(size.width() * unit, screen().width()),
            std::min(size.height() * unit, screen().height())};
}

int SimulatedAdExtension::call(const QString &name, const QVariantList &args)
{
    // Only an unknown name gives an error code. Known operations return 0 even when they cannot be
    // carried out, and a failure to load or show is reported, if at all, as a status.
    if (!knows(name))
        return NO_SUCH_OPERATION;
    if (name == QLatin1String("init")) {
        m_initialised = true;
        answer(QStringLiteral("INIT_OK"));
    } else if (!m_initialised) {
        // Nothing loads before the ad network is set up.
        if (name == QLatin1String("show"))
            answer(QStringLiteral("failed_to_receive_ad"), QStringLiteral("not initialised"));
        else if (name == QLatin1String("cacheInterstitial"))
            answer(QStringLiteral("interstitial_cache_fail"), QStringLiteral("not initialised"));
        else if (name == QLatin1String("cacheRewarded"))
            answer(QStringLiteral("rewarded_cache_fail"), QStringLiteral("not initialised"));
        else if (name == QLatin1String("showInterstitial"))
            answer(QStringLiteral("INTERSTITIAL_SHOW_FAIL"), QStringLiteral("not initialised"));
    } else if (name == QLatin1String("show")) {
        // value() yields an invalid variant for a missing argument, which toInt turns into 0, so a
        // short list is accepted.
        showBanner(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
    } else if (name == QLatin1String("hide")) {
        // Hiding when no banner is up changes nothing and signals nothing.
        if (m_bannerShown) {
            m_bannerShown = false;
            emit changed();
        }
    } else if (name == QLatin1String("cacheInterstitial")) {
        m_interstitialLoaded = true;
        answer(QStringLiteral("interstitial_cache_ok"));
    } else if (name == QLatin1String("cacheRewarded")) {
        m_rewardedLoaded = true;
        answer(QStringLiteral("rewarded_cache_ok"));
    } else if (name == QLatin1String("showInterstitial")) {
        // A loaded ad is also refused while another one fills the screen; it stays loaded for a
        // later attempt.
        if (!m_interstitialLoaded || m_fullScreen != FullScreen::None) {
            answer(QStringLiteral("INTERSTITIAL_SHOW_FAIL"), QStringLiteral("no ad loaded"));
        } else {
            // Showing uses the ad up, so the next showing needs another cacheInterstitial. The
            // state is complete before changed is emitted, because listeners may read it right
            // away.
            m_interstitialLoaded = false;
            m_fullScreen = FullScreen::Interstitial;
            emit changed();
            answer(QStringLiteral("INTERSTITIAL_SHOW_OK"));
            answer(QStringLiteral("INTERSTITIAL_OPENED"));
        }
    } else if (name == QLatin1String("showRewarded")) {
        // Unlike the interstitial, a rewarded ad that cannot be shown produces no status.
        if (m_rewardedLoaded && m_fullScreen == FullScreen::None) {
            m_rewardedLoaded = false;
            m_fullScreen = FullScreen::Rewarded;
            emit changed();
            answer(QStringLiteral("rewarded_opened"));
        }
    }
    return 0;
}

void SimulatedAdExtension::showBanner(int size, int halign, int valign)
{
    const QSizeF s = bannerSizeFor(size);
    // Any other code centres the banner: 320 wide on a 360 screen starts at 20, against 0 for left
    // and 40 for right.
    const double x = halign == adcode::halignLeft    ? 0
                     : halign == adcode::halignRight ? screen().width() - s.width()
                                                     : (screen().width() - s.width()) / 2;
    // Here the fallback is the bottom edge, so a 50 high banner on a 640 screen starts at 590.
    const double y = valign == adcode::valignTop      ? 0
                     : valign == adcode::valignMiddle ? (screen().height() - s.height()) / 2
                                                      : screen().height() - s.height();
    m_bannerRect = QRectF(QPointF(x, y), s);
    m_bannerShown = true;
    emit changed();
    // The reported size is the final one in screen units, after scaling and cutting, so it matches
    // m_bannerRect.
    const QJsonObject adSize{{QStringLiteral("adWidth"), s.width()},
                             {QStringLiteral("adHeight"), s.height()}};
    answer(QStringLiteral("received_ad"),
           QString::fromUtf8(QJsonDocument(adSize).toJson(QJsonDocument::Compact)));
}

void SimulatedAdExtension::tapBanner()
{
    if (!m_bannerShown)
        return;
    answer(QStringLiteral("BANNER_LEFT_APP"));
    answer(QStringLiteral("leave_application"));
}

void SimulatedAdExtension::tapFullScreen()
{
    // Leaving through an interstitial reports two statuses, through a rewarded ad only the general
    // one.
    if (m_fullScreen == FullScreen::Interstitial)
        answer(QStringLiteral("INTERSTITIAL_LEFT_APP"));
    if (m_fullScreen != FullScreen::None)
        answer(QStringLiteral("leave_application"));
}

void SimulatedAdExtension::closeFullScreen()
{
    // The kind is remembered because the state is cleared before changed is emitted; listeners
    // then see a free screen, and the right closing statuses can still be chosen.
    const FullScreen was = m_fullScreen;
    if (was == FullScreen::None)
        return;
    m_fullScreen = FullScreen::None;
    emit changed();
    if (was == FullScreen::Interstitial) {
        answer(QStringLiteral("INTERSTITIAL_CLOSED"));
    } else {
        // Closing always grants the reward here, and it is requested ahead of the closing status.
        answer(QStringLiteral("rewarded_rewarded"));
        answer(QStringLiteral("rewarded_closed"));
    }
}

void SimulatedAdExtension::answer(const QString &code, const QString &text)
{
    // The zero timer lets call return before its status is emitted, so callers are not re-entered.
    // Code and text are captured by value to outlive this call, and having this as context drops
    // the answer if the extension is deleted first.
    QTimer::singleShot(0, this, [this, code, text] { emit status(code, text); });
}

} // namespace platform
