/*
 * Defines the two event objects that carry ad reports to handlers, one for ordinary reports and
 * one for failures. The string constants serve both as event types and, for nearly all of them, as
 * the codes that AdMob compares incoming reports with. An event raised by the bridge lasts only
 * while its handlers run, so clone() makes a separate heap copy for later use.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include "plainevent.h"

// A report of the ad extension, as the bridge raises it: its type, its text (null when the report
// carries none) and, for "received_ad", the banner's size.
class AdMobEvent : public views::PlainEvent {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString _data MEMBER _data)
    Q_PROPERTY(QJsonObject adSize MEMBER adSize)
public:
    // These texts must match the extension's codes letter for letter, with their mix of upper and
    // lower case; a changed letter would make the bridge ignore that report.
    static inline const QString INIT_OK = QStringLiteral("INIT_OK");
    static inline const QString RECEIVED_AD = QStringLiteral("received_ad");
    static inline const QString BANNER_LEFT_APP = QStringLiteral("BANNER_LEFT_APP");
    static inline const QString BANNER_OPENED = QStringLiteral("BANNER_OPENED");
    static inline const QString BANNER_CLOSED = QStringLiteral("BANNER_CLOSED");
    static inline const QString INTERSTITIAL_SHOW_OK = QStringLiteral("INTERSTITIAL_SHOW_OK");
    static inline const QString INTERSTITIAL_SHOW_FAIL = QStringLiteral("INTERSTITIAL_SHOW_FAIL");
    static inline const QString INTERSTITIAL_LEFT_APP = QStringLiteral("INTERSTITIAL_LEFT_APP");
    static inline const QString INTERSTITIAL_OPENED = QStringLiteral("INTERSTITIAL_OPENED");
    static inline const QString INTERSTITIAL_CLOSED = QStringLiteral("INTERSTITIAL_CLOSED");
    static inline const QString REWARDED_OPENED = QStringLiteral("rewarded_opened");
    static inline const QString REWARDED_CLOSED = QStringLiteral("rewarded_closed");
    static inline const QString REWARDED_REWARDED = QStringLiteral("rewarded_rewarded");
    static inline const QString LEAVE_APPLICATION = QStringLiteral("leave_application");

    explicit AdMobEvent(const QString &type, const QString &data = QString(), QObject *parent = nullptr)
        : PlainEvent(type, false, false, parent), _data(data)
    {
    }

    Q_INVOKABLE AdMobEvent *clone(QObject *parent = nullptr) const
    {
        // With no parent given, C++ callers must delete the copy themselves.
        auto *copy = new AdMobEvent(type(), _data, parent);
        // The size is not a constructor argument, so without this line a cloned "received_ad"
        // would lose it.
        copy->adSize = adSize;
        return copy;
    }

    QString _data;
    // Stays empty except for "received_ad", and is empty there too when the report's text is not a
    // JSON object.
    QJsonObject adSize;
};

// A failure the ad extension reports: its type and its text.
class AdMobErrorEvent : public views::PlainEvent {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString _data MEMBER _data)
public:
    // Raised both when init could not be handed over and when the extension reports "INIT_FAIL".
    static inline const QString INIT_FAIL = QStringLiteral("init_fail");
    static inline const QString FAILED_TO_RECEIVE_AD = QStringLiteral("failed_to_receive_ad");
    static inline const QString INTERSTITIAL_CACHE_FAIL = QStringLiteral("interstitial_cache_fail");
    static inline const QString REWARDED_CACHE_FAIL = QStringLiteral("rewarded_cache_fail");

    explicit AdMobErrorEvent(const QString &type, const QString &data = QString(), QObject *parent = nullptr)
        : PlainEvent(type, false, false, parent), _data(data)
    {
    }

    Q_INVOKABLE AdMobErrorEvent *clone(QObject *parent = nullptr) const
    {
        // Type and text are all this event adds, so the constructor copies everything; a new field
        // would have to be copied here too.
        return new AdMobErrorEvent(type(), _data, parent);
    }

    QString _data;
};
