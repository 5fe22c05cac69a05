#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include "simulatedadextension.h"

// What the desktop's simulated ad extension has on screen, for the overlays that draw it
// (AdLayer). Nothing is available with a device's extension, which draws its own ads, or
// without any. Places are in the units of the app's screen (Config's screenWidth x screenHeight).
class SimulatedAds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)
    Q_PROPERTY(QRectF bannerRect READ bannerRect NOTIFY changed)
    Q_PROPERTY(bool fullScreenShown READ fullScreenShown NOTIFY changed)
    Q_PROPERTY(bool rewarded READ rewarded NOTIFY changed)
public:
    explicit SimulatedAds(QObject *parent = nullptr);

    bool available() const { return m_extension != nullptr; }
    bool bannerShown() const;
    QRectF bannerRect() const;
    bool fullScreenShown() const;
    bool rewarded() const;

    // A tap on an ad only reports leaving the app; it opens nothing.
    Q_INVOKABLE void tapBanner();
    Q_INVOKABLE void tapFullScreen();
    Q_INVOKABLE void closeFullScreen();

signals:
    void changed();

private:
    QPointer<platform::SimulatedAdExtension> m_extension;
};
