#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "singleinstance.h"

class SettingsStore;

// Usage records: the app descriptor, install time, start count, the versions run, and the one
// download record each device posts to the form service.
class APPData : public QObject {
    Q_OBJECT

public:
    static inline const QString INSTALL_TIME = QStringLiteral("installTime");
    static inline const QString LOGIN_TIME = QStringLiteral("loginTime");
    static inline const QString HISTORY_VESION = QStringLiteral("historyVesion");

    // Where the records go; a deployment's values come from the build settings.
    struct FormService {
        QString base;       // ends in "/"
        QString credential; // base64 of key:secret; never logged
        QString recordDownUrlId;
    };

    explicit APPData(murrin::Single<APPData>);
    static APPData *getInstance() { return murrin::SingleInstance<APPData>::get(); }
    // The step that creates the ad controller; the ad subsystem installs it.
    static void
        setAdControllerFactory(std::function<void(const QString &messageXml, const QString &bannerId,
                                                  const QString &interstialId, const QString &rewordId)>);

    static inline QString versionNum;
    static inline QString packgeId;
    static inline QString installTime;
    static inline quint32 loginTime = 0;

    QStringList vesionArray() const { return m_vesionArray; }

    // Posts a record: the text at position i goes out as "field_" + (i + 1); empty texts are left out.
    void sendMessage(const QString &formId, const QStringList &fields);

    static QString installTimeText(const QDateTime &time);

signals:
    // The post reached nothing (no network, refused, time-out).
    void sendFailed();
    void sent();

private:
    void readDescriptor();
    void updateRecords();
    void createAdController();

    SettingsStore *m_per;
    QStringList m_vesionArray;
    std::unique_ptr<QNetworkRequest> m_request;
};
