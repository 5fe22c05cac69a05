#pragma once

#include <QRectF>
#include <QSizeF>

#include "adextension.h"

namespace platform {

// The desktop's stand-in for the device's ad extension: it answers like a healthy ad network and
// keeps what a device would show (the banner, a full-screen ad), which the app draws as overlays
// labelled as simulated. It opens nothing and sends nothing over the network. A tap on an ad only
// reports that the user left the app.
class SimulatedAdExtension : public AdExtension {
    Q_OBJECT
public:
    enum class FullScreen { None, Interstitial, Rewarded };
    Q_ENUM(FullScreen)

    explicit SimulatedAdExtension(QObject *parent = nullptr);

    // The screen the banners are measured against, in the units of the app's screen height
    // (the simulated phone on a desktop). 360 x 640 until told.
    static void setScreenSize(const QSizeF &size);
    static QSizeF screenSize();

    int call(const QString &name, const QVariantList &args = {}) override;

    bool initialised() const { return m_initialised; }
    bool bannerShown() const { return m_bannerShown; }
    // Where the banner stands on the screen, in screen units.
    QRectF bannerRect() const { return m_bannerRect; }
    FullScreen fullScreen() const { return m_fullScreen; }
    bool interstitialLoaded() const { return m_interstitialLoaded; }
    bool rewardedLoaded() const { return m_rewardedLoaded; }

    // What the user does with what is shown.
    void tapBanner();
    void tapFullScreen();
    void closeFullScreen();

    // The banner's size in screen units for a size code of the show operation.
    static QSizeF bannerSizeFor(int sizeCode);

signals:
    // Something shown changed.
    void changed();

protected:
    // Sends a report later on the UI thread, as a device's extension does.
    virtual void answer(const QString &code, const QString &text = {});
    static bool knows(const QString &name);

private:
    void showBanner(int size, int halign, int valign);

    bool m_initialised = false;
    bool m_bannerShown = false;
    QRectF m_bannerRect;
    FullScreen m_fullScreen = FullScreen::None;
    bool m_interstitialLoaded = false;
    bool m_rewardedLoaded = false;
};

} // namespace platform
