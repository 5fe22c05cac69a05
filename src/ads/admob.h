#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "adextension.h"
#include "admobevent.h"
#include "singleinstance.h"

// The app's one door to the native ad extension: sends the named operations with their arguments
// and turns the extension's status reports into AdMobEvent and AdMobErrorEvent, keeping one ready
// flag for a loaded full-screen ad and one for a loaded rewarded ad. Reports arrive on the UI thread.
class AdMob : public QObject {
    Q_OBJECT
public:
    static inline const QString EXTENSION_ID = QStringLiteral("com.velmora.admobane");
    // The ad network's published test units, sent instead of the given ids in test mode
    // (except on an iPhone or iPad).
    static inline const QString TEST_BANNER_ID = QStringLiteral("ca-app-pub-3940256099942544/6300978111");
    static inline const QString TEST_INTERSTITIAL_ID =
        QStringLiteral("ca-app-pub-3940256099942544/1033173712");
    static inline const QString TEST_REWARDED_ID = QStringLiteral("ca-app-pub-3940256099942544/5224354917");
    // The texts of an "init" that could not be handed over.
    static inline const QString DESKTOP_INIT_FAIL =
        QStringLiteral("The Android ad extension does not work on a desktop computer.");
    static inline const QString MISSING_INIT_FAIL =
        QStringLiteral("The ad extension was not properly added to the app.");

    // Opens the extension once; a bridge without an extension is still made (init then fails).
    explicit AdMob(murrin::Single<AdMob>);
    static AdMob *getInstance() { return murrin::SingleInstance<AdMob>::get(); }

    // Ads can run here: the device's extension, or the desktop simulation of one.
    static bool isSupported();
    // Test mode: the next init sends the network's test units (except on an iPhone or iPad).
    static void enableTestDeviceIDs();
    static bool isTestDeviceIDs() { return s_testDeviceIDs; }
    static bool isInterstitialReady() { return s_interstitialReady; }
    static bool isRewardedReady() { return s_rewardedReady; }

    // Each sends its operation; true when the extension took it. A failed init raises
    // AdMobErrorEvent "init_fail".
    bool init(const QString &bannerId, const QString &interstitialId = QString(),
              const QString &rewardedId = QString());
    bool show(int size, int halign, int valign);
    bool hide();
    bool cacheInterstitial();
    bool showInterstitial();
    bool cacheRewarded();
    bool showRewarded();

    // The size code of the last show.
    int adSize() const { return m_adSize; }
    // The extension behind the bridge; null when it could not be opened.
    platform::AdExtension *extension() const { return m_extension; }

signals:
    // Each raised event lives while its handlers run; keep a clone() to hold on to it.
    void adMobEvent(AdMobEvent *event);
    void adMobErrorEvent(AdMobErrorEvent *event);

private:
    int send(const QString &name, const QVariantList &args = {});
    void onStatus(const QString &code, const QString &text);
    void raise(const QString &type, const QString &data = QString(), const QJsonObject &adSize = {});
    void raiseError(const QString &type, const QString &data);

    QPointer<platform::AdExtension> m_extension;
    int m_adSize = 0;

    static inline bool s_testDeviceIDs = false;
    static inline bool s_interstitialReady = false;
    static inline bool s_rewardedReady = false;
};
