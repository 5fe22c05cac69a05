#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "singleinstance.h"

class AdMobEvent;
class AdMobErrorEvent;
class CustomAdEvent;
class SendMessage;
class TwoCustomAd;
namespace ads {
class ReachabilityProbe;
}

// The ad controller: decides when and where ads appear. Screens reach the one instance through
// getInstance() and learn what happens through its signals.
//
// It watches the network; once it is reachable the message file is fetched and applied
// (SendMessage), then the ad network is set up once, the banner stands at the bottom and the root
// view (platform::RootView) is shortened by the banner's height so that the banner covers nothing.
// Ad requests are always child-directed, and nothing here asks anyone to tap an ad: the rating
// prompt's tap-the-ad and rewarded offers (isClickAd, isClickReword, isOpenAdReword) stay off
// whatever the message file says.
class CustomAdvertise : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The network is reachable (the probe's last answer).
    Q_PROPERTY(bool isCanNet READ isCanNet NOTIFY isCanNetChanged)
    // A banner has been received and is shown.
    Q_PROPERTY(bool adShow READ adShow NOTIFY adShowChanged)
    // A full-screen ad is on screen.
    Q_PROPERTY(bool isScreenShow READ isScreenShow NOTIFY isScreenShowChanged)
    // The rating prompt's offers.
    Q_PROPERTY(bool isClickAd READ isClickAd CONSTANT)
    Q_PROPERTY(bool isClickReword READ isClickReword CONSTANT)
    Q_PROPERTY(bool isOpenAdReword READ isOpenAdReword CONSTANT)
    Q_PROPERTY(bool isOpenEstimate READ isOpenEstimate NOTIFY settingsChanged)
    // How much the root view is shortened now (screen units); 0 while no banner height counts.
    Q_PROPERTY(double adHeight READ adHeight NOTIFY adHeightChanged)
    Q_PROPERTY(QString thirdAdModel READ thirdAdModel NOTIFY thirdAdModelChanged)
public:
    // The refusal of a first access without the message-file address.
    static inline const QString NO_MESSAGE_XML = QStringLiteral("缺少推送的配置文件地址");

    // The one instance. Before any access gave the message-file address the access is refused:
    // *error (when given) receives NO_MESSAGE_XML and the debug console notes it; the instance
    // handed back then shows no ads (its probe still runs, since screens read isCanNet), so no
    // screen ever meets a null.
    static CustomAdvertise *getInstance();
    static CustomAdvertise *getInstance(QString *error);
    // The usage records' first access at start-up: the message-file address and the primary unit
    // set (banner, full-screen, rewarded). A missing banner id turns every ad off for the run.
    static CustomAdvertise *getInstance(const QString &messageXml, const QString &bannerId = QString(),
                                        const QString &interstialId = QString(),
                                        const QString &rewordId = QString(), QString *error = nullptr);
    static CustomAdvertise *create(QQmlEngine *, QJSEngine *engine);

    explicit CustomAdvertise(murrin::Single<CustomAdvertise>);
    ~CustomAdvertise() override;

    // The build's market key; the usage records set it before the first access.
    static inline QString appstore;

    bool isCanNet() const { return m_isCanNet; }
    bool adShow() const { return m_adShow; }
    bool isScreenShow() const { return m_screenShow; }

    // The rating prompt's offers. Asking a child to tap an ad, or making a feature the price of
    // watching one, is never offered: these three are off whatever the message file says (its
    // values are kept, see stored*()).
    bool isClickAd() const;
    bool isClickReword() const;
    bool isOpenAdReword() const;
    bool isOpenEstimate() const { return m_isOpenEstimate; }

    // The counted full-screen ad: true when one was requested ("screenShow" / "screenClose"
    // follow, or "screenClose" alone when it fails to show).
    Q_INVOKABLE bool showScreenAd();
    // A full-screen ad now, if one is ready.
    Q_INVOKABLE void directShowScreenAd();
    // Hides every ad now shown and gives the root view its full height.
    Q_INVOKABLE void handhideAllAd();
    // "bottom", "top" or "middle".
    Q_INVOKABLE void setAdPosition(const QString &position);
    // A rewarded ad can be shown now.
    Q_INVOKABLE bool isHasGetReword();
    // Shows a rewarded ad, or grants the reward at once ("getReward" before it returns).
    Q_INVOKABLE void showPendingRewardedVideo();

    // For the message file only: the chance of the second unit set; sets the ad network up once.
    void setAdKey(double chance);

    // The settings, as the message file (or the built-in values) left them.
    QString messageXml() const { return m_messageXml; }
    QString admobBannerId() const { return m_bannerId; }
    QString admobScreenId() const { return m_screenId; }
    QString admobRewardId() const { return m_rewardId; }
    QString secondAdmobBannerId() const { return m_secondBannerId; }
    QString secondAdmobScreenId() const { return m_secondScreenId; }
    QString secondAdmobRewardId() const { return m_secondRewardId; }
    bool closeAd() const { return m_closeAd; }
    bool canShowAd() const { return m_canShowAd; }
    bool canShowScreen() const { return m_canShowScreen; }
    uint showScreenNum() const { return m_showScreenNum; }
    uint clickRate() const { return m_clickRate; }
    bool showWeb() const { return m_showWeb; }
    bool htmlVideo() const { return m_htmlVideo; }
    bool childeAd() const { return m_childeAd; }
    QString thirdAdModel() const { return m_thirdAdModel; }
    // Kept, never opened.
    QString thirdAdUrl() const { return m_thirdAdUrl; }
    // The message file's own values of the three offers that stay off.
    bool storedClickAd() const { return m_clickAd; }
    bool storedClickReword() const { return m_clickReword; }
    bool storedOpenAdReword() const { return m_openAdReword; }
    // Test mode of the bridge; nothing in the app turns it on.
    bool isTestAd = false;

    // The state of the run.
    double adHeight() const { return m_adHeight; }
    // The banner height learnt from the first banner received; 0 until then.
    double trueAdHeight = 0;
    bool hasSetKey() const { return m_hasSetKey; }
    bool hasSetAdmob() const { return m_hasSetAdmob; }
    double adRate() const { return m_adRate; }
    QString localPostionStr() const { return m_localPostionStr; }
    int watchTime() const { return m_watchTime; }
    bool hasReward() const { return m_hasReward; }
    double screenHeight() const { return m_screenHeight; }
    TwoCustomAd *banner() const { return m_banner; }

signals:
    void isCanNetChanged();
    void adShowChanged();
    void isScreenShowChanged();
    void adHeightChanged();
    void settingsChanged();
    void thirdAdModelChanged();
    // The events of the controller, by their names.
    void netClose();
    void clickAdEvent();
    void screenShow();
    void screenClose();
    void getReward();
    // A banner failed to load (type CustomAdEvent::AD_FAIL).
    void adFail(CustomAdEvent *event);

private:
    friend class SendMessage;

    void store(const QString &messageXml, const QString &bannerId, const QString &interstialId,
               const QString &rewordId);
    void reachabilityChanged(bool reachable);
    void setUpAdNetwork();
    void onAdMobEvent(AdMobEvent *event);
    void onAdMobErrorEvent(AdMobErrorEvent *event);
    void bannerReceived(AdMobEvent *event);
    void screenAdEnded();
    // Sends showInterstitial after the banner was hidden; brings the banner back when not sent.
    bool requestInterstitial();
    void restoreBanner();
    void setRootViewFromAdHeight();
    void setBuiltInSecondSet();
    void setThirdAdModel(QString model);
    void setIsCanNet(bool on);
    void setAdShowFlag(bool on);
    void setScreenShowFlag(bool on);
    void setAdHeightValue(double h);

    QString m_messageXml;
    QString m_bannerId;
    QString m_screenId;
    QString m_rewardId;
    QString m_secondBannerId;
    QString m_secondScreenId;
    QString m_secondRewardId;
    bool m_closeAd = false;
    bool m_isCanNet = false;
    bool m_adShow = false;
    bool m_screenShow = false;
    double m_adHeight = 0;
    bool m_canShowAd = true;
    bool m_canShowScreen = true;
    uint m_showScreenNum = 3;
    uint m_clickRate = 3;
    bool m_clickAd = false;
    bool m_clickReword = false;
    bool m_openAdReword = true;
    bool m_isOpenEstimate = true;
    bool m_showWeb = true;
    bool m_htmlVideo = true;
    bool m_childeAd = false;
    QString m_thirdAdModel = QStringLiteral("url");
    QString m_thirdAdUrl;

    ads::ReachabilityProbe *m_probe = nullptr;
    TwoCustomAd *m_banner = nullptr;
    bool m_hasSetKey = false;
    bool m_hasSetAdmob = false;
    double m_adRate = 0;
    QString m_localPostionStr = QStringLiteral("bottom");
    int m_watchTime = 0;
    bool m_hasReward = false;
    double m_screenHeight = 0;
};
