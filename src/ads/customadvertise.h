#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The ad controller: decides when and where ads appear. Screens reach the one instance through
// getInstance() and learn what happens through its signals.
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
public:
    static CustomAdvertise *getInstance();
    static CustomAdvertise *create(QQmlEngine *, QJSEngine *engine);

    bool isCanNet() const { return m_isCanNet; }
    bool adShow() const { return m_adShow; }
    bool isScreenShow() const { return m_screenShow; }

    // The rating prompt's offers.
    bool isClickAd() const { return false; }
    bool isClickReword() const { return false; }
    bool isOpenAdReword() const { return false; }
    bool isOpenEstimate() const { return true; }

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

signals:
    void isCanNetChanged();
    void adShowChanged();
    void isScreenShowChanged();
    // The events of the controller, by their names.
    void netClose();
    void clickAdEvent();
    void screenShow();
    void screenClose();
    void getReward();

private:
    explicit CustomAdvertise(QObject *parent = nullptr);
    bool m_isCanNet = false;
    bool m_adShow = false;
    bool m_screenShow = false;
};
