#pragma once
// The ad controller as the ad fuzz targets feed it: an offscreen application, the scripted ad
// extension in place of the native one, and the build's unit ids. Its message file address answers
// nothing (port 9), so the inputs are the only files it sees.

#include <QGuiApplication>

#include "customadvertise.h"
#include "murrin_settings.h"
#include "scriptedadextension.h"

namespace fuzzads {

inline CustomAdvertise *startController(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    platform::ScriptedAdExtension::install();
    CustomAdvertise::appstore = QString::fromUtf8(murrin::settings::appstore);
    return CustomAdvertise::getInstance(
        QStringLiteral("http://127.0.0.1:9/none.xml"), QString::fromUtf8(murrin::settings::bannerId),
        QString::fromUtf8(murrin::settings::interstialId), QString::fromUtf8(murrin::settings::rewordId));
}

} // namespace fuzzads
