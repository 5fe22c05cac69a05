#pragma once

#include <QObject>
#include <QString>

class CustomAdvertise;

// The banner switch of the ad controller: shows the banner at a position and hides it.
class TwoCustomAd : public QObject {
    Q_OBJECT
public:
    static inline const QString ADMOB = QStringLiteral("admob");

    explicit TwoCustomAd(CustomAdvertise *controller);

    // "bottom", "top" or "middle"; another position shows nothing. Clears handAdmobHide.
    void showBanner(const QString &style, const QString &position);
    void hideBanner(const QString &style);

    // The banner was hidden by handhideAllAd and not shown since.
    bool handAdmobHide = false;

private:
    bool active(const QString &style) const;
    CustomAdvertise *m_controller;
};
