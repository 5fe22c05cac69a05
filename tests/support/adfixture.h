#pragma once

#include <QTemporaryDir>
#include <QTest>

#include "customadvertise.h"
#include "faultserver.h"
#include "murrin_settings.h"
#include "rootview.h"
#include "scriptedadextension.h"
#include "settingsstore.h"
#include "testsupport.h"

// An ad controller as the usage records make it, over the scripted extension, with its message
// file and its probe on a local server that a test can stop, fault and start again.
namespace adfixture {

inline const QString MESSAGE_PATH = QStringLiteral("murrin/news/myAndroidMurrin32.xml");
inline const QString PROBE_PATH = QStringLiteral("probe");

// A message file with one news element carrying these attributes, plus any further elements.
inline QByteArray messageFile(const QString &newsAttributes, const QString &more = QString())
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sendMessage>\n  <news ") +
            newsAttributes + QStringLiteral("/>\n") + more + QStringLiteral("</sendMessage>\n"))
        .toUtf8();
}

// Ads on, screen ads every showScreenNum calls, the second set never chosen.
inline QByteArray plainFile(int showScreenNum = 3)
{
    return messageFile(QStringLiteral("showAd=\"1\" showScreen=\"1\" openAdReword=\"1\" showScreenNum=\"%1\" "
                                      "clickRate=\"3\" adStyle=\"admob1\" openEstimate=\"1\"")
                           .arg(showScreenNum));
}

inline QString primaryBanner()
{
    return QString::fromUtf8(murrin::settings::bannerId);
}

class Fixture {
public:
    FaultServer server;
    quint16 port = 0;
    QTemporaryDir dir;
    int stores = 0;

    // A store of its own on a new file: nothing kept from before.
    void freshStore()
    {
        SettingsStore::openShared(dir.filePath(QStringLiteral("store%1.sqlite").arg(++stores)));
    }
    // The app starts again: the same file, read anew.
    void restartStore()
    {
        SettingsStore::closeShared();
        SettingsStore::openShared(dir.filePath(QStringLiteral("store%1.sqlite").arg(stores)));
    }

    bool up()
    {
        if (!server.listen(port))
            return false;
        port = server.port();
        return true;
    }
    void down() { server.close(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }
    QString messageUrl() const { return base() + MESSAGE_PATH; }

    // Before each case: the start values, a store of its own, a server without faults, and draws
    // that never choose the second unit set.
    void prepare()
    {
        testsupport::resetConfig();
        freshStore();
        server.clearFaults();
        server.resetCounts();
        testsupport::setAdRandom(0.999);
        testsupport::setMessageFetchTimeout(0);
    }
    // After each case: no controller, no scripted extension, the real OS name and random draws.
    void tidy()
    {
        testsupport::resetAds();
        platform::ScriptedAdExtension::uninstall();
        testsupport::setOsName(QString());
        testsupport::setAdRandom(std::function<double()>());
        testsupport::setMessageFetchTimeout(0);
    }

    // A fresh controller with the build's units, the message file and the probe on this server.
    CustomAdvertise *controller(const QByteArray &file, const QString &bannerId = primaryBanner())
    {
        server.setFile(MESSAGE_PATH, file);
        server.setFile(PROBE_PATH, "up");
        testsupport::resetAds();
        platform::ScriptedAdExtension::install();
        testsupport::setProbe(base() + PROBE_PATH, 100, 500);
        CustomAdvertise::appstore = QStringLiteral("huawei");
        return CustomAdvertise::getInstance(messageUrl(), bannerId,
                                            QString::fromUtf8(murrin::settings::interstialId),
                                            QString::fromUtf8(murrin::settings::rewordId));
    }

    static platform::ScriptedAdExtension *ads() { return testsupport::scriptedAdExtension(); }
};

inline double rootView()
{
    return platform::RootView::instance()->height();
}

} // namespace adfixture
