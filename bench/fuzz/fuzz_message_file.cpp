// The ad settings' message file as the content server (or a captive portal) may answer it:
// checked, then applied to the ad controller the way a fetch applies it.
#include <QByteArray>
#include <QGuiApplication>

#include "customadvertise.h"
#include "murrin_settings.h"
#include "scriptedadextension.h"
#include "sendmessage.h"

namespace {
CustomAdvertise *controller = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    platform::ScriptedAdExtension::install();
    // No address: the controller never fetches; the fuzzer hands it the files.
    CustomAdvertise::appstore = QString::fromUtf8(murrin::settings::appstore);
    controller = CustomAdvertise::getInstance(
        QStringLiteral("http://127.0.0.1:9/none.xml"), QString::fromUtf8(murrin::settings::bannerId),
        QString::fromUtf8(murrin::settings::interstialId), QString::fromUtf8(murrin::settings::rewordId));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!SendMessage::isAcceptable(xml))
        return 0;
    const QString style = SendMessage::apply(xml, controller);
    (void)SendMessage::chanceOf(style);
    // What a file may never turn on in a children's app.
    if (controller->isClickAd() || controller->isClickReword() || controller->isOpenAdReword())
        __builtin_trap();
    return 0;
}
