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
