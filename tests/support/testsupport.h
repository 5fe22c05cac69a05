#pragma once

#include <QString>

#include "murrin_settings.h"
#include "singleinstance.h"

// What tests change of the app's parts: single instances dropped between cases, and the values
// the parts read (device, servers, files, time-outs) pointed at the test's own. Each header of
// the modules is included by the test that uses it; these helpers only name the one way.
namespace testsupport {

// Drops T's single instance; the next access makes a fresh one.
template <class T> void reset()
{
    murrin::SingleInstance<T>::reset();
}

} // namespace testsupport

#if __has_include("internal/deviceoverrides.h")
#include "internal/deviceoverrides.h"
namespace testsupport {
// Plays another OS ("Android 13", "iPad OS 17"); an empty name restores the real one.
inline void setOsName(const QString &name)
{
    platform::overrides::osName() = name;
}
// Stands in for the URL opener (it answers whether something opened); none restores the real one.
inline void setUrlOpener(std::function<bool(const QUrl &)> opener = {})
{
    platform::overrides::urlOpener() = std::move(opener);
}
} // namespace testsupport
#endif

#if __has_include("internal/shelloverrides.h")
#include "config.h"
#include "internal/shelloverrides.h"
namespace testsupport {
inline void setPhoneModel(const QString &model)
{
    shell::overrides::phoneModel() = model;
}
// A fresh Config with every field at its start value, on the build's phone model.
inline void resetConfig()
{
    setPhoneModel(QString::fromUtf8(murrin::settings::phoneModel));
    reset<Config>();
}
inline void setDescriptor(const QString &path)
{
    shell::overrides::descriptorPath() = path;
}
inline void setFormService(const APPData::FormService &service)
{
    shell::overrides::formService() = service;
}
} // namespace testsupport
#endif

#if __has_include("internal/lessonoverrides.h")
#include "downloadfromserver.h"
#include "httpnet.h"
#include "internal/lessonoverrides.h"
namespace testsupport {
// The downloader's content server; empty restores the build's setting.
inline void setContentServer(const QString &base)
{
    lesson::overrides::serverBase() = base;
}
// 0 restores the default of 30 s.
inline void setTransferTimeout(int ms)
{
    lesson::overrides::transferTimeoutMs() = ms > 0 ? ms : 30000;
}
inline void setDocumentTimeout(int ms)
{
    lesson::overrides::documentTimeoutMs() = ms > 0 ? ms : 30000;
}
// How long a lesson file, or the lesson document, may take in all; 0 restores the default.
inline void setTransferDeadline(int ms)
{
    lesson::overrides::transferDeadlineMs() = ms > 0 ? ms : DownLoadFromServer::kTransferDeadlineMs;
}
inline void setDocumentDeadline(int ms)
{
    lesson::overrides::documentDeadlineMs() = ms > 0 ? ms : HttpNet::kDeadlineMs;
}
// How many lesson files are asked for at once; 0 restores the downloader's own number.
inline void setTransferWindow(int files)
{
    lesson::overrides::transferWindow() = files > 0 ? files : lesson::overrides::kTransferWindow;
}
} // namespace testsupport
#endif

#if __has_include("internal/homeoverrides.h")
#include "internal/homeoverrides.h"
namespace testsupport {
// A chart catalogue of the test's own; empty restores the packaged one.
inline void setCatalogueFile(const QString &path)
{
    home::overrides::catalogueFile() = path;
}
} // namespace testsupport
#endif

#if __has_include("internal/adsoverrides.h")
#include <functional>

#include "admob.h"
#include "customadvertise.h"
#include "internal/adsoverrides.h"
#include "rootview.h"
#include "scriptedadextension.h"
namespace testsupport {
// The draws in [0, 1) of the ad settings and the ad controller; an empty function restores the
// random generator.
inline void setAdRandom(std::function<double()> draw)
{
    ads::overrides::random() = std::move(draw);
}
// Every draw gives value.
inline void setAdRandom(double value)
{
    setAdRandom([value] { return value; });
}
// The reachability probe: the address it asks (empty restores the build's setting), how often and
// how long an answer may take (ms).
inline void setProbe(const QString &url, int intervalMs = 4000, int timeoutMs = 3000)
{
    ads::overrides::probeUrl() = url;
    ads::overrides::probeIntervalMs() = intervalMs;
    ads::overrides::probeTimeoutMs() = timeoutMs;
}
// How long the message-file fetch may take in all; 0 restores 30 s.
inline void setMessageFetchTimeout(int ms)
{
    ads::overrides::fetchTimeoutMs() = ms > 0 ? ms : 30000;
}
// Drops the ad controller and the bridge (with its extension), gives the root view its full
// height back and clears the market key. The overrides above stay as set.
inline void resetAds()
{
    reset<CustomAdvertise>();
    reset<AdMob>();
    platform::RootView::instance()->clear();
    CustomAdvertise::appstore.clear();
}
// The scripted extension behind the ad bridge (made with the bridge, which is made on first use;
// null when ScriptedAdExtension::install() was not called first).
inline platform::ScriptedAdExtension *scriptedAdExtension()
{
    AdMob::getInstance();
    return platform::ScriptedAdExtension::current();
}
// A fresh ad controller over the scripted ad extension, made as the usage records make it: the
// build's market key and primary unit set, the message file at base + "murrin/news/
// myAndroidMurrin32.xml", the probe asking probeUrl every 200 ms (a server the test runs; the
// content server's base serves). The controller sets the ad network up once the probe has
// answered and the message file came (wait for hasSetAdmob()); then push reports through
// scriptedAdExtension().
inline CustomAdvertise *startScriptedAds(
    const QString &base, const QString &probeUrl,
    platform::ScriptedAdExtension::Support support = platform::ScriptedAdExtension::Support::Always)
{
    resetAds();
    platform::ScriptedAdExtension::install(support);
    setProbe(probeUrl, 200, 1000);
    CustomAdvertise::appstore = QString::fromUtf8(murrin::settings::appstore);
    return CustomAdvertise::getInstance(base + QStringLiteral("murrin/news/myAndroidMurrin32.xml"),
                                        QString::fromUtf8(murrin::settings::bannerId),
                                        QString::fromUtf8(murrin::settings::interstialId),
                                        QString::fromUtf8(murrin::settings::rewordId));
}
} // namespace testsupport
#endif

#if __has_include("internal/recordoverrides.h")
#include "internal/recordoverrides.h"
namespace testsupport {
// How many 100 ms ticks a take may last; 0 restores the default of 30 s.
inline void setMaxTakeTicks(int ticks)
{
    record::overrides::maxTakeTicks() = ticks > 0 ? ticks : 300;
}
} // namespace testsupport
#endif

#if __has_include("internal/widgetsoverrides.h")
#include "internal/widgetsoverrides.h"
namespace testsupport {
// The parental gate's tasks from the given numbers in [0, 1) (the task is 100 + floor(r * 900));
// none restores the system's source.
inline void setGateRandom(std::function<double()> random = {})
{
    widgets::overrides::gateRandom() = std::move(random);
}
} // namespace testsupport
#endif

#if __has_include("internal/gameoverrides.h")
#include "internal/gameoverrides.h"
namespace testsupport {
// The game's boards from the given numbers in [0, 1); none restores the system's source.
inline void setGameRandom(std::function<double()> random = {})
{
    game::overrides::random() = std::move(random);
}
// The game's monotonic clock in milliseconds; none restores the system's steady clock.
inline void setGameClock(std::function<qint64()> clockMs = {})
{
    game::overrides::clockMs() = std::move(clockMs);
}
} // namespace testsupport
#endif

#if __has_include("internal/videooverrides.h")
#include "internal/videooverrides.h"
#include "videocache.h"
namespace testsupport {
// The content server the video panel plays from; empty restores the build's setting.
inline void setVideoServer(const QString &base)
{
    video::overrides::serverBase() = base;
}
// How long the server video's fetch may take in all; 0 restores the default.
inline void setVideoFetchDeadline(int ms)
{
    video::overrides::fetchDeadlineMs() = ms > 0 ? ms : VideoCache::kDeadlineMs;
}
} // namespace testsupport
#endif

#if __has_include("internal/soundoverrides.h")
#include "internal/soundoverrides.h"
namespace testsupport {
// Sends every play request through the media pipeline, short local sounds included.
inline void setSoundsThroughMediaOnly(bool only)
{
    sound::overrides::mediaPlayerOnly() = only;
}
} // namespace testsupport
#endif

#if __has_include("internal/parentsoverrides.h")
#include "internal/parentsoverrides.h"
namespace testsupport {
// The wall clock that dates the minutes of use; none restores the system's local time.
inline void setUseClock(std::function<QDateTime()> now = {})
{
    parents::overrides::now() = std::move(now);
}
} // namespace testsupport
#endif
