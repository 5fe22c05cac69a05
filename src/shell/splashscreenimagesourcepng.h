#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Picks the launch image for the device: tablets, then the four phone heights, else the default.
class SplashScreenImageSourcePNG : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ getImageSource CONSTANT)
    // The packaged path of the image for this device (what the app's LaunchImage reads ahead).
    Q_PROPERTY(QString path READ choose CONSTANT)
public:
    using QObject::QObject;

    QString ios = QStringLiteral("Asset/app/Default.png");
    QString pad = QStringLiteral("Asset/app/Default-iPad.png");
    QString phone4 = QStringLiteral("Asset/app/phone4.png");
    QString phone6 = QStringLiteral("Asset/app/phone6.png");
    QString phone6s = QStringLiteral("Asset/app/phone6s.png");
    QString phoneX = QStringLiteral("Asset/app/phoneX.png");

    // The packaged path of the image for this device.
    QString choose() const;
    QString choose(const QString &osName, int screenHeight) const;
    QUrl getImageSource() const;
};
