#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include "httprequest.h"

class CustomAdvertise;

// Fetches the message file, through which ads and the rating prompt are switched and tuned per
// platform and market, writes its values into the ad controller, keeps the last good file in the
// settings store ("sendXml") for the times the server cannot be reached, and hands the ad
// controller the chance of the second unit set (setAdKey). One object per fetch; it deletes
// itself when done.
class SendMessage : public QObject {
    Q_OBJECT
public:
    static inline const QString SEND_XML = QStringLiteral("sendXml");
    // The largest message file taken.
    static constexpr qsizetype MAX_BYTES = 64 * 1024;

    // Starts the fetch at once; with an empty address nothing happens.
    SendMessage(const QString &address, CustomAdvertise *target);

    // A message file is taken only whole and sound: well-formed XML without a DTD, at least one
    // "news" element under its root, at most MAX_BYTES.
    static bool isAcceptable(const QByteArray &xml);
    // The chance of the second unit set for a rate style (case counts); 0 for any other text.
    static double chanceOf(const QString &rateStyle);
    // "admob" on an iPhone or iPad, "AdMob" elsewhere.
    static QString defaultRateStyle();
    // An ad unit id: "ca-app-pub-", 16 digits, "/", 10 digits.
    static bool isUnitId(const QString &id);
    // Writes an acceptable file's values into the controller; returns its rate style.
    static QString apply(const QByteArray &xml, CustomAdvertise *target);

signals:
    // setAdKey has been called.
    void done();

private:
    void fetched(const platform::HttpRequest::Answer &answer);
    void fail(const QString &why);
    void finish(double chance);

    CustomAdvertise *m_target;
    platform::HttpRequest m_request;
    QTimer m_deadline;
    bool m_finished = false;
};
